// The two full-screen pictures: the title and the sketch pad.

#include "tools/art/title_pictures.h"

#include "tools/art/canvas.h"
#include "tools/art/pictures.h"
#include "tools/art/studio_props.h"

namespace art {

namespace {

// A pencil with its lead at (tx, ty), lying up and to the right: two pixels across for every
// pixel up, `length` pixels up from the lead to the end of the eraser.
void pencil(Bitmap& b, int tx, int ty, int length) {
  auto quad = [&](int a0, int a1, int halfWidth, std::uint8_t colour) {
    // Distances a0..a1 along the pencil from the tip.
    const int p[] = {tx + a0 * 2 - halfWidth, ty - a0 - halfWidth * 2, tx + a1 * 2 - halfWidth,
                     ty - a1 - halfWidth * 2, tx + a1 * 2 + halfWidth, ty - a1 + halfWidth * 2,
                     tx + a0 * 2 + halfWidth, ty - a0 + halfWidth * 2};
    fillPolygon(b, p, 4, colour);
  };
  quad(12, length, 6, 0);
  quad(13, length - 1, 5, 2);
  quad(13, length - 1, 1, 1);
  quad(length - 12, length - 1, 5, 3);
  quad(length - 10, length - 1, 5, 1);
  quad(length - 13, length - 12, 5, 0);
  // The sharpened wood and the lead.
  const int cone[] = {tx, ty, tx + 26 - 6, ty - 13 - 12, tx + 26 + 6, ty - 13 + 12};
  fillPolygon(b, cone, 3, 0);
  const int wood[] = {tx + 2, ty - 1, tx + 25 - 5, ty - 12 - 10, tx + 25 + 5, ty - 12 + 10};
  fillPolygon(b, wood, 3, 3);
  const int lead[] = {tx, ty, tx + 9 - 2, ty - 4 - 5, tx + 9 + 2, ty - 4 + 5};
  fillPolygon(b, lead, 3, 0);
}

// A sketch pad pw wide with its top-left corner at (px, py): its shadow, its spiral binding and a
// doodle of a smiling sun near its left edge.
void padWithSun(Bitmap& s, int px, int py, int pw) {
  const int ph = 84;
  fillRect(s, px + 4, py + 4, pw, ph, 2);
  fillRect(s, px, py, pw, ph, 3);
  fillRect(s, px, py, pw, 8, 1);
  // Spiral wires on a 16-pixel pitch, each in whole bytes: a white loop into a punched hole.
  for (int x = px + 8; x < px + pw - 8; x += 16) {
    fillRect(s, x, py - 6, 4, 9, 3);
    fillRect(s, x, py + 3, 4, 3, 0);
  }
  // A doodle of a smiling sun.
  ellipseRing(s, px + 60, py + 44, 22, 18, 2, 0);
  fillRect(s, px + 50, py + 36, 3, 5, 0);
  fillRect(s, px + 67, py + 36, 3, 5, 0);
  for (int x = -10; x <= 10; ++x) {
    const int y = (100 - x * x) / 16;  // lowest in the middle: a smile
    fillRect(s, px + 60 + x, py + 48 + y, 2, 2, 0);
  }
  for (int k = 0; k < 8; ++k) {
    static const int ray[8][4] = {{0, -22, 0, -30},   {27, 0, 36, 0},      {0, 22, 0, 30},
                                  {-27, 0, -36, 0},   {19, -15, 26, -21},  {19, 15, 26, 21},
                                  {-19, 15, -26, 21}, {-19, -15, -26, -21}};
    thickLine(s, px + 60 + ray[k][0], py + 44 + ray[k][1], px + 60 + ray[k][2], py + 44 + ray[k][3],
              2, 0);
  }
}

}  // namespace

Bitmap drawLogo(const FontBytes& font) {
  Bitmap s(320, 200);
  // Sparkles in the dark.
  const int stars[][2] = {{14, 8},   {70, 6},   {160, 5},  {250, 7},   {306, 8},  {10, 92},
                          {22, 150}, {290, 92}, {18, 186}, {300, 184}, {160, 194}};
  for (const auto& st : stars) {
    hline(s, st[0] - 3, st[0] + 3, st[1], 1);
    vline(s, st[0], st[1] - 2, st[1] + 2, 1);
    s.set(st[0], st[1], 3);
  }

  // The name: big white capitals whose strokes fall on byte boundaries (so the picture packs
  // small), standing out of the dark with a deep magenta side and a cyan rim.
  const Bitmap grid = proportionalLettering(font, "SCRIBBLOT!");
  const int nx = (320 - grid.width * 4) / 8 * 4, ny = 16;
  Bitmap mask(320, 200);
  for (int gy = 0; gy < grid.height; ++gy)
    for (int gx = 0; gx < grid.width; ++gx)
      if (grid.at(gx, gy)) fillRect(mask, nx + gx * 4, ny + gy * 6, 4, 6, 3);
  Bitmap layers(320, 200);
  // The side falls four pixels right (one byte, so it packs small) and up to six rows down.
  for (int y = 0; y < 194; ++y)
    for (int x = 0; x < 316; ++x)
      if (mask.at(x, y))
        for (int d = 1; d <= 6; ++d) layers.set(x + (d > 2 ? 4 : 0), y + d, 2);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (mask.at(x, y)) layers.set(x, y, 3);
  // A cyan rim above and below; rims at the sides would split bytes and cost too much room.
  for (int y = 1; y < 199; ++y)
    for (int x = 0; x < 320; ++x)
      if (layers.at(x, y) == 0 && (layers.at(x, y - 1) > 1 || layers.at(x, y + 1) > 1))
        s.set(x, y, 1);
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x)
      if (layers.at(x, y)) s.set(x, y, layers.at(x, y));

