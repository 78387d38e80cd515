#pragma once
// A pack of puzzles (a folder in the puzzle source format) made ready for the game: built and
// checked at start, mixed with the game's own puzzle files, and kept in a folder of its own
// with its own mark files, so the pack's puzzles do not repeat and the game's own progress is
// left alone.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "hosting/folder_storage.h"
#include "hosting/overlay_storage.h"

namespace packs {

// The files the game reads from the pack's folder instead of its own.
std::vector<std::string> packFileNames();

// The pack's own folder in the player's state: stateDir/packs/NAME-HASH, NAME the pack
// folder's name and HASH one of its full path, so that no two packs share one.
std::filesystem::path packStateFolder(const std::filesystem::path& stateDir,
                                      const std::filesystem::path& packDir);

// Builds the pack in packDir, mixes it with the puzzle files in dataDir and writes the mix into
// its state folder (above); that folder's marks are kept while the mix stays the same, and a
// changed mix replaces the folder whole, with fresh marks. Returns that folder, or nothing when
// the pack cannot be played (whatever went wrong), each of its problems then written to
// `errors` as a line naming the file, the line and the limit, its control characters escaped.
std::optional<std::filesystem::path> preparePack(const std::filesystem::path& packDir,
                                                 const std::filesystem::path& dataDir,
                                                 const std::filesystem::path& stateDir,
                                                 std::ostream& errors);

// Marks every puzzle of a prepared pack's folder played but its first regular one and its
// first seven speed ones (the game draws those in order from the first): what the puzzle
// maker's preview of a one-puzzle pack plays. False when the marks cannot be written.
bool leaveFirstPuzzlesUnplayed(const std::filesystem::path& packFolder);

// The game's files with a prepared pack's puzzle and mark files in their place.
class PackStorage {
 public:
  PackStorage(platform::Storage& base, const std::filesystem::path& packFolder)
      : folder_(packFolder), overlay_(base, folder_, packFileNames()) {}
  PackStorage(const PackStorage&) = delete;
  PackStorage& operator=(const PackStorage&) = delete;
  platform::Storage& storage() { return overlay_; }

 private:
  platform::FolderStorage folder_;
  platform::OverlayStorage overlay_;
};

}  // namespace packs
