#pragma once
// Pieces of the studio shared by the set and the drawing view: the wall and floor patterns and
// the studio's props, drawn at a given place on a bitmap.

#include "formats/bitmap.h"

namespace art {

using formats::Bitmap;

// One stretch of side wall: dim cyan panels with seams, repeating every 8 rows from y0.
void sideWall(Bitmap& b, int x0, int x1, int y0, int y1);
// A white pillar with magenta shading, 16 pixels wide, from row y0 to y1.
void pillar(Bitmap& b, int x, int y0, int y1);
// Striped magenta carpet.
void carpet(Bitmap& b, int x0, int x1, int y0, int y1);
// A spotlight can hanging from (x, y), its lens turned left (facingLeft) or right.
void spotlight(Bitmap& b, int x, int y, bool facingLeft);
// A studio camera on a wheeled pedestal, its top-left corner at (x, y), 56 x 48, lens right.
void camera(Bitmap& b, int x, int y);
// The ceiling truss along the top of the screen, rows 0 to 3.
void truss(Bitmap& b);

}  // namespace art
