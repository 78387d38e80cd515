// The drawing view: a closer look at the studio with the easel in the middle, a couch at each
// side, and the lights above. The places where the game puts people stay black: the figure at
// the easel (x 80 to 115, rows 32 to 107), the two waiting members (rows 100 to 149, x 120 to
// 159 and 168 to 207) and the seated contestants (rows 86 to 153, x 16 to 75 and 248 to 307).

#include "tools/art/canvas.h"
#include "tools/art/pictures.h"
#include "tools/art/studio_props.h"

namespace art {

namespace {

// The easel's board leaves the small drawing's place (x 116 to 199, rows 36 to 79) white.
constexpr int boardLeft = 116, boardRight = 199, boardTop = 36, boardBottom = 79;

void backdrop(Bitmap& v) {
  truss(v);
  hline(v, 0, 319, 4, 2);
  sideWall(v, 0, 79, 5, 83);
  sideWall(v, 208, 319, 5, 83);
  hline(v, 0, 79, 84, 3);
  hline(v, 208, 319, 84, 3);
  hline(v, 0, 79, 85, 2);
  hline(v, 208, 319, 85, 2);
  // The front edge of the stage.
  hline(v, 0, 319, 154, 3);
  fillRect(v, 0, 155, 320, 5, 2);
  for (int x = 4; x < 320; x += 12) fillRect(v, x, 156, 3, 2, 3);
  hline(v, 0, 319, 159, 0);
}

void lights(Bitmap& v) {
  hline(v, 84, 235, 6, 3);
  hline(v, 84, 235, 7, 1);
  spotlight(v, 96, 8, false);
  spotlight(v, 224, 8, true);
}

void easel(Bitmap& v) {
  // Mast above the board, with a clamp holding it.
  fillRect(v, 155, 20, 6, 14, 0);
  fillRect(v, 156, 20, 4, 14, 3);
  vline(v, 159, 20, 33, 2);
  fillRect(v, 150, 28, 16, 4, 0);
  fillRect(v, 151, 29, 14, 2, 1);
  // The frame: top, right and bottom; the person at the easel stands in front of its left edge.
  fillRect(v, 116, 32, 88, 4, 0);
  hline(v, 116, 203, 33, 3);
  hline(v, 116, 203, 34, 2);
  fillRect(v, 200, 32, 4, 52, 0);
  vline(v, 201, 33, 82, 3);
  vline(v, 202, 33, 82, 2);
  fillRect(v, 116, 80, 88, 4, 0);
  hline(v, 116, 202, 81, 2);
  hline(v, 116, 202, 82, 3);
  fillRect(v, boardLeft, boardTop, boardRight - boardLeft + 1, boardBottom - boardTop + 1, 3);
  // The marker tray under the board, with two markers.
  fillRect(v, 116, 84, 98, 4, 0);
  hline(v, 116, 212, 85, 3);
  hline(v, 116, 212, 86, 1);
  fillRect(v, 176, 82, 8, 3, 2);
  fillRect(v, 188, 82, 8, 3, 1);
  // Legs: one straight down between the two waiting members, two splayed out to the sides.
  fillRect(v, 160, 88, 6, 66, 0);
  fillRect(v, 161, 88, 4, 66, 3);
  vline(v, 164, 88, 153, 2);
  thickLine(v, 117, 88, 111, 152, 3, 0);
  thickLine(v, 118, 88, 112, 152, 2, 3);
  thickLine(v, 207, 88, 213, 152, 3, 0);
  thickLine(v, 208, 88, 214, 152, 2, 3);
  hline(v, 204, 210, 83, 0);
}

// A sofa for the drawing team's empty seat, its top-left corner at (x, y), 56 x 70.
void couch(Bitmap& v, int x, int y, std::uint8_t cover) {
  const std::uint8_t trim = 3;
  // Back cushions.
  fillRoundRect(v, x + 2, y + 14, 52, 32, 5, 0);
  fillRoundRect(v, x + 3, y + 15, 50, 30, 5, cover);
  vline(v, x + 28, y + 18, y + 44, 0);
  hline(v, x + 8, x + 22, y + 18, trim);
  hline(v, x + 34, x + 48, y + 18, trim);
  // Seat.
  fillRect(v, x + 2, y + 44, 52, 12, 0);
  fillRect(v, x + 3, y + 45, 50, 10, cover);
  hline(v, x + 3, x + 52, y + 45, trim);
  vline(v, x + 28, y + 46, y + 54, 0);
  // Arms.
  for (int ax : {x, x + 46}) {
    fillRoundRect(v, ax, y + 30, 10, 30, 3, 0);
    fillRoundRect(v, ax + 1, y + 31, 8, 28, 3, cover);
    hline(v, ax + 2, ax + 7, y + 32, trim);
  }
  // Base and legs.
  fillRect(v, x + 1, y + 58, 54, 5, 0);
  fillRect(v, x + 2, y + 59, 52, 3, 2);
  for (int lx : {x + 4, x + 48})
    fillRect(v, lx, y + 63, 4, 6, 0), fillRect(v, lx + 1, y + 63, 2, 6, 3);
}

Bitmap view() {
  Bitmap v(320, 160);
  backdrop(v);
  lights(v);
  easel(v);
  return v;
}

Bitmap cutCouch(const Bitmap& from, int x) {
  Bitmap c(56, 70);
  for (int y = 0; y < 70; ++y)
    for (int xx = 0; xx < 56; ++xx) c.set(xx, y, from.at(x + xx, 66 + y));
  return c;
}

}  // namespace

Bitmap drawDrawingView() {
  return view();
}

std::vector<Bitmap> drawCouches() {
  Bitmap left = view(), right = view();
  couch(left, 32, 66, 1);
  couch(right, 236, 66, 2);
  return {cutCouch(left, 32), cutCouch(right, 236)};
}

}  // namespace art
