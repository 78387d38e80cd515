#pragma once
// Builds the puzzle files from the sources: every drawing laid out, encoded and packed, every
// puzzle shrunk until it draws within its time, and the key records.

#include <filesystem>
#include <string>
#include <vector>

#include "puzzle_builder/puzzle_checks.h"
#include "puzzle_builder/puzzle_sources.h"

namespace puzzletool {

struct BuildResult {
  PuzzleFileImages files;
  // Each message names its puzzle by its source line ("speed.txt:12: ..."), never by its
  // answer, so that building the game gives nothing away.
  std::vector<std::string> errors;  // the build fails
  std::vector<std::string> warnings;
  std::vector<std::string> speedWhere, regularWhere;  // source line of each puzzle, by number
};

BuildResult buildPuzzleFiles(const SourceSet& sources, const DrawingDirs& dirs);

// A puzzle had to be shrunk below this fraction of its laid-out size to draw in time.
inline constexpr double shrinkWarning = 0.35;
// A speed picture drawn smaller than this fraction of the pad is flagged for review: it is seen
// alone and briefly, and a simpler drawing of the same thing may come out larger.
inline constexpr double speedSizeFlag = 0.40;

}  // namespace puzzletool
