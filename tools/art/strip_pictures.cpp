// The champion banner and the score boxes.

#include "tools/art/canvas.h"
#include "tools/art/pictures.h"

namespace art {

namespace {

void star(Bitmap& b, int cx, int cy, std::uint8_t colour) {
  // Five points, wider than tall for the 4:3 screen.
  const int p[] = {cx, cy - 9, cx + 3, cy - 3, cx + 11, cy - 3, cx + 5,  cy + 2, cx + 7, cy + 9,
                   cx, cy + 5, cx - 7, cy + 9, cx - 5,  cy + 2, cx - 11, cy - 3, cx - 3, cy - 3};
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
  const Bitmap word = lettering(font, "CHAMPIONS", 3, 3, 3);
  const int x = (264 - word.width) / 2, y = (48 - word.height) / 2;
  for (int yy = 0; yy < word.height; ++yy)
    for (int xx = 0; xx < word.width; ++xx)
      if (word.at(xx, yy)) {
        b.set(x + xx + 2, y + yy + 2, 2);
      }
  for (int yy = 0; yy < word.height; ++yy)
    for (int xx = 0; xx < word.width; ++xx)
      if (word.at(xx, yy)) b.set(x + xx, y + yy, yy < word.height / 2 ? 3 : 1);
  star(b, 18, 24, 2);
  star(b, 245, 24, 2);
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
