#pragma once
// Turns strokes on the screen's pixel grid into the pen commands of a stroke picture: unit-step
// runs in the eight directions and pen-up jumps, the strokes in an order that keeps jumps short.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle_builder/svg_strokes.h"

namespace puzzletool {

struct Pixel {
  int x = 0;
  int y = 0;
  bool operator==(const Pixel&) const = default;
};
// Pixels one unit step apart (in any of the eight directions), drawn with the pen down.
using PixelStroke = std::vector<Pixel>;

// Rounds each polyline (already in screen pixels) to the grid and fills the gaps between its
// points with unit steps. A stroke that stays on one pixel is kept as a dot.
std::vector<PixelStroke> rasterise(const std::vector<Polyline>& lines);
// The same, or nothing as soon as the strokes come to more than maxPixels pixels.
std::optional<std::vector<PixelStroke>> rasteriseWithin(const std::vector<Polyline>& lines,
                                                        std::size_t maxPixels);

struct PenPath {
  Pixel start;                         // the pen's first point, plotted before any command
  std::vector<std::uint8_t> commands;  // up to and including the end command
};

// The commands that draw every stroke, beginning at the leftmost stroke end (so that the start
// point is as far left as the drawing allows) and going on each time with the nearest
// unfinished stroke. A dot is drawn as two pixels side by side, since a run always steps.
PenPath encodePenPath(const std::vector<PixelStroke>& strokes);

}  // namespace puzzletool
