#pragma once
// The headless driver: runs the game in virtual time under a script of keys, screenshots and
// checks.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "frontends/online/online_match.h"
#include "frontends/online_socket/online_request.h"
#include "frontends/replay/replay_playback.h"
#include "frontends/shared/option_parser.h"
#include "platform/storage.h"

namespace headless {

struct Options {
  // What the command line asked for: a run, or only the help or the version.
  using Request = frontend::OptionParser::Request;
  Request request = Request::run;
  // The game's current directory: its files, and where screenshots go.
  std::filesystem::path dir = ".";
  // In-process callers may give another storage for the game's files (dir still takes the
  // screenshots); it must outlive the run.
  platform::Storage* storage = nullptr;
  // The command line's folders: --dir sets both, --data and --state each override their half.
  // The driver's main turns them into the storage (see frontends/shared/game_folders.h).
  std::optional<std::filesystem::path> dataFolder, stateFolder;
  std::optional<std::string> scriptText;  // none: just run (until the program ends or --ticks)
  std::optional<std::uint64_t> ticks;
  std::uint32_t startTime = 0;  // the BIOS time-of-day count at start
  std::optional<std::filesystem::path> audio;
  // A pack of puzzles to play (see frontends/packs): the driver's main builds it into the state
  // folder and hands the run a storage that serves it.
  std::optional<std::filesystem::path> pack;
  // Messages for the player's first screen (Machine::addStartNotice), each its lines.
  std::vector<std::vector<std::string>> startNotices;
  // Screenshots to write at these ticks, as the script's `shot` writes them.
  std::vector<std::pair<std::uint64_t, std::string>> shotsAt;
  // Where to write the run's screen and speaker hashes (see run_hashes.h).
  std::optional<std::filesystem::path> hashes;
  // The state folder whose replays/ keeps the run as a replay; none: not recorded.
  std::optional<std::filesystem::path> recordInto;
  // The game's names of the contestants, for the replay's file name.
  std::string (*contestants)() = nullptr;
  // A replay to play back instead of a script, on the data set of `storage`: nothing is
  // written, and the run's status says whether it showed and sounded what was recorded.
  std::optional<std::filesystem::path> replay;
  // With a replay: the file to write it into as a video (see video_encoder.h).
  std::optional<std::filesystem::path> video;
  // In-process: where the run's frames go, 30 a second.
  class VideoEncoder* videoFrames = nullptr;

  // Online play, as the command line asks for it (the driver's main opens the room).
  std::optional<online_socket::OnlineRequest> online;
  // The online match this run plays, once begun: the game runs on a LockstepHost over it, the
  // script's keys are this player's and the hashes are taken on the machine's time. A guest or
  // a watcher plays on the host's start files over the data set of `storage`, writing nothing.
  // When the game ends by itself the run tells the match it is done.
  online_play::OnlineMatch* match = nullptr;
  // How the run waits, until a moment of real time, for a message about the other machine's
  // keys (WebSocketConnection::waitForMessage).
  std::function<void(std::chrono::steady_clock::time_point)> waitForMessage;
  // How the run waits, at each frame, while too many of its own messages wait to be sent
  // (WebSocketConnection::waitUntilSent): on virtual time it would outrun what its connection
  // may send, and its last keys would still be waiting when the program ends.
  std::function<void()> waitForSending;
  // Online: at the game's pace on the wall clock, not as fast as the other machine's keys come.
  bool realTime = false;
  // Online: print the longest wait for the other player at the end.
  bool reportStalls = false;
  // Online: write when each of this player's keys was pressed and when each of the other's
  // entered the machine (steady-clock nanoseconds), for the input delay's benchmark.
  std::optional<std::filesystem::path> keyTimes;
};

// Exit statuses of the driver itself; otherwise it passes on the program's.
inline constexpr int scriptFailed = 2;
inline constexpr int replayUnplayable = replays::unplayableStatus;
inline constexpr int replayDiffers = replays::differsStatus;
// The online match ended before the game did (the server ended it, the two games differed, the
// other player did not come back), or could not begin.
inline constexpr int matchOver = online_socket::matchOverStatus;

// Runs entry (the game's main routine) on a fresh machine. Returns the program's exit status
// when it ends, 0 when the script or the ticks run out first, scriptFailed when a check fails
// or the script is malformed (with a message on errors naming the line). The game's own
// problem messages go to errors too, a line each. ticksRun, when given, receives the ticks of
// game time that the run lasted.
int run(const Options& options, void (*entry)(), std::ostream& errors,
        std::uint64_t* ticksRun = nullptr);

// The command line's usage line, and the text of --help.
std::string_view usageLine();
std::string_view helpText();

// Parses the command line (argv[0] excluded); on an error returns nullopt and says why.
std::optional<Options> parseArguments(int argc, const char* const* argv, std::ostream& errors);

}  // namespace headless
