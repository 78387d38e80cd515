#pragma once
// The limits of the puzzle sources. A pack comes from strangers, so each is checked before the
// work it would cost, and a source that breaks one is refused with a message naming the limit.
// Each is far above what the game's own puzzles and the maker's drawings need.

#include <cstddef>

namespace puzzletool {

// The numbers of a drawing (coordinates, radii, angles) are finite and within this of zero:
// the icons use 0 to 24, the pad's pixels 0 to 320.
inline constexpr double maxDrawingNumber = 100000;
// Shapes (paths, lines, polylines, polygons, circles, ellipses, rects) in one drawing.
inline constexpr std::size_t maxDrawingElements = 2000;
// The points of one drawing once its curves are flattened (a circle of the icons takes about
// 600), and of all the pictures of one puzzle together.
inline constexpr std::size_t maxDrawingPoints = 50000;
inline constexpr std::size_t maxPuzzlePoints = 100000;

}  // namespace puzzletool
