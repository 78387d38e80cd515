// scribblot-headless: the game in virtual time, driven by a script (see script.h). It finds
// its folders as the window does: the data set (only read) and the player's state folder,
// which also takes the screenshots.
#include <iostream>
#include <memory>

#include "frontends/headless/driver.h"
#include "frontends/packs/pack_preparation.h"
#include "frontends/shared/command_line.h"
#include "frontends/shared/game_folders.h"
#include "platform/state_over_data_storage.h"
#include "program/contestant_names.h"
#include "program/main_routine.h"

int main(int argc, char** argv) {
  auto options = headless::parseArguments(argc - 1, argv + 1, std::cerr);
  if (!options) return headless::scriptFailed;
  const frontend::GameFolders folders =
      frontend::chooseFolders(options->dataFolder, options->stateFolder,
                              frontend::executableFolder(), frontend::Environment::ofProcess());
  if (const auto problem = frontend::folderProblem(folders)) {
    std::cerr << "scribblot-headless: " << *problem << "\n";
    return frontend::cannotStart;
  }
  platform::StateOverDataStorage storage(folders.data, folders.state);
  options->storage = &storage;
  options->dir = folders.state;
  // A pack is built into the state folder; one that cannot be played leaves the game its own.
  std::unique_ptr<packs::PackStorage> pack;
  if (options->pack)
    if (auto prepared =
            packs::preparePack(*options->pack, folders.data, folders.state, std::cerr)) {
      pack = std::make_unique<packs::PackStorage>(storage, *prepared);
      options->storage = &pack->storage();
    }
  if (!options->replay) options->recordInto = folders.state;
  options->contestants = contestantNames;
  return headless::run(*options, gameMain, std::cerr);
}
