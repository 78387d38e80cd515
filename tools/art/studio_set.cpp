// The studio set: a back wall with a dark stage opening where the team stands, the teams'
// podium, and the props that change with the team (the show's sign, lights, tower, camera).
// Everything is drawn on whole screens at the places where the game puts the pieces, then cut
// into records, so that the pieces join up exactly when the game lays them over each other.

#include "tools/art/studio_set.h"

#include "tools/art/canvas.h"
#include "tools/art/pictures.h"
#include "tools/art/studio_props.h"

namespace art {

namespace {

struct Piece {
  int row, column, rows, widthBytes;
};

// Where the game puts each record (record 4 is not placed; it is cut from the floor).
constexpr Piece pieces[13] = {
    {4, 0, 8, 80},    {118, 0, 2, 80},  {102, 17, 38, 47}, {146, 25, 12, 32}, {120, 0, 18, 26},
    {18, 26, 50, 30}, {60, 59, 18, 11}, {64, 70, 68, 10},  {84, 2, 48, 14},   {26, 2, 34, 14},
    {32, 62, 26, 13}, {74, 65, 60, 13}, {34, 33, 30, 15}};

// The stage opening behind the people (x 88 to 231) stays black; pillars frame it.
constexpr int openingLeft = 88, openingRight = 231;

Bitmap cut(const Bitmap& screen, const Piece& p) {
  Bitmap r(p.widthBytes * 4, p.rows);
  for (int y = 0; y < p.rows; ++y)
    for (int x = 0; x < r.width; ++x) r.set(x, y, screen.at(p.column * 4 + x, p.row + y));
  return r;
}

// One 8-row course of the back wall (record 0) and one 2-row stripe of floor (record 1).
Bitmap wallTile() {
  Bitmap t(320, 8);
  sideWall(t, 0, openingLeft - 17, 0, 7);
  sideWall(t, openingRight + 17, 319, 0, 7);
  pillar(t, openingLeft - 16, 0, 7);
  pillar(t, openingRight + 1, 0, 7);
  return t;
}

Bitmap floorTile() {
  Bitmap t(320, 2);
  carpet(t, 0, openingLeft - 17, 0, 1);
  carpet(t, openingRight + 17, 319, 0, 1);
  // The pillars' plinths run down to the front edge.
  for (int y = 0; y < 2; ++y) {
    hline(t, openingLeft - 16, openingLeft - 1, y, 0);
    hline(t, openingLeft - 15, openingLeft - 2, y, 1);
    hline(t, openingRight + 1, openingRight + 16, y, 0);
    hline(t, openingRight + 2, openingRight + 15, y, 1);
  }
  return t;
}

// The screen as the game lays the shared pieces: walls, floor, the four lines.
Bitmap baseScreen(const Bitmap& wall, const Bitmap& floor) {
  Bitmap s(320, 200);
  for (int i = 0; i < 15; ++i) s.paste(wall, 0, 4 + 8 * i);
  for (int i = 0; i < 20; ++i) s.paste(floor, 0, 118 + 2 * i);
  hline(s, 0, 319, 1, 3);
  hline(s, 0, 319, 4, 2);
  hline(s, 0, 319, 117, 0);
  hline(s, 0, 319, 158, 3);
  return s;
}

// The podium: low desk ends at both sides and posts between the three places, a rail on top.
void podium(Bitmap& s) {
  const int top = 102, bottom = 139;
  // The rail shows only between the people, who stand in front of it.
  const int gaps[][2] = {{68, 87}, {128, 139}, {180, 191}, {232, 255}};
  for (const auto& g : gaps) {
    fillRect(s, g[0], top, g[1] - g[0] + 1, 4, 0);
    hline(s, g[0] + (g[0] == 68), g[1] - (g[1] == 255), top + 1, 3);
    hline(s, g[0] + (g[0] == 68), g[1] - (g[1] == 255), top + 2, 1);
  }
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 68 : 232;
    const int w = side == 0 ? 20 : 24;
    fillRect(s, x, top + 4, w, bottom - top - 3, 0);
    fillRect(s, x + 1, top + 5, w - 2, bottom - top - 6, 2);
    mixRect(s, x + 3, top + 8, w - 6, 4, 2, 3, Mix::Checker);
    fillRect(s, x + 3, top + 16, w - 6, 2, 3);
    for (int y = top + 22; y < bottom - 3; y += 5) hline(s, x + 4, x + w - 5, y, 1);
  }
  for (int x : {128, 180}) {
    fillRect(s, x, top + 4, 12, bottom - top - 3, 0);
    fillRect(s, x + 2, top + 4, 8, bottom - top - 4, 3);
    fillRect(s, x + 7, top + 4, 3, bottom - top - 4, 2);
    fillEllipse(s, x + 5, top + 12, 3, 3, 1);
    fillEllipse(s, x + 5, top + 24, 3, 3, 1);
  }
}

// The front of the riser the team stands on.
void riser(Bitmap& s) {
  const int x0 = 100, x1 = 227, top = 146;
  hline(s, x0, x1, top, 3);
  fillRect(s, x0, top + 1, x1 - x0 + 1, 9, 2);
  for (int x = x0 + 4; x < x1; x += 8) {
    s.set(x, top + 4, 3);
    s.set(x + 1, top + 4, 3);
    s.set(x, top + 5, 1);
    s.set(x + 1, top + 5, 1);
  }
  hline(s, x0, x1, top + 10, 0);
  hline(s, x0, x1, top + 11, 0);
}

// The show's big sign over team 0: a marquee with bulbs around its border.
void marquee(Bitmap& s, const FontBytes& font) {
  const int x = 106, y = 20, w = 116, h = 44;
  fillRoundRect(s, x - 1, y - 1, w + 2, h + 2, 4, 0);
  fillRoundRect(s, x, y, w, h, 4, 2);
  fillRoundRect(s, x + 5, y + 5, w - 10, h - 10, 2, 0);
  for (int i = 0; i * 8 < w - 8; ++i) {
    const std::uint8_t c = (i & 1) ? 1 : 3;
    fillRect(s, x + 6 + i * 8, y + 1, 3, 2, c);
    fillRect(s, x + 6 + i * 8, y + h - 3, 3, 2, c);
  }
  for (int j = 0; j * 8 < h - 12; ++j) {
    const std::uint8_t c = (j & 1) ? 3 : 1;
    fillRect(s, x + 1, y + 8 + j * 8, 2, 3, c);
    fillRect(s, x + w - 3, y + 8 + j * 8, 2, 3, c);
  }
  const Bitmap title = lettering(font, "SCRIBBLOT!", 1, 2, 3);
  const Bitmap shade = lettering(font, "SCRIBBLOT!", 1, 2, 2);
  const int tx = x + (w - title.width) / 2, ty = y + 10;
  for (int yy = 0; yy < shade.height; ++yy)
    for (int xx = 0; xx < shade.width; ++xx)
      if (shade.at(xx, yy)) s.set(tx + xx + 1, ty + yy + 1, 2);
  for (int yy = 0; yy < title.height; ++yy)
    for (int xx = 0; xx < title.width; ++xx)
      if (title.at(xx, yy)) s.set(tx + xx, ty + yy, 3);
  // A chaser of small bulbs under the name.
  for (int i = 0; i < 13; ++i) fillRect(s, x + 10 + i * 8, y + 32, 2, 2, i % 2 ? 1 : 3);
}

// The "ON AIR" style lamp beside the stage: a lit box that reads LIVE.
void liveLamp(Bitmap& s, const FontBytes& font) {
  const int x = 244, y = 61, w = 36, h = 15;
  fillRoundRect(s, x, y, w, h, 2, 0);
  fillRoundRect(s, x + 1, y + 1, w - 2, h - 2, 2, 2);
  const Bitmap text = lettering(font, "LIVE", 1, 1, 3, -1);
  for (int yy = 0; yy < text.height; ++yy)
    for (int xx = 0; xx < text.width; ++xx)
      if (text.at(xx, yy)) s.set(x + (w - text.width) / 2 + xx, y + 4 + yy, 3);
}

// A follow spot on a stand at the right edge, aimed at the stage.
void followSpot(Bitmap& s) {
  const int x = 284;
  fillRoundRect(s, x + 4, 68, 30, 16, 3, 0);
  fillRoundRect(s, x + 5, 69, 28, 14, 3, 3);
  mixRect(s, x + 10, 71, 20, 10, 3, 1, Mix::Columns);
  fillEllipse(s, x + 5, 75, 4, 7, 0);
  fillEllipse(s, x + 5, 75, 3, 6, 1);
  fillEllipse(s, x + 4, 74, 1, 2, 3);
  fillRect(s, x + 18, 84, 4, 36, 0);
  vline(s, x + 19, 84, 119, 3);
  vline(s, x + 20, 84, 119, 2);
  thickLine(s, x + 19, 118, x + 6, 130, 2, 3);
  thickLine(s, x + 20, 118, x + 33, 130, 2, 3);
  vline(s, x + 19, 118, 130, 3);
}

// A loudspeaker cabinet on a stand at the right edge.
void speaker(Bitmap& s) {
  const int x = 264, y = 76, w = 40, h = 40;
  fillRect(s, x, y, w, h, 0);
  frameRect(s, x, y, w, h, 3);
  frameRect(s, x + 2, y + 2, w - 4, h - 4, 1);
  ellipseRing(s, x + 20, y + 12, 7, 6, 2, 3);
  fillEllipse(s, x + 20, y + 12, 2, 2, 2);
  ellipseRing(s, x + 20, y + 29, 10, 8, 2, 3);
  ellipseRing(s, x + 20, y + 29, 5, 4, 1, 1);
  fillEllipse(s, x + 20, y + 29, 2, 2, 2);
  fillRect(s, x + 17, y + h, 6, 12, 0);
  fillRect(s, x + 18, y + h, 4, 12, 3);
  fillRect(s, x + 6, y + h + 12, 28, 4, 0);
  fillRect(s, x + 7, y + h + 13, 26, 2, 2);
}

// A pipe across the wall from which the lights hang.
void lightBar(Bitmap& s, int x0, int x1, int y) {
  hline(s, x0, x1, y - 1, 0);
  hline(s, x0, x1, y, 3);
  hline(s, x0, x1, y + 1, 2);
  hline(s, x0, x1, y + 2, 0);
}

// Team 1's badge over the stage: a round emblem with a pencil.
void badge(Bitmap& s) {
  const int cx = 161, cy = 48;
  fillEllipse(s, cx, cy, 17, 14, 0);
  fillEllipse(s, cx, cy, 16, 13, 3);
  fillEllipse(s, cx, cy, 13, 11, 2);
  const int pencil[] = {cx - 9, cy + 6, cx + 5, cy - 8, cx + 9, cy - 4, cx - 5, cy + 10};
  fillPolygon(s, pencil, 4, 1);
  line(s, cx - 9, cy + 6, cx + 5, cy - 8, 3);
  const int tip[] = {cx - 9, cy + 6, cx - 5, cy + 10, cx - 11, cy + 12};
  fillPolygon(s, tip, 3, 3);
  s.set(cx - 11, cy + 11, 0);
  s.set(cx - 10, cy + 11, 0);
  fillRect(s, cx + 4, cy - 8, 4, 3, 3);
  // Bulbs on either side.
  for (int i = 0; i < 3; ++i) {
    fillRect(s, cx - 27, cy - 10 + i * 8, 3, 3, i % 2 ? 1 : 3);
    fillRect(s, cx + 25, cy - 10 + i * 8, 3, 3, i % 2 ? 1 : 3);
  }
}

}  // namespace

std::vector<Bitmap> drawStudioSet(const FontBytes& font) {
  const Bitmap wall = wallTile(), floor = floorTile();
  Bitmap shared = baseScreen(wall, floor);
  podium(shared);
  riser(shared);
  camera(shared, 8, 84);

  Bitmap team0 = shared;
  marquee(team0, font);
  liveLamp(team0, font);
  followSpot(team0);

  Bitmap team1 = shared;
  lightBar(team1, 8, 63, 27);
  spotlight(team1, 22, 30, false);
  spotlight(team1, 50, 30, false);
  lightBar(team1, 262, 299, 33);
  spotlight(team1, 282, 36, true);
  speaker(team1);
  badge(team1);

  std::vector<Bitmap> records;
  records.push_back(wall);
  records.push_back(floor);
  for (int i = 2; i < 13; ++i) {
    const Bitmap& from = (i >= 5 && i <= 7) ? team0 : (i >= 9 ? team1 : shared);
    records.push_back(cut(from, pieces[i]));
  }
  return records;
}

}  // namespace art
