#pragma once
// Strokes as the maker keeps them: corner points on the screen's pixel grid, joined by the
// unit steps the puzzle tool fills in. What the pen put down is simplified to within a pixel.

#include <vector>

#include "puzzle_builder/pen_path.h"
#include "puzzle_builder/svg_strokes.h"

namespace puzzlemaker {

using puzzletool::Pixel;

// The corners of one pen-down stroke; a single corner is a dot.
using PadStroke = std::vector<Pixel>;

struct PadPicture {
  std::vector<PadStroke> strokes;
  bool empty() const { return strokes.empty(); }
  bool operator==(const PadPicture&) const = default;
};

// The fewest corners that keep every point of `points` within a pixel of the stroke through
// them (the ends are always kept; repeated points are dropped).
PadStroke simplifyStroke(const std::vector<Pixel>& points);

// The picture's strokes as the puzzle tool reads drawings.
std::vector<puzzletool::Polyline> polylines(const PadPicture& picture);

// The bounding box of every corner; nothing drawn gives an empty box (right < left).
struct PadBounds {
  int left = 0, top = 0, right = -1, bottom = -1;
};
PadBounds bounds(const PadPicture& picture);

PadPicture moved(const PadPicture& picture, int dx, int dy);
// Scaled about the centre of its bounds, corners rounded to the grid.
PadPicture scaled(const PadPicture& picture, double factor);

}  // namespace puzzlemaker
