#pragma once
// One drawing made into a stroke picture: scaled and placed on the pad, turned into pen
// commands, with the start point of its puzzle's layout and the start point that centres it.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/pad_layout.h"
#include "puzzle_builder/svg_strokes.h"
#include "rules/puzzle_area.h"

namespace puzzletool {

struct Drawing {
  std::vector<Polyline> lines;
  Point min, max;  // bounding box of the strokes
  DrawingSize size() const { return {max.x - min.x, max.y - min.y}; }
};

Drawing makeDrawing(std::vector<Polyline> lines, bool flip);

// More pixels than any picture the puzzle area holds can draw (a command makes at most 15
// steps): beyond them, or beyond the maxPixels a caller gives, a drawing is not drawn at all.
// A picture takes at least a tick a pixel, so a caller that only wants pictures within some
// ticks gives those as maxPixels.
inline constexpr std::size_t maxPicturePixels = 16 * std::size_t(rules::roundPictureAreaBytes);

struct BuiltPicture {
  std::vector<std::uint8_t> bytes;  // the unpacked picture: two start points, then commands
  int ticks = 0;
  bool startsWithJump = false;  // the drawing lies right of x 255, so a lone start point shows
  bool tooManyPixels = false;   // past maxPicturePixels: bytes draw nothing
};

// The drawing at `slot` shrunk by `shrink` for the regular start point; the speed start point
// centres the same picture in `centreBox`.
BuiltPicture buildStrokePicture(const Drawing& drawing, const Slot& slot, double shrink,
                                const rules::Box& centreBox,
                                std::size_t maxPixels = maxPicturePixels);
// A drawing in the screen's own pixels, drawn where it is from both start points.
BuiltPicture buildPadPicture(const Drawing& drawing);

}  // namespace puzzletool
