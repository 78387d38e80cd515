#pragma once
// A pack of puzzles mixed into the game's fixed supplies: the pack's puzzles first, the
// built-in ones filling the rest of the 312 speed and 260 regular slots.

#include <string>
#include <vector>

#include "puzzle_builder/puzzle_checks.h"
#include "puzzle_builder/puzzle_sources.h"

namespace puzzletool {

struct PackSupply {
  PuzzleFileImages files;           // the mixed files, sound only when there are no errors
  std::vector<std::string> errors;  // each names the pack's file and line and the limit broken
  int speedPuzzles = 0;             // of the pack
  int regularPuzzles = 0;
};

// The pack's sources are built and checked as the game's own puzzles are. Built-in puzzles
// with the answer or key of a pack's puzzle give way first; then, of the regular ones, the last
// of each category a pack's puzzle joins, so that every category keeps its size.
PackSupply mixPack(const SourceSet& pack, const DrawingDirs& drawings,
                   const PuzzleFileImages& builtIn);

}  // namespace puzzletool
