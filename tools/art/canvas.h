#pragma once
// Drawing on a Bitmap for the art tool: filled shapes, lines and patterns in the four colours.
// Everything clips to the bitmap, so drawings may run past an edge.

#include <cstdint>

#include "formats/bitmap.h"

namespace art {

using formats::Bitmap;

// Two colours mixed in a pattern: a checkerboard (Checker) or alternate columns (Columns), the
// four-colour screen's way of showing a shade between them.
enum class Mix { Checker, Columns };

void fillRect(Bitmap& b, int x, int y, int w, int h, std::uint8_t colour);
void frameRect(Bitmap& b, int x, int y, int w, int h, std::uint8_t colour);
void mixRect(Bitmap& b, int x, int y, int w, int h, std::uint8_t first, std::uint8_t second,
             Mix mix);
void hline(Bitmap& b, int x0, int x1, int y, std::uint8_t colour);
void vline(Bitmap& b, int x, int y0, int y1, std::uint8_t colour);
void line(Bitmap& b, int x0, int y0, int x1, int y1, std::uint8_t colour);
// A line of the given thickness (a square pen of size x size pixels).
void thickLine(Bitmap& b, int x0, int y0, int x1, int y1, int size, std::uint8_t colour);

// Ellipses by their centre and radii in pixels. A shape that is to look round on the 4:3 screen
// needs rx = 1.2 * ry.
void fillEllipse(Bitmap& b, int cx, int cy, int rx, int ry, std::uint8_t colour);
void ellipseRing(Bitmap& b, int cx, int cy, int rx, int ry, int thickness, std::uint8_t colour);

// A convex or concave polygon, filled by the even-odd rule at pixel centres.
void fillPolygon(Bitmap& b, const int* xy, int points, std::uint8_t colour);

// A rectangle with its corners cut by `cut` pixels.
void fillRoundRect(Bitmap& b, int x, int y, int w, int h, int cut, std::uint8_t colour);

// Surrounds every shape of colour `inner` (not equal to `ground`) with a one-pixel line of
// `edge` where it touches `ground`: the bold outline of the pictures.
void outline(Bitmap& b, std::uint8_t ground, std::uint8_t edge);

// A copy of src that is horizontally mirrored.
Bitmap mirrored(const Bitmap& src);

}  // namespace art
