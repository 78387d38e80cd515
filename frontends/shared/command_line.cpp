#include "frontends/shared/command_line.h"

#include <charconv>

namespace frontend {

namespace {

constexpr std::string_view usage =
    "usage: scribblot [--fullscreen | --window] [--mute] [--volume 0-100] "
    "[--dir DIR | --data DIR --state DIR] [--pack DIR] [--replay FILE] [--help] [--version]";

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
    "  --screenshot-after S FILE  write the window to FILE (PNG) after S seconds, then end\n"
    "  --help                     show this help and end\n"
    "  --version                  show the version and end\n"
    "\n"
    "Settings: $XDG_CONFIG_HOME/scribblot/settings (default ~/.config/scribblot/settings).\n"
    "Player's files: $XDG_DATA_HOME/scribblot (default ~/.local/share/scribblot).\n";

// The number that is the whole of text.
template <typename Number>
std::optional<Number> wholeNumber(std::string_view text) {
  Number n{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return n;
}

constexpr double maxScreenshotSeconds = 86400;

class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& args) : args_(args) {}

  ParsedCommandLine run() {
    CommandLine line;
    std::optional<std::filesystem::path> dir;
    while (next_ < args_.size()) {
      std::string_view arg = args_[next_++];
      inlineValue_.reset();
      if (const auto equals = arg.find('='); arg.starts_with("--") && equals != arg.npos) {
        inlineValue_ = arg.substr(equals + 1);
        arg = arg.substr(0, equals);
      }
      name_ = arg;
      if (arg == "--help") {
        if (!noValue()) return failure();
        line.action = CommandLine::Action::help;
      } else if (arg == "--version") {
        if (!noValue()) return failure();
        if (line.action != CommandLine::Action::help) line.action = CommandLine::Action::version;
      } else if (arg == "--fullscreen" || arg == "--window") {
        if (!noValue()) return failure();
        line.fullscreen = arg == "--fullscreen";
      } else if (arg == "--mute") {
        if (!noValue()) return failure();
        line.mute = true;
      } else if (arg == "--volume") {
        const auto text = value();
        if (!text) return failure();
        const auto percent = wholeNumber<int>(*text);
        if (!percent || *percent < 0 || *percent > 100)
          return failure("--volume needs a whole number from 0 to 100, not \"" +
                         std::string(*text) + "\"");
        line.volumePercent = *percent;
      } else if (arg == "--dir" || arg == "--data" || arg == "--state") {
        const auto folder = value();
        if (!folder) return failure();
        if (folder->empty()) return failure(std::string(arg) + " needs a folder");
        (arg == "--dir" ? dir : arg == "--data" ? line.dataFolder : line.stateFolder) = *folder;
      } else if (arg == "--pack") {
        const auto folder = value();
        if (!folder) return failure();
        if (folder->empty()) return failure("--pack needs a folder");
        line.pack = *folder;
      } else if (arg == "--replay") {
        const auto file = value();
        if (!file) return failure();
        if (file->empty()) return failure("--replay needs a file");
        line.replay = *file;
      } else if (arg == "--screenshot-after") {
        const auto seconds = value();
        if (!seconds) return failure();
        // Past a day the picture is never taken; an infinite or huge count would not even fit
        // the machine's clock.
        const auto s = wholeNumber<double>(*seconds);
        if (!s || !(*s >= 0 && *s <= maxScreenshotSeconds))
          return failure("--screenshot-after needs a number of seconds from 0 to " +
                         std::to_string(int(maxScreenshotSeconds)) + ", not \"" +
                         std::string(*seconds) + "\"");
        if (next_ >= args_.size() || args_[next_].empty())
          return failure("--screenshot-after needs a file after the seconds");
        line.screenshot = ScreenshotRequest{*s, std::filesystem::path(args_[next_++])};
      } else if (arg.starts_with("-")) {
        return failure("unknown option " + std::string(arg));
      } else {
        return failure("unexpected argument \"" + std::string(arg) + "\"");
      }
    }
    if (dir) {
      if (!line.dataFolder) line.dataFolder = dir;
      if (!line.stateFolder) line.stateFolder = dir;
    }
    return {line, {}};
  }

 private:
  bool noValue() {
    if (!inlineValue_) return true;
    error_ = std::string(name_) + " takes no value";
    return false;
  }

  std::optional<std::string_view> value() {
    if (inlineValue_) return inlineValue_;
    if (next_ < args_.size()) return args_[next_++];
    error_ = std::string(name_) + " needs a value";
    return std::nullopt;
  }

  ParsedCommandLine failure(std::string error = {}) {
    return {std::nullopt, error.empty() ? error_ : std::move(error)};
  }

  const std::vector<std::string_view>& args_;
  std::size_t next_ = 0;
  std::string_view name_;
  std::optional<std::string_view> inlineValue_;
  std::string error_;
};

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args) {
  return Parser(args).run();
}

std::string_view usageLine() {
  return usage;
}
std::string_view helpText() {
  return help;
}

}  // namespace frontend
