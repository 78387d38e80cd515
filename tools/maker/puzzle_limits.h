#pragma once
// The limits of the puzzle tool, checked on a puzzle in the maker by the tool's own build and
// checks, with the figures to show beside them.

#include <cstddef>
#include <string>
#include <vector>

#include "puzzle_builder/puzzle_sources.h"
#include "tools/maker/maker_puzzle.h"

namespace puzzlemaker {

struct PictureFigures {
  std::vector<Pixel> plotted;  // every point the game puts down, in order
  int ticks = 0;
  std::size_t bytes = 0;        // unpacked
  std::size_t packedBytes = 0;  // as stored
};

struct LimitReport {
  std::vector<PictureFigures> pictures;  // one for each picture with strokes
  int ticks = 0;                         // all pictures at the game's pace
  int tickLimit = 0;
  std::size_t bytes = 0;  // all pictures unpacked
  std::size_t byteLimit = 0;
  std::size_t largestPackedBytes = 0;
  std::size_t packedLimit = 0;
  // Each limit broken, in the puzzle tool's words; a puzzle with any is not playable.
  std::vector<std::string> problems;
  bool playable() const { return problems.empty(); }
};

LimitReport checkLimits(const MakerPuzzle& puzzle);

// The puzzle as the puzzle tool's sources: one entry in `into`, its drawings named for it and
// held in `drawings.unsaved`.
void addSources(const MakerPuzzle& puzzle, const std::string& where, puzzletool::SourceSet& into,
                puzzletool::DrawingDirs& drawings);

// The pictures of a puzzle that have strokes: an empty picture is not drawn.
std::vector<PadPicture> drawnPictures(const MakerPuzzle& puzzle);

}  // namespace puzzlemaker
