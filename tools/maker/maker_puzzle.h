#pragma once
// A puzzle as the maker holds it: its texts and its pictures on the pad's pixels.

#include <optional>
#include <string>
#include <vector>

#include "tools/maker/pad_strokes.h"

namespace puzzlemaker {

enum class PuzzleKind { speed, regular };

inline constexpr int maxPictures = 10;  // a regular puzzle's; a speed puzzle has one

struct MakerPuzzle {
  PuzzleKind kind = PuzzleKind::speed;
  std::string shown;               // the shown answer
  std::optional<std::string> key;  // none: the puzzle sources' default for the shown answer
  int category = 1;                // 1 to 16, regular puzzles only
  std::vector<std::string> partials;
  std::vector<std::string> accepts;                // other fair namings, which the key must take
  std::vector<PadPicture> pictures{PadPicture{}};  // drawn in this order onto one pad
  // The file name stem of its drawings in a pack; made from the shown answer when empty.
  std::string drawingStem;
};

std::string keyOf(const MakerPuzzle& puzzle);

// "own/STEM-N": the drawing name of picture n (from 1) of the puzzle.
std::string drawingName(const MakerPuzzle& puzzle, int n);
std::string stemFor(const std::string& shown);

// The picture as an SVG file of the puzzle sources, in the screen's own pixels.
std::string pictureSvg(const PadPicture& picture);

}  // namespace puzzlemaker
