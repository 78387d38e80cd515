#pragma once
// Saving a pack: the lines of the puzzles the maker holds are written again, and every other
// line of the pack's files is kept as it was.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/maker/puzzle_pack.h"

namespace puzzlemaker {

struct SaveResult {
  std::vector<std::string> drafts;  // the shown answers of the puzzles saved as drafts
  std::string error;                // empty when every file was written
  Pack written;                     // the pack as saved, when it was
};
SaveResult savePack(const Pack& pack, const std::filesystem::path& dir);

}  // namespace puzzlemaker