  // The sketch pad, with its spiral binding, a doodle, and the pencil that drew it.
  const int px = 44, py = 98;
  padWithSun(s, px, py, 200);
  // A scribbled underline running to the pencil.
  int lx = px + 104, ly = py + 62;
  for (int i = 0; i < 6; ++i) {
    const int nxp = lx + 9, nyp = py + 62 + ((i & 1) ? -5 : 3);
    thickLine(s, lx, ly, nxp, nyp, 2, 0);
    lx = nxp, ly = nyp;
  }
  pencil(s, lx, ly, 64);
  return s;
}

Bitmap drawIcon() {
  Bitmap s(160, 112);
  const int px = 4, py = 16;
  padWithSun(s, px, py, 104);
  pencil(s, px + 64, py + 82, 38);
  return s;
}

Bitmap drawSketchPad() {
  Bitmap s(320, 200);
  // The studio around the easel: wall panels at the sides, the stage edge at the bottom.
  sideWall(s, 0, 27, 0, 147);
  sideWall(s, 292, 319, 0, 147);
  hline(s, 0, 319, 148, 3);
  carpet(s, 0, 319, 149, 157);
  hline(s, 0, 319, 158, 3);
  // The easel's legs, behind the board, standing on the stage.
  thickLine(s, 78, 130, 52, 154, 5, 0);
  thickLine(s, 79, 130, 53, 154, 3, 3);
  thickLine(s, 240, 130, 266, 154, 5, 0);
  thickLine(s, 239, 130, 265, 154, 3, 3);
  fillRect(s, 156, 130, 8, 26, 0);
  fillRect(s, 157, 130, 6, 25, 3);
  vline(s, 161, 130, 154, 1);
  // The board: a magenta frame with a white rim of light, a black rim, a white pad. The white
  // reaches x 283, where the longest partial answer's last cell ends, so that the answer's
  // white cells never cut into the rim; the rim lies outside it, at x 284 and 285.
  fillRect(s, 30, 0, 262, 140, 0);
  fillRect(s, 31, 1, 260, 138, 2);
  hline(s, 32, 289, 2, 3);
  vline(s, 32, 2, 137, 3);
  fillRect(s, 36, 5, 250, 130, 0);
  fillRect(s, 38, 6, 246, 128, 3);
  // The clamp at the top and the ledge with markers.
  fillRect(s, 148, 0, 24, 5, 0);
  fillRect(s, 149, 0, 22, 4, 1);
  fillRect(s, 26, 136, 268, 8, 0);
  fillRect(s, 27, 137, 266, 6, 1);
  hline(s, 27, 292, 137, 3);
  const int markers[][2] = {{60, 2}, {76, 0}, {236, 2}};
  for (const auto& m : markers) {
    fillRect(s, m[0], 133, 14, 4, 0);
    fillRect(s, m[0] + 1, 134, 9, 2, std::uint8_t(m[1] == 0 ? 3 : m[1]));
    fillRect(s, m[0] + 10, 134, 3, 2, 0);
  }
  return s;
}

}  // namespace art
