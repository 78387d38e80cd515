#pragma once
// Every check that the puzzle build makes, in one place, for the build of the game's puzzles,
// the puzzle maker and the packs the game plays: the build itself, the namings against the
// keys, and the limits of the built files.

#include <string>
#include <vector>

#include "puzzle_builder/puzzle_build.h"
#include "puzzle_builder/puzzle_checks.h"
#include "puzzle_builder/puzzle_sources.h"

namespace puzzletool {

struct CheckedBuild {
  BuildResult built;                // its files are sound only when there are no errors
  std::vector<std::string> errors;  // each names its source line ("speed.txt:12: ...")
  std::vector<std::string> warnings;
};

CheckedBuild buildAndCheck(const SourceSet& sources, const DrawingDirs& dirs,
                           const CheckOptions& options);

// The problems of built files, each named by its puzzle's source line in `built`.
void addFileProblems(const std::vector<Problem>& problems, const BuildResult& built,
                     CheckedBuild& into);

}  // namespace puzzletool
