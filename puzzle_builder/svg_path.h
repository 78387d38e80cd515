#pragma once
// The path data of an SVG drawing ("d"), its curves and arcs flattened into polylines, and the
// points and faults of every drawing the builder reads.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "puzzle_builder/source_limits.h"

namespace puzzletool {

struct Point {
  double x = 0;
  double y = 0;
};
// One pen-down stroke in drawing units. A single point is a dot.
using Polyline = std::vector<Point>;

struct SvgError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline SvgError tooManyPoints() {
  return SvgError("the drawing makes more than " + std::to_string(maxDrawingPoints) +
                  " points once its curves are flattened");
}

// The subpaths of one path's "d" data, curves and arcs flattened. Throws SvgError when they
// would come to more than maxPoints points.
std::vector<Polyline> parsePathData(const std::string& data,
                                    std::size_t maxPoints = maxDrawingPoints);

// A number read from a drawing, or SvgError when it is not finite or out of the range that
// drawings keep to.
double drawingNumber(double value);

}  // namespace puzzletool
