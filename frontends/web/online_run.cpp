#include "frontends/web/online_run.h"

#include <chrono>
#include <string>

#include "frontends/online/lockstep_host.h"
#include "frontends/online/match_start.h"
#include "frontends/online/online_match.h"
#include "frontends/replay/replay_playback.h"
#include "frontends/replay/replay_recorder.h"
#include "frontends/web/page.h"
#include "frontends/web/web_connection.h"
#include "hosting/program_run.h"
#include "hosting/unsaved_storage.h"
#include "platform/machine.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

namespace web_frontend {

using online_play::OnlineMatch;

std::optional<online::RoomAddress> requestedRoom() {
  const std::string address = page::address();
  const std::string asked = page::onlineRequest();
  if (asked.empty()) return online::parseRoomLink(address);
  const auto server = online::serverOf(address);
  if (!server) return std::nullopt;
  if (asked == "new") return online::RoomAddress{*server, ""};
  return online::parseRoomLink(asked, *server);
}

namespace {

// How long the lobby sleeps when no message wakes it (the match reconnects a lost connection
// every two seconds).
constexpr double lobbyWakeMs = 500;
// How long the page waits, once its program has ended, for the server to end the match.
constexpr double endWaitMs = 2000;

// Waits for the server until the match begins or is over (false).
bool lobby(OnlineMatch& match, const online::RoomAddress& room) {
  bool invited = false;
  std::string line;
  for (;;) {
    match.poll();
    switch (match.phase()) {
      case OnlineMatch::Phase::playing:
        page::showLobby("");
        return true;
      case OnlineMatch::Phase::over:
        page::showLobby("");
        page::showLine(match.endReason().c_str());
        return false;
      case OnlineMatch::Phase::waiting:
        if (!invited && !match.codes().guestCode.empty()) {
          invited = true;
          const online::Created& codes = match.codes();
          // They go into links and the tab's storage: only codes of the alphabet do.
          if (!online::isRoomCode(codes.guestCode) || !online::isRoomCode(codes.watchCode) ||
              !online::isRoomCode(codes.hostCode)) {
            page::showLobby("");
            page::showLine("The server sent room codes that this game cannot use");
            return false;
          }
          page::showInvitation(
              online::roomLink({room.server, codes.guestCode}).c_str(), codes.guestCode.c_str(),
              online::roomLink({room.server, codes.watchCode}).c_str(), codes.hostCode.c_str());
        }
        page::showLobby(room.code.empty() || match.role() == online::Role::host
                            ? "Waiting for your friend"
                            : "Waiting for the match to begin");
        break;
      case OnlineMatch::Phase::opening:
        break;
    }
    if (const std::string notice = match.notice(); notice != line) {
      line = notice;
      page::showLine(line.c_str());
    }
    page::sleepUntil(page::clockMs() + lobbyWakeMs);
  }
}

std::string roleLine(online::Role role) {
  return role == online::Role::watcher ? "Watching online" : "Playing online";
}

}  // namespace

int playOnline(const online::RoomAddress& room, BrowserStorage& storage, WebHost& host,
               std::uint32_t startTicks) {
  const bool opening = room.code.empty();
  page::showLobby(opening ? "Opening a room" : "Joining the room");
  const auto start = online_play::matchStart(storage, online_play::dataFileNames(), startTicks);
  WebConnection connection(room.server, opening ? "new" : room.code);
  OnlineMatch match = opening ? OnlineMatch::create(connection, start)
                              : OnlineMatch::join(connection, room.code, start);
  if (!lobby(match, room)) return matchOverStatus;

  // The host plays on its own files (put back as the match began when it comes back to it);
  // every other game plays the match's start, over its own data set, and writes none of its
  // files.
  const bool saving = page::saveFolderHeld();
  std::optional<platform::UnsavedStorage> unsaved;
  std::optional<replays::PlaybackStorage> played;
  platform::Storage* files = &storage;
  std::string problem;
  if (match.role() == online::Role::host) {
    if (!saving) files = &unsaved.emplace(storage);
    if (!opening && !online_play::restoreStateFiles(*files, match.start()))
      problem = "The files the match began from cannot be put back";
  } else {
    files = &played.emplace(storage, match.start().files);
    if (const std::string different = replays::checkDataSet(*played); !different.empty())
      problem = "The match is " + different;
  }
  if (!problem.empty()) {
    page::showLine(problem.c_str());
    return replays::unplayableStatus;
  }

  host.playOnline();
  host.start();
  online_play::LockstepHost lockstep(host, match);
  replays::ReplayRecorder recorder(lockstep, *files, match.start().startTicks);
  platform::Machine machine(recorder.host(), recorder.storage(), match.start().startTicks);
  host.attach(machine);
  lockstep.attach(machine);
  recorder.attach(machine);
  lockstep.reportSeconds(&recorder.host().seconds());
  const std::string quiet = roleLine(match.role());
  page::showLine(quiet.c_str());
  lockstep.onNotice = [&](const std::string& line) {
    page::showLine((line.empty() ? quiet : line).c_str());
  };
  bool over = false;
  // The lockstep host then ends the run.
  lockstep.onOver = [&](const std::string& reason) {
    over = true;
    page::showLine(reason.c_str());
  };
  host.divertKeys([&](platform::PcKey key) { lockstep.localKey(key); });
  int status = platform::runProgram(machine, gameMain);
  host.finish();
  host.divertKeys(nullptr);
  const auto& seconds = recorder.host().seconds();
  page::runSeconds(seconds.data(), int(seconds.size()));

  if (over) {
    status = matchOverStatus;
  } else {
    // Both programs end at the same moment of the match: the server ends it once it has
    // heard from both.
    match.done();
    const double until = page::clockMs() + endWaitMs;
    for (match.poll(); match.phase() != OnlineMatch::Phase::over && page::clockMs() < until;
         match.poll())
      page::sleepUntil(until);
    page::showLine(match.phase() == OnlineMatch::Phase::over ? match.endReason().c_str() : "");
  }
  std::string why;
  if (saving && (!replays::keepReplay(recorder.replay(machine), BrowserStorage::stateFolder,
                                      std::chrono::system_clock::now(), contestantNames(), why) ||
                 !page::persist()))
    page::diagnostic(("the replay is not kept: " + why).c_str());
  return status;
}

}  // namespace web_frontend
