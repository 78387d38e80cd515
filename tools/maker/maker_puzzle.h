#pragma once
// A puzzle as the maker holds it: its texts and its pictures on the pad's pixels.

#include <optional>
#include <string>
#include <vector>

#include "tools/maker/pad_strokes.h"

namespace puzzlemaker {

enum class PuzzleKind { speed, regular };

inline constexpr int maxPictures = 10;  // a regular puzzle's; a speed puzzle has one

// Where a puzzle of a pack was read or last saved: its file and its lines there.
struct SourcePlace {
  std::string file;  // in the pack's folder: "speed.txt", "drafts/regular/03-films.txt"
  int first = 0;     // the first of its lines, from 0
  int count = 0;
  // The puzzle as the maker would write it (its lines and its drawings) when it was read: while
  // it is still so, its lines are kept as they stand in the file.
  std::string form;
  bool operator==(const SourcePlace&) const = default;
};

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
  std::optional<SourcePlace> source;  // none for a puzzle not saved yet
  bool operator==(const MakerPuzzle&) const = default;
};

std::string keyOf(const MakerPuzzle& puzzle);

// "own/STEM-N": the drawing name of picture n (from 1) of the puzzle.
std::string drawingName(const MakerPuzzle& puzzle, int n);
std::string stemFor(const std::string& shown);

// The picture as an SVG file of the puzzle sources, in the screen's own pixels.
std::string pictureSvg(const PadPicture& picture);

}  // namespace puzzlemaker
