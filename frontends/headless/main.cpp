// scribblot-headless: the game in virtual time, driven by a script (see script.h). It finds
// its folders as the window does: the data set (only read) and the player's state folder,
// which also takes the screenshots.
#include <iostream>

#include "frontends/headless/driver.h"
#include "frontends/online/match_start.h"
#include "frontends/online_socket/online_session.h"
#include "frontends/packs/printable_text.h"
#include "frontends/shared/command_line.h"
#include "frontends/shared/game_files.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

namespace {

// Opens the room (or takes the place), prints a host's codes on standard output for whoever
// runs it (a test reads them there), waits for the match to begin and plays it.
int playOnline(headless::Options& options, frontend::GameFiles& files) {
  online_socket::OnlineSession session(
      *options.online,
      online_play::matchStart(files.storage(), online_play::dataFileNames(), options.startTime));
  std::string shown;
  while (session.inLobby()) {
    session.tellRoom(std::cout);
    if (const std::string line = session.lobbyLine(); line != shown)
      std::cerr << "scribblot-headless: " << (shown = line) << "\n";
    session.connection().waitForMessage(std::chrono::steady_clock::now() +
                                        std::chrono::milliseconds(100));
  }
  session.tellRoom(std::cout);
  online_play::OnlineMatch& match = session.match();
  if (match.phase() == online_play::OnlineMatch::Phase::over) {
    std::cerr << "scribblot-headless: " << packs::printableText(match.endReason()) << "\n";
    return headless::matchOver;
  }
  // A host that comes back plays the match again from its start on its own files.
  if (match.role() == online::Role::host && match.joinedLate() &&
      !online_play::restoreStateFiles(files.storage(), match.start())) {
    std::cerr << "scribblot-headless: cannot put back the files the match began with\n";
    return frontend::cannotStart;
  }
  options.match = &match;
  options.waitForMessage = [&](std::chrono::steady_clock::time_point deadline) {
    session.connection().waitForMessage(deadline);
  };
  options.waitForSending = [&] {
    session.connection().waitUntilSent(8,
                                       std::chrono::steady_clock::now() + std::chrono::seconds(2));
  };
  return headless::run(options, gameMain, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  auto options = headless::parseArguments(argc - 1, argv + 1, std::cerr);
  if (!options) return frontend::badCommandLine;
  if (options->request == headless::Options::Request::help) {
    std::cout << headless::helpText();
    return 0;
  }
  if (options->request == headless::Options::Request::version) {
    std::cout << "scribblot-headless " SCRIBBLOT_VERSION "\n";
    return 0;
  }
  const frontend::GameFolders folders =
      frontend::chooseFolders(options->dataFolder, options->stateFolder,
                              frontend::executableFolder(), frontend::Environment::ofProcess());
  if (const auto problem = frontend::folderProblem(folders)) {
    std::cerr << "scribblot-headless: " << *problem << "\n";
    return frontend::cannotStart;
  }
  frontend::GameFiles files(folders, options->pack, "scribblot-headless", std::cerr);
  options->storage = &files.storage();
  options->dir = folders.state;
  // A replay holds no message of ours, so a run that shows one is not kept (its playback would
  // take the key that dismissed it for the game's), and a playback shows none. Online, the two
  // machines must show the same: the messages go to standard error.
  if (options->online) {
    for (const auto& notice : files.notices()) {
      std::cerr << "scribblot-headless:";
      for (const auto& line : notice) std::cerr << " " << line;
      std::cerr << "\n";
    }
  } else if (!options->replay) {
    options->startNotices = files.notices();
  }
  if (!options->replay && files.saving() && (files.notices().empty() || options->online))
    options->recordInto = folders.state;
  options->contestants = contestantNames;
  if (options->online) {
    // A watcher's run is the players', kept by them.
    if (options->online->role == online_socket::OnlineRequest::Role::watch)
      options->recordInto.reset();
    return playOnline(*options, files);
  }
  return headless::run(*options, gameMain, std::cerr);
}
