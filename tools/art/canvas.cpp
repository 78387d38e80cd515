/*
 * Turns shapes into single pixels of a Bitmap, with every pixel written through Bitmap::set.
 * Rectangles, frames, cut corners and lines are built from fillRect, hline and vline, while
 * ellipses and polygons test pixel centres, half a pixel in from the integer coordinates. Later
 * calls paint over earlier ones, so a drawing is layered from back to front. The last two
 * functions work on a finished bitmap: one edges its shapes in place, the other returns a flipped
 * copy.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace art {

void fillRect(Bitmap& b, int x, int y, int w, int h, std::uint8_t colour) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) b.set(xx, yy, colour);
}

void frameRect(Bitmap& b, int x, int y, int w, int h, std::uint8_t colour) {
  hline(b, x, x + w - 1, y, colour);
  hline(b, x, x + w - 1, y + h - 1, colour);
  vline(b, x, y, y + h - 1, colour);
  vline(b, x + w - 1, y, y + h - 1, colour);
}

void mixRect(Bitmap& b, int x, int y, int w, int h, std::uint8_t first, std::uint8_t second,
             Mix mix) {
  for (int yy = y; yy < y + h; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      // The pattern follows bitmap coordinates, not the rectangle's corner, so mixed rectangles
      // that touch join without a seam.
      const bool useSecond = mix == Mix::Checker ? ((xx + yy) & 1) != 0 : (xx & 1) != 0;
      b.set(xx, yy, useSecond ? second : first);
    }
}

// Both ends are drawn and may come in either order. An empty span therefore cannot be asked for:
// x1 = x0 - 1 is swapped and draws two pixels.
void hline(Bitmap& b, int x0, int x1, int y, std::uint8_t colour) {
  if (x0 > x1) std::swap(x0, x1);
  for (int x = x0; x <= x1; ++x) b.set(x, y, colour);
}

void vline(Bitmap& b, int x, int y0, int y1, std::uint8_t colour) {
  if (y0 > y1) std::swap(y0, y1);
  for (int y = y0; y <= y1; ++y) b.set(x, y, colour);
}

void line(Bitmap& b, int x0, int y0, int x1, int y1, std::uint8_t colour) {
  thickLine(b, x0, y0, x1, y1, 1, colour);
}

// Steps from point to point with whole-number error terms. The pen's top-left corner follows the
// line, so extra thickness grows to the right and downwards.
void thickLine(Bitmap& b, int x0, int y0, int x1, int y1, int size, std::uint8_t colour) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    fillRect(b, x0, y0, size, size, colour);
    if (x0 == x1 && y0 == y1) break;
    // Both tests use the error from before this step, so x and y can advance together. From (0,0)
    // to (3,1) the error starts at 2 and the points are (0,0), (1,0), (2,1) and (3,1).
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

namespace {

bool insideEllipse(int x, int y, double cx, double cy, double rx, double ry) {
  // An ellipse without a positive radius contains nothing, which also avoids dividing by zero.
  // ellipseRing relies on this: a ring as thick as its radius has no hole and comes out solid.
  if (rx <= 0 || ry <= 0) return false;
  const double nx = (x + 0.5 - cx) / rx, ny = (y + 0.5 - cy) / ry;
  return nx * nx + ny * ny <= 1.0;
}

}  // namespace

// The added halves put the centre in the middle of pixel (cx, cy), so a radius of 2 spans five
// pixels and a radius of 0 still draws one.
void fillEllipse(Bitmap& b, int cx, int cy, int rx, int ry, std::uint8_t colour) {
  for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
    for (int x = cx - rx - 1; x <= cx + rx + 1; ++x)
      if (insideEllipse(x, y, cx + 0.5, cy + 0.5, rx + 0.5, ry + 0.5)) b.set(x, y, colour);
}

void ellipseRing(Bitmap& b, int cx, int cy, int rx, int ry, int thickness, std::uint8_t colour) {
  for (int y = cy - ry - 1; y <= cy + ry + 1; ++y)
    for (int x = cx - rx - 1; x <= cx + rx + 1; ++x)
      if (insideEllipse(x, y, cx + 0.5, cy + 0.5, rx + 0.5, ry + 0.5) &&
          !insideEllipse(x, y, cx + 0.5, cy + 0.5, rx + 0.5 - thickness, ry + 0.5 - thickness))
        b.set(x, y, colour);
}

// Needs at least one point, given as x, y pairs; the last point is joined to the first.
void fillPolygon(Bitmap& b, const int* xy, int points, std::uint8_t colour) {
  int top = xy[1], bottom = xy[1];
  for (int i = 1; i < points; ++i)
    top = std::min(top, xy[2 * i + 1]), bottom = std::max(bottom, xy[2 * i + 1]);
  std::vector<double> crossings;
  for (int y = top; y <= bottom; ++y) {
    const double py = y + 0.5;
    crossings.clear();
    for (int i = 0; i < points; ++i) {
      const int j = (i + 1) % points;
      const double x0 = xy[2 * i], y0 = xy[2 * i + 1], x1 = xy[2 * j], y1 = xy[2 * j + 1];
      // Corners have whole coordinates and py ends in .5, so a scan line never meets a corner and
      // the crossings come in pairs. A level edge fails the test, which keeps y1 - y0 from being
      // zero in the division.
      if ((y0 <= py) != (y1 <= py)) crossings.push_back(x0 + (py - y0) * (x1 - x0) / (y1 - y0));
    }
    std::sort(crossings.begin(), crossings.end());
    // Each pair bounds a filled run. Crossings at 0 and 4 fill pixels 0 to 3, whose centres are
    // 0.5 to 3.5.
    for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
      for (int x = int(std::ceil(crossings[k] - 0.5)); x + 0.5 <= crossings[k + 1]; ++x)
        b.set(x, y, colour);
  }
}

void fillRoundRect(Bitmap& b, int x, int y, int w, int h, int cut, std::uint8_t colour) {
  for (int yy = 0; yy < h; ++yy) {
    const int fromEdge = std::min(yy, h - 1 - yy);
    // With a cut of 2 the outermost row is inset by 2 pixels at each end, the next by 1 and the
    // rest by 0.
    const int inset = std::max(0, cut - fromEdge);
    hline(b, x + inset, x + w - 1 - inset, y + yy, colour);
  }
}

void outline(Bitmap& b, std::uint8_t ground, std::uint8_t edge) {
  const Bitmap before = b;
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      if (before.at(x, y) != ground) continue;
      bool touches = false;
      for (int dy = -1; dy <= 1 && !touches; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= b.width || ny >= b.height) continue;
          const std::uint8_t c = before.at(nx, ny);
          // Diagonal neighbours count too. Pixels already in the edge colour do not, so the line
          // stays one pixel wide and a second run adds nothing.
          if (c != ground && c != edge) touches = true;
        }
      if (touches) b.set(x, y, edge);
    }
}

Bitmap mirrored(const Bitmap& src) {
  Bitmap out(src.width, src.height);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) out.set(src.width - 1 - x, y, src.at(x, y));
  return out;
}

}  // namespace art
