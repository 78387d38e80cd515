// scribblot-headless: the game in virtual time, driven by a script (see script.h). It finds
// its folders as the window does: the data set (only read) and the player's state folder,
// which also takes the screenshots.
#include <iostream>

#include "frontends/headless/driver.h"
#include "frontends/shared/command_line.h"
#include "frontends/shared/game_files.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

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
  // take the key that dismissed it for the game's), and a playback shows none.
  if (!options->replay) options->startNotices = files.notices();
  if (!options->replay && files.saving() && files.notices().empty())
    options->recordInto = folders.state;
  options->contestants = contestantNames;
  return headless::run(*options, gameMain, std::cerr);
}
