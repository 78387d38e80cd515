#pragma once
// The window's command line: what a player asks for at start, before any folder is looked at.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frontends/shared/option_parser.h"

namespace frontend {

struct ScreenshotRequest {
  double afterSeconds = 0;
  std::filesystem::path file;
  bool operator==(const ScreenshotRequest&) const = default;
};

struct CommandLine {
  using Action = OptionParser::Request;
  Action action = Action::run;
  // Unset: the settings file decides.
  std::optional<bool> fullscreen;
  std::optional<bool> mute;
  std::optional<int> volumePercent;  // 0 to 100
  // --dir sets both; --data and --state override it, whatever their order.
  std::optional<std::filesystem::path> dataFolder;
  std::optional<std::filesystem::path> stateFolder;
  std::optional<ScreenshotRequest> screenshot;
  // A pack of puzzles to play, its puzzles first.
  std::optional<std::filesystem::path> pack;
  // A replay to watch instead of playing.
  std::optional<std::filesystem::path> replay;
  // Online play, as given (the window reads them as an online_socket::OnlineRequest): a room to
  // open on a server, a link or code to join or watch, the server of a bare code.
  std::optional<std::string> host, join, watch, server;
  bool operator==(const CommandLine&) const = default;
};

struct ParsedCommandLine {
  std::optional<CommandLine> line;  // none: error says why
  std::string error;
};

// args: the arguments after the program's name.
ParsedCommandLine parseCommandLine(const std::vector<std::string_view>& args);

// The values of --screenshot-after (seconds, then the file) into `into`, in every program that
// takes it: empty, or what is wrong with them.
std::string readScreenshotRequest(const std::vector<std::string>& values,
                                  std::optional<ScreenshotRequest>& into);

// One line: what the options are, for the message of a bad command line.
std::string_view usageLine();
// Every option, one line each (the text of --help).
std::string_view helpText();

// Exit statuses: a bad command line, and a folder or file the game cannot use.
inline constexpr int badCommandLine = 2;
inline constexpr int cannotStart = 1;

}  // namespace frontend
