#include "tools/art/studio_props.h"

#include "tools/art/canvas.h"

namespace art {

void sideWall(Bitmap& b, int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y) {
    const int row = (y - y0) & 7;
    for (int x = x0; x <= x1; ++x) {
      const int col = (x - x0) % 24;
      std::uint8_t c = ((x + y) & 1) ? 1 : 0;  // dim cyan panel
      if (row == 7) c = 0;                     // the join between two panel courses
      if (col == 0 || col == 23) c = 0;
      if (col == 1) c = 3;  // the lit edge of a panel
      b.set(x, y, c);
    }
  }
}

void pillar(Bitmap& b, int x, int y0, int y1) {
  for (int y = y0; y <= y1; ++y) {
    b.set(x, y, 0);
    hline(b, x + 1, x + 2, y, 2);
    hline(b, x + 3, x + 8, y, 3);
    for (int xx = x + 9; xx <= x + 12; ++xx) b.set(xx, y, ((xx + y) & 1) ? 2 : 3);
    hline(b, x + 13, x + 14, y, 2);
    b.set(x + 15, y, 0);
  }
}

void carpet(Bitmap& b, int x0, int x1, int y0, int y1) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) b.set(x, y, (x & 3) == 3 ? 0 : 2);
}

void spotlight(Bitmap& b, int x, int y, bool facingLeft) {
  // A clamp on its bar, the yoke, and the can: a cylinder built from discs along its axis,
  // pointing down towards the stage, with its lens glowing at the front.
  fillRect(b, x - 2, y, 5, 3, 0);
  fillRect(b, x - 1, y, 3, 2, 3);
  vline(b, x, y + 3, y + 5, 3);
  const int d = facingLeft ? -1 : 1;
  const int cx = x - 2 * d, cy = y + 10;
  for (int t = 0; t <= 8; ++t) fillEllipse(b, cx + d * t * 5 / 8, cy + t * 6 / 8, 6, 5, 0);
  for (int t = 0; t <= 8; ++t) fillEllipse(b, cx + d * t * 5 / 8, cy + t * 6 / 8, 5, 4, 1);
  for (int t = 0; t <= 8; ++t)
    hline(b, cx - 3 + d * t * 5 / 8, cx + d * t * 5 / 8, cy - 3 + t * 6 / 8, 3);
  const int lx = cx + d * 5, ly = cy + 6;
  fillEllipse(b, lx, ly, 5, 4, 3);
  fillEllipse(b, lx, ly, 3, 2, 1);
  b.set(lx + d, ly - 1, 3);
  // The yoke's arms reach the can's sides.
  vline(b, x - 6, y + 5, y + 11, 3);
  vline(b, x + 6, y + 5, y + 11, 3);
  hline(b, x - 6, x + 6, y + 5, 3);
}

void camera(Bitmap& b, int x, int y) {
  // Body: a white box lit from above, shaded cyan below, with the station's magenta stripe.
  fillRect(b, x + 4, y + 8, 34, 22, 0);
  fillRect(b, x + 5, y + 9, 32, 20, 3);
  mixRect(b, x + 5, y + 20, 32, 9, 3, 1, Mix::Checker);
  fillRect(b, x + 8, y + 13, 22, 3, 2);
  // Viewfinder on top at the back, with the red-lit tally lamp in front of it.
  fillRect(b, x + 4, y + 1, 16, 8, 0);
  fillRect(b, x + 5, y + 2, 14, 6, 1);
  fillRect(b, x + 7, y + 3, 9, 4, 0);
  fillRect(b, x + 26, y + 4, 5, 5, 0);
  fillRect(b, x + 27, y + 5, 3, 3, 2);
  // The lens: a barrel widening into its hood, the glass glinting towards the stage.
  fillRect(b, x + 37, y + 12, 8, 14, 0);
  fillRect(b, x + 38, y + 13, 7, 12, 1);
  vline(b, x + 41, y + 13, y + 24, 0);
  const int hood[] = {x + 44, y + 10, x + 55, y + 6, x + 55, y + 32, x + 44, y + 28};
  fillPolygon(b, hood, 4, 0);
  line(b, x + 44, y + 10, x + 55, y + 6, 3);
  fillRect(b, x + 52, y + 9, 3, 21, 1);
  vline(b, x + 55, y + 6, y + 32, 3);
  vline(b, x + 53, y + 11, y + 15, 3);
  // Pan bar to the back, pedestal with its steering bar, wheeled base.
  thickLine(b, x + 4, y + 24, x - 4, y + 32, 2, 3);
  fillRect(b, x + 17, y + 30, 10, 12, 0);
  fillRect(b, x + 19, y + 30, 6, 12, 3);
  vline(b, x + 23, y + 30, y + 41, 1);
  fillRect(b, x + 12, y + 34, 20, 3, 0);
  hline(b, x + 13, x + 30, y + 35, 3);
  fillRect(b, x + 4, y + 41, 38, 4, 0);
  fillRect(b, x + 5, y + 42, 36, 2, 2);
  for (int wx : {x + 6, x + 22, x + 38}) {
    fillEllipse(b, wx, y + 45, 2, 2, 0);
    fillEllipse(b, wx, y + 45, 1, 1, 3);
  }
}

void truss(Bitmap& b) {
  for (int x = 0; x < b.width; ++x) {
    b.set(x, 0, 0);
    b.set(x, 1, 3);
    b.set(x, 2, (x % 8 == 0 || x % 8 == 7) ? 3 : 0);
    b.set(x, 3, (x & 1) ? 1 : 0);
  }
}

}  // namespace art
