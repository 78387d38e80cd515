#pragma once
// The limits of the puzzle sources. A pack comes from strangers, so each is checked before the
// work it would cost, and a source that breaks one is refused with a message naming the limit.
// Each is far above what the game's own puzzles and the maker's drawings need.

#include <cstddef>
#include <string>

namespace puzzletool {

// The numbers of a drawing (coordinates, radii, angles) are finite and within this of zero:
// the icons use 0 to 24, the pad's pixels 0 to 320.
inline constexpr double maxDrawingNumber = 100000;
// Shapes (paths, lines, polylines, polygons, circles, ellipses, rects) in one drawing.
inline constexpr std::size_t maxDrawingElements = 2000;
// The points of one drawing once its curves are flattened (a circle of the icons takes about
// 600; the game's largest drawing 1,900), and of all the drawings of one puzzle together (the
// game's largest puzzle 2,700). Every size the build tries draws each point again.
inline constexpr std::size_t maxDrawingPoints = 20000;
inline constexpr std::size_t maxPuzzlePoints = 20000;
// The points of all the drawings of one build together (the game's own come to about 160,000).
inline constexpr std::size_t maxBuildPoints = 1000000;

// The files of one build together, texts and drawings, as read (the game's own come to less
// than 1 MiB): past them the build stops.
inline constexpr std::size_t maxPackBytes = std::size_t(8) << 20;
inline std::string packTooLarge() {
  return "the files read come to more than 8 MiB; nothing more is read or built";
}
// A line of speed.txt or of a regular file (the game's own are at most 64 characters).
inline constexpr std::size_t maxSourceLineBytes = 1000;
// Accept lines of one puzzle (the game's own have at most 8): each is tried against every key
// of its supply.
inline constexpr std::size_t maxAcceptLines = 16;
// Messages of the naming checks, after which they stop.
inline constexpr std::size_t maxNamingMessages = 50;

}  // namespace puzzletool
