#pragma once
// The files one run of a native front end plays on: the player's state folder over the data
// set, with a pack's puzzles in front when one is asked for.
//
// The state folder is this game's alone while it runs (see state_folder_lock.h). A game that
// finds it held by another plays on the same files without saving anything (its pack built
// in a scratch folder of its own), and says so on its first screen. The game that holds it
// first clears the empty "NAME.new" files that a failed save left behind.

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frontends/shared/game_folders.h"
#include "frontends/shared/state_folder_lock.h"
#include "hosting/state_over_data_storage.h"
#include "hosting/unsaved_storage.h"

namespace packs {
class PackStorage;
}

namespace frontend {

// A message for the player's first screen: a few lines, each short enough for it.
using Notice = std::vector<std::string>;

// Builds a pack into a state folder: packs::preparePack, or a front end's way of calling it.
using PackBuilder = std::function<std::optional<std::filesystem::path>(
    const std::filesystem::path& pack, const std::filesystem::path& data,
    const std::filesystem::path& state, std::ostream& errors)>;

class GameFiles {
 public:
  // Problems for whoever runs the game (the pack's, the lock's) go to errors, each a line with
  // the program's name in front. build: how the pack is built (none: packs::preparePack).
  GameFiles(const GameFolders& folders, const std::optional<std::filesystem::path>& pack,
            const std::string& program, std::ostream& errors, const PackBuilder& build = {});
  ~GameFiles();
  GameFiles(const GameFiles&) = delete;
  GameFiles& operator=(const GameFiles&) = delete;

  platform::Storage& storage();
  // False when another game holds the state folder: nothing of this run is kept.
  bool saving() const { return !unsaved_; }
  // What the player is to be told on the first screen, in order (Machine::addStartNotice).
  const std::vector<Notice>& notices() const { return notices_; }

 private:
  void preparePack(const GameFolders& folders, const std::filesystem::path& pack,
                   std::ostream& errors, const PackBuilder& build);

  std::string program_;
  StateFolderLock lock_;
  platform::StateOverDataStorage folders_;
  std::optional<platform::UnsavedStorage> unsaved_;
  std::optional<std::filesystem::path> scratch_;  // the pack's build when not saving
  std::unique_ptr<packs::PackStorage> pack_;
  std::vector<Notice> notices_;
};

// Removes the empty "NAME.new" files in the folder and in the folders of its packs: what a save
// that failed before its first byte (a full disk) leaves. Only for the game that holds it.
void clearFailedSaves(const std::filesystem::path& stateFolder);

// A notice of a heading, the text cut at its spaces into the lines left (its end cut to "..."
// when it does not fit), and a last line when one is given.
Notice noticeOf(const std::string& heading, const std::string& text, const std::string& last = "");

}  // namespace frontend
