/*
 * Turns the arguments into a CommandLine. Each option is registered with a callback that writes
 * into a local line, one parse call then runs the callbacks, and the folders left unset are filled
 * in last. The callbacks refer to locals, so registering and parsing have to stay in the same
 * call. A fault, from a callback or from the parser, discards the half-filled line and returns
 * only its message.
 */
#include "frontends/shared/command_line.h"

#include <charconv>

#include "frontends/shared/option_parser.h"

namespace frontend {

namespace {

constexpr std::string_view usage =
    "usage: scribblot [--fullscreen | --window] [--mute] [--volume 0-100] "
    "[--dir DIR | --data DIR --state DIR] [--pack DIR] [--replay FILE] "
    "[--host SERVER | --join LINK|CODE | --watch LINK|CODE [--server SERVER]] [--help] [--version]";

// The text of --help; the man page lists the same options in the same words.
constexpr std::string_view help =
    "usage: scribblot [OPTION]...\n"
    "SCRIBBLOT!, the drawing-and-guessing game show, in a window.\n"
    "\n"
    "  --fullscreen               start in full screen (Alt+Enter or F11 switches)\n"
    "  --window                   start in a window\n"
    "  --mute                     play without sound\n"
    "  --volume N                 sound volume from 0 to 100\n"
    "  --dir DIR                  read the data set from DIR and keep the player's files there\n"
    "  --data DIR                 read the data set from DIR\n"
    "  --state DIR                keep the champion list and the played puzzles in DIR\n"
    "  --pack DIR                 play the puzzles of the pack in DIR first (see scribblot-draw)\n"
    "  --replay FILE              watch a replay (Space pauses, Tab runs it 8 times as fast,\n"
    "                             Esc ends it); every run is kept in the player's replays/\n"
    "  --host SERVER              play online: open a room on SERVER (http://HOST:PORT or\n"
    "                             https://HOST) and show the link to send the other player\n"
    "  --join LINK                play online in the room of the link (or of a code with\n"
    "                             --server), or come back to a match with one's own code\n"
    "  --watch LINK               watch an online match, a few seconds behind the players\n"
    "  --server SERVER            the server of a bare code given to --join or --watch\n"
    "  --screenshot-after S FILE  write the window to FILE (PNG) after S seconds, then end\n"
    "  --help                     show this help and end\n"
    "  --version                  show the version and end\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/scribblot/settings (default ~/.config/scribblot/settings).\n"
    "Player's files: $XDG_DATA_HOME/scribblot (default ~/.local/share/scribblot).\n";

constexpr double maxScreenshotSeconds = 86400;

}  // namespace

std::string readScreenshotRequest(const std::vector<std::string>& values,
                                  std::optional<ScreenshotRequest>& into) {
  // Past a day the picture is never taken; an infinite or huge count would not even fit the
  // machine's clock.
  const auto s = wholeNumber<double>(values[0]);
  // The number parser also reads "nan", for which both comparisons are false. Negating the whole
  // range rejects it, where testing for below 0 or above the limit would let it through.
  if (!s || !(*s >= 0 && *s <= maxScreenshotSeconds))
    return "--screenshot-after needs a number of seconds from 0 to " +
           std::to_string(int(maxScreenshotSeconds)) + ", not \"" + values[0] + "\"";
  // The option takes one or two words, so the seconds alone get past the parser and the missing
  // file is noticed here.
  if (values.size() < 2 || values[1].empty())
    return "--screenshot-after needs a file after the seconds";
  into = ScreenshotRequest{*s, std::filesystem::path(values[1])};
  return {};
}

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args) {
  CommandLine line;
  std::optional<std::filesystem::path> dir;
  OptionParser options;
  // Both flags write the same optional: the later one wins, and with neither it stays unset.
  options.flag("--fullscreen", [&] { line.fullscreen = true; });
  options.flag("--window", [&] { line.fullscreen = false; });
  options.flag("--mute", [&] { line.mute = true; });
  options.option("--volume", [&](const auto& v) -> std::string {
    // The whole word has to be a number, so "80%" and "7.5" are refused like 101, while 0 and 100
    // pass.
    const auto percent = wholeNumber<int>(v[0]);
    if (!percent || *percent < 0 || *percent > 100)
      return "--volume needs a whole number from 0 to 100, not \"" + v[0] + "\"";
    line.volumePercent = *percent;
    return {};
  });
  // --dir sets both folders; --data and --state override it, whatever their order.
  options.path("--dir", dir, "folder");
  options.path("--data", line.dataFolder, "folder");
  options.path("--state", line.stateFolder, "folder");
  options.path("--pack", line.pack, "folder");
  options.path("--replay", line.replay, "file");
  // The pointer is captured by value because the callbacks run in parse, after the loop's pairs
  // are gone; it still points into line.
  for (const auto& online :
       {std::pair{"--host", &line.host}, std::pair{"--join", &line.join},
        std::pair{"--watch", &line.watch}, std::pair{"--server", &line.server}})
    options.option(online.first, [into = online.second](const auto& v) -> std::string {
      *into = v[0];
      return {};
    });
  options.option(
      "--screenshot-after",
      [&](const auto& v) { return readScreenshotRequest(v, line.screenshot); }, 2);
  if (std::string fault = options.parse(args); !fault.empty()) return {std::nullopt, fault};
  // Read only after a parse without fault: --help beside --volume 200 gives the complaint about
  // the volume, not the help.
  line.action = options.request();
  // Filling the gaps after the parse is what makes the order irrelevant: "--state B --dir A" ends
  // with data in A and state in B.
  if (dir) {
    if (!line.dataFolder) line.dataFolder = dir;
    if (!line.stateFolder) line.stateFolder = dir;
  }
  return {line, {}};
}

std::string_view usageLine() {
  return usage;
}
std::string_view helpText() {
  return help;
}

}  // namespace frontend
