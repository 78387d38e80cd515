#pragma once
// Lays a puzzle's pictures out on the free part of the pad: left to right and top to bottom in
// a grid chosen to make them as large as possible, or where a placement puts them.

#include <optional>
#include <string>
#include <vector>

#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/puzzle_sources.h"

namespace puzzletool {

// A drawing's size in its own units (its strokes' bounding box).
struct DrawingSize {
  double width = 0;
  double height = 0;
};

// Screen x is this many times screen y for one drawing unit, so that shapes keep their
// proportions on the 4:3 screen.
inline constexpr double pixelAspect = 1.2;

struct Slot {
  double centreX = 0;
  double centreY = 0;
  double scale = 1;  // pixels per drawing unit, vertically
};

struct Layout {
  rules::Box box;  // the free part the pictures were laid out in
  std::vector<Slot> slots;
};

// The largest scale at which a drawing fits a box of width x height pixels.
double fitScale(const DrawingSize& size, double width, double height);

// One slot per drawing, in order. Drawings with a placement go where it says; the others share
// a grid over the free box that lets them be largest.
Layout layoutPictures(const std::vector<DrawingSize>& sizes,
                      const std::vector<std::optional<Placement>>& placements,
                      const std::vector<std::string>& partials);

}  // namespace puzzletool
