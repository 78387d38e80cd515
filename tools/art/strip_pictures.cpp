// The champion banner and the score boxes.

#include "tools/art/strip_pictures.h"

#include "tools/art/canvas.h"
#include "tools/art/pictures.h"

namespace art {

namespace {

void star(Bitmap& b, int cx, int cy, std::uint8_t colour) {
  // Five points, wider than tall for the 4:3 screen.
  const int p[] = {cx, cy - 7, cx + 2, cy - 2, cx + 8, cy - 2, cx + 4, cy + 1, cx + 5, cy + 7,
                   cx, cy + 4, cx - 5, cy + 7, cx - 4, cy + 1, cx - 8, cy - 2, cx - 2, cy - 2};
  fillPolygon(b, p, 10, colour);
}

}  // namespace

Bitmap drawChampionBanner(const FontBytes& font) {
  Bitmap b(264, 48, 2);
  fillRoundRect(b, 2, 2, 260, 44, 6, 0);
  fillRoundRect(b, 4, 4, 256, 40, 5, 3);
  fillRoundRect(b, 6, 6, 252, 36, 4, 0);
  fillRoundRect(b, 8, 8, 248, 32, 3, 1);
  fillRoundRect(b, 9, 9, 246, 30, 3, 0);
  // The word on a grid of 3 x 4 pixel cells: white lit from above, cyan below, a magenta shadow.
  const Bitmap grid = proportionalLettering(font, "CHAMPIONS");
  const int x = (264 - grid.width * 3) / 2, y = (48 - grid.height * 4) / 2;
  Bitmap word(264, 48);
  for (int gy = 0; gy < grid.height; ++gy)
    for (int gx = 0; gx < grid.width; ++gx)
      if (grid.at(gx, gy)) fillRect(word, x + gx * 3, y + gy * 4, 3, 4, 3);
  for (int yy = 0; yy < 46; ++yy)
    for (int xx = 0; xx < 262; ++xx)
      if (word.at(xx, yy) && !word.at(xx + 2, yy + 2)) b.set(xx + 2, yy + 2, 2);
  for (int yy = 0; yy < 48; ++yy)
    for (int xx = 0; xx < 264; ++xx)
      if (word.at(xx, yy)) b.set(xx, yy, yy < 24 ? 3 : 1);
  star(b, 18, 24, 2);
  star(b, 246, 24, 2);
  return b;
}

std::vector<Bitmap> drawScoreBoxes() {
  std::vector<Bitmap> boxes;
  for (int team = 0; team < 2; ++team) {
    Bitmap b(48, 32);
    fillRoundRect(b, 0, 0, 48, 32, 4, 3);
    fillRoundRect(b, 2, 2, 44, 28, 3, 1);
    fillRoundRect(b, 3, 3, 42, 26, 3, 0);
    fillRoundRect(b, 4, 4, 40, 24, 2, 2);
    // Bulbs above and below the amount (rows 12 to 19 of the box).
    for (int x = 7; x < 42; x += 6) {
      fillRect(b, x, 6, 2, 2, team == 0 ? 1 : 3);
      fillRect(b, x, 24, 2, 2, team == 0 ? 1 : 3);
    }
    boxes.push_back(b);
  }
  return boxes;
}

}  // namespace art
