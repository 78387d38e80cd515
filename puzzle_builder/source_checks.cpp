/*
 * Builds the puzzle files and gathers the messages of the build, the naming checks and the limit
 * checks into one CheckedBuild, where warnings stay apart from errors.
 */
#include "puzzle_builder/source_checks.h"

#include "puzzle_builder/naming_checks.h"

namespace puzzletool {

void addFileProblems(const std::vector<Problem>& problems, const BuildResult& built,
                     CheckedBuild& into) {
  for (const auto& p : problems) {
    const auto& where = p.supply == Supply::speed ? built.speedWhere : built.regularWhere;
    std::string text = describe(p, false);
    // Problems of the files as a whole, or with an index outside the list, keep their text without
    // a source line.
    if (p.index >= 0 && std::size_t(p.index) < where.size() && p.supply != Supply::files)
      text = where[p.index] + ": " + text;
    (p.warning ? into.warnings : into.errors).push_back(text);
  }
}

CheckedBuild buildAndCheck(const SourceSet& sources, const DrawingDirs& dirs,
                           const CheckOptions& options) {
  CheckedBuild out;
  out.built = buildPuzzleFiles(sources, dirs);
  out.errors = out.built.errors;
  out.warnings = out.built.warnings;
  // Runs even after a failed build, so naming errors are reported in the same run.
  for (auto& e : checkNamings(sources)) out.errors.push_back(std::move(e));
  // The built files are judged only when the build itself went through.
  if (out.errors.empty())
    addFileProblems(checkPuzzleFiles(out.built.files, options), out.built, out);
  return out;
}

}  // namespace puzzletool
