/*
 * Turns a puzzle being edited into the source lines and SVG files that go to disk, and makes the
 * file names for a category. The text lines come first, then one drawing file per picture. Both
 * also go into one string, so a change in either shows up in a plain string comparison.
 */
#include "tools/maker/written_puzzle.h"

#include <cstdio>

#include "puzzle_builder/puzzle_sources.h"
#include "rules/category_names.h"
#include "tools/maker/puzzle_limits.h"
#include "tools/maker/source_lines.h"

namespace puzzlemaker {
namespace {

std::string drawLine(const MakerPuzzle& puzzle, int n) {
  return drawingName(puzzle, n) + " pad";
}

// The puzzle's lines in its source file, as the maker writes them.
std::vector<std::string> puzzleLines(const MakerPuzzle& p) {
  std::vector<std::string> lines;
  if (p.kind == PuzzleKind::speed) {
    std::string line = p.shown + " | ";
    // The key is written only when it differs from the one derived from the shown answer, so an
    // ordinary puzzle keeps a short line.
    if (keyOf(p) != puzzletool::defaultKey(p.shown)) line += keyOf(p) + " | ";
    lines.push_back(line + drawLine(p, 1));
    for (const auto& a : p.accepts) lines.push_back("  accept " + a);
    return lines;
  }
  lines.push_back("puzzle " + p.shown);
  if (keyOf(p) != puzzletool::defaultKey(p.shown)) lines.push_back("key " + keyOf(p));
  for (const auto& a : p.accepts) lines.push_back("accept " + a);
  for (const auto& partial : p.partials) lines.push_back("partial " + partial);
  for (int n = 1; n <= int(drawnPictures(p).size()); ++n) lines.push_back("draw " + drawLine(p, n));
  return lines;
}

}  // namespace

WrittenPuzzle writtenPuzzle(const MakerPuzzle& p) {
  WrittenPuzzle w;
  w.lines = puzzleLines(p);
  w.form = joinLines(w.lines);
  std::vector<PadPicture> pictures = drawnPictures(p);
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    // Drawings count from 1 here and in the draw lines, so the two must stay in step. The name
    // needs at least four characters, because substr(4) drops them.
    w.drawings.push_back(
        {"strokes/" + drawingName(p, int(i) + 1).substr(4) + ".svg", pictureSvg(pictures[i])});
    w.form += w.drawings.back().first + "\n" + w.drawings.back().second;
  }
  return w;
}

std::string categoryPrefix(int category) {
  char number[8];
  std::snprintf(number, sizeof number, "%02d-", category);
  return number;
}

std::string regularFileName(int category) {
  // Categories count from 1 and the name table from 0, so category 3 reads entry 2.
  return categoryPrefix(category) + stemFor(rules::categoryNames[category - 1]) + ".txt";
}

}  // namespace puzzlemaker
