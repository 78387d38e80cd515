#include "frontends/sdl/online_window.h"

#include <iostream>
#include <optional>
#include <string>

#include "frontends/online/lockstep_host.h"
#include "frontends/online/match_start.h"
#include "frontends/online_socket/online_session.h"
#include "frontends/packs/printable_text.h"
#include "frontends/replay/replay_playback.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/sdl/video_start.h"
#include "hosting/program_run.h"
#include "platform/machine.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

namespace sdl_frontend {

namespace {

// The game's picture stays the game's: what the player is told goes in the title (a reason may
// be the server's words, shown without its controls).
void tell(SdlHost& host, const std::string& line) {
  const std::string shown = packs::printableText(line);
  const std::string title = line.empty() ? "SCRIBBLOT!" : "SCRIBBLOT! - " + shown;
  host.setTitle(title.c_str());
  host.showLine(shown);
}

// Said where a player who started the game from a menu sees it too, as the window closes.
int matchOver(SdlHost& host, const std::string& reason) {
  tell(host, "the match is over: " + reason);
  showStartFailure("scribblot", "the match is over: " + packs::printableText(reason));
  return online_socket::matchOverStatus;
}

}  // namespace

int playOnline(SdlHost& host, frontend::GameFiles& files, const frontend::GameFolders& folders,
               const online_socket::OnlineRequest& request, std::uint32_t startTicks) {
  // The two machines must show the same from the first frame: the start's messages are not
  // shown in the game, only said here.
  for (const auto& notice : files.notices()) {
    std::cerr << "scribblot:";
    for (const auto& line : notice) std::cerr << " " << line;
    std::cerr << "\n";
  }
  online_socket::OnlineSession session(
      request, online_play::matchStart(files.storage(), online_play::dataFileNames(), startTicks),
      [&host] { host.wake(); });
  try {
    std::string shown;
    while (session.inLobby()) {
      session.tellRoom(std::cout);
      if (const std::string line = session.lobbyLine(); line != shown) tell(host, shown = line);
      host.waitUntil(host.now() + platform::pitClockHz / 10);
    }
  } catch (const WindowClosed&) {
    return 0;
  }
  session.tellRoom(std::cout);
  online_play::OnlineMatch& match = session.match();
  if (match.phase() == online_play::OnlineMatch::Phase::over)
    return matchOver(host, match.endReason());
  const online::Role role = match.role();
  // A host that comes back plays the match again from its start on its own files.
  if (role == online::Role::host && match.joinedLate() &&
      !online_play::restoreStateFiles(files.storage(), match.start()))
    return matchOver(host, "the files the match began with cannot be put back");
  // A guest or a watcher plays on the host's files over its own data set, writing nothing.
  replays::PlaybackStorage hostFiles(files.storage(), match.start().files);
  if (role != online::Role::host)
    if (const std::string problem = replays::checkDataSet(hostFiles); !problem.empty())
      return matchOver(host, "this game cannot play the host's: it is " + problem);

  online_play::LockstepHost lockstep(host, match);
  replays::ReplayRecorder recorder(
      lockstep, role == online::Role::host ? files.storage() : hostFiles, match.start().startTicks);
  auto& stamped = static_cast<replays::StampedKeysHost&>(recorder.host());
  platform::Machine machine(stamped, recorder.storage(), match.start().startTicks);
  host.attach(machine);
  lockstep.attach(machine);
  recorder.attach(machine);
  lockstep.reportSeconds(&stamped.seconds());
  if (role == online::Role::watcher)
    host.divertKeys([](platform::PcKey key) {
      // Nothing of a watcher's reaches the game; Esc ends the watching.
      if (key.scanCode == platform::keys::esc.scanCode) throw WindowClosed{};
    });
  else
    host.divertKeys([&lockstep](platform::PcKey key) { lockstep.localKey(key); });
  const std::string playing = role == online::Role::watcher ? "Watching online" : "Playing online";
  lockstep.onNotice = [&host, &playing](const std::string& line) {
    tell(host, line.empty() ? playing : line);
  };
  std::optional<std::string> over;
  lockstep.onOver = [&over](const std::string& reason) { over = reason; };
  tell(host, playing);
  int status = 0;
  try {
    status = platform::runProgram(machine, gameMain);
    // The game ended by itself, at the same moment on both machines. A window closed during
    // the match leaves its place to come back to for two minutes, as a lost connection does,
    // and the other player is told so.
    if (!over) match.done();
  } catch (const WindowClosed&) {
  }
  if (over) status = matchOver(host, *over);
  // Each player keeps the match as a replay, as every run is kept.
  std::string why;
  if (role != online::Role::watcher && files.saving() &&
      !replays::keepReplay(recorder.replay(machine), folders.state,
                           std::chrono::system_clock::now(), contestantNames(), why))
    std::cerr << "scribblot: the replay is not kept: " << why << "\n";
  return status;
}

}  // namespace sdl_frontend
