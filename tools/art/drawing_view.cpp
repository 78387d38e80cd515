// The drawing view: a closer look at the studio with the easel in the middle, a chair at each
// side, and the lights above. The places where the game puts people stay black: the figure at
// the easel (x 80 to 115, rows 32 to 107), the two waiting members (rows 100 to 149, x 120 to
// 159 and 168 to 207) and the seated contestants (rows 86 to 153, x 16 to 75 and 248 to 307).

#include "tools/art/drawing_view.h"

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
  // The mast rises above the board.
  fillRect(v, 155, 14, 6, 20, 0);
  fillRect(v, 156, 14, 4, 20, 3);
  vline(v, 159, 14, 33, 2);
  fillRect(v, 154, 12, 8, 3, 0);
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
  // The clamp that holds the board's top edge to the mast (above the drawing's place).
  fillRect(v, 150, 29, 16, 7, 0);
  fillRect(v, 151, 30, 14, 5, 1);
  hline(v, 152, 163, 31, 3);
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

// The drawing team's empty swivel chair, in the style of the chairs the seated contestants sit
// on: a tall cyan back on the side away from the easel, a cushion, a white column and foot.
// Its top-left corner is at (x, y); it fills 56 x 70.
void emptyChair(Bitmap& v, int x, int y, bool backOnLeft) {
  Bitmap c(56, 70, 2);  // magenta stands for "not the chair": the chair has none
  // The back.
  fillRoundRect(c, 6, 10, 12, 40, 2, 0);
  fillRoundRect(c, 7, 11, 10, 38, 2, 1);
  vline(c, 9, 13, 46, 3);
  // The seat cushion, seen a little from above.
  fillRoundRect(c, 6, 44, 42, 10, 3, 0);
  fillRoundRect(c, 7, 45, 40, 8, 3, 1);
  hline(c, 10, 44, 46, 3);
  hline(c, 8, 46, 52, 0);
  // Column and foot.
  fillRect(c, 24, 54, 6, 12, 0);
  fillRect(c, 25, 54, 4, 12, 3);
  fillRect(c, 12, 64, 30, 5, 0);
  fillRect(c, 13, 65, 28, 3, 3);
  if (!backOnLeft) c = mirrored(c);
  for (int yy = 0; yy < c.height; ++yy)
    for (int xx = 0; xx < c.width; ++xx)
      if (c.at(xx, yy) != 2) v.set(x + xx, y + yy, c.at(xx, yy));
}

// The riser the person at the easel stands on, as wide as that person's picture (x 80 to 115)
// and down to the stage floor. Its top starts at row 106, just under the feet of the two
// partners who stand two rows higher (their pictures end at row 105); everyone else's picture
// ends at row 107 and covers the top two rows of it, so their feet rest on it at row 108.
void step(Bitmap& v) {
  fillRect(v, 80, 106, 36, 48, 0);
  fillRect(v, 80, 106, 36, 4, 2);  // magenta, so that white shoes show on it
  fillRect(v, 80, 110, 36, 4, 3);
  hline(v, 80, 115, 114, 0);
  mixRect(v, 81, 115, 34, 38, 1, 0, Mix::Checker);
  frameRect(v, 80, 114, 36, 40, 3);
  for (int y = 121; y < 150; y += 10) fillRect(v, 96, y, 4, 3, 2);
}

Bitmap view() {
  Bitmap v(320, 160);
  backdrop(v);
  lights(v);
  easel(v);
  step(v);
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
  emptyChair(left, 32, 66, true);
  emptyChair(right, 236, 66, false);
  return {cutCouch(left, 32), cutCouch(right, 236)};
}

}  // namespace art
