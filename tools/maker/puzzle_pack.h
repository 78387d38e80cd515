#pragma once
// A pack: a folder of puzzles in the puzzle source format (assets/puzzles/FORMAT.md), its
// pictures in strokes/. Puzzles that break a limit are kept in drafts/, in the same format,
// where the game does not look.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/maker/maker_puzzle.h"
#include "tools/puzzles/puzzle_sources.h"

namespace puzzlemaker {

struct Pack {
  std::vector<MakerPuzzle> puzzles;
};

struct SaveResult {
  std::vector<std::string> drafts;  // the shown answers of the puzzles saved as drafts
  std::string error;                // empty when every file was written
};
SaveResult savePack(const Pack& pack, const std::filesystem::path& dir);

struct OpenResult {
  Pack pack;
  std::vector<std::string> errors;  // each names its file and line
};
// The puzzles of a pack; a drawing that is not on the pad's pixels is laid out on the pad as
// the puzzle tool lays it out at full size.
OpenResult openPack(const std::filesystem::path& dir);

}  // namespace puzzlemaker
