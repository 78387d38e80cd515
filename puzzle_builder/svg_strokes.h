#pragma once
// Reads the stroke drawings of the puzzle sources: SVG files of stroked paths, lines,
// polylines, polygons, circles, ellipses and rects, flattened into polylines.

#include <string>
#include <vector>

#include "puzzle_builder/svg_path.h"

namespace puzzletool {

// The strokes of every visible shape, in document order. Shapes drawn with stroke="none" (the
// invisible frame of the icon set) are skipped, and so is a front matter block between two
// lines of "---" before the markup. Throws SvgError for markup it cannot draw.
std::vector<Polyline> parseSvgStrokes(const std::string& text);

}  // namespace puzzletool
