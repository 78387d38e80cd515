/*
 * Builds shapes as functions that tell whether a figure point is inside, and paints them onto a
 * bitmap. Combined shapes hold copies of their parts, so they can be nested freely and outlive the
 * arguments. Painter tests a shape at each pixel's centre through its Placement, then colours from
 * the resulting mask; later fills cover earlier ones, so parts must be drawn back to front.
 */
#include "tools/art/people/shapes.h"

#include <cmath>

namespace people {

// Both radii must be nonzero, since they divide; the rim itself counts as inside.
Shape ellipse(double cx, double cy, double rx, double ry) {
  return [=](double x, double y) {
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1.0;
  };
}

Shape disc(double cx, double cy, double r) {
  return ellipse(cx, cy, r, r / pixelAspect);
}

Shape capsule(double x0, double y0, double x1, double y1, double r) {
  return [=](double x, double y) {
    // Rows are stretched to pixel widths first, so the stroke has the same thickness on screen in
    // every direction.
    const double ax = x1 - x0, ay = (y1 - y0) * pixelAspect;
    const double px = x - x0, py = (y - y0) * pixelAspect;
    const double len2 = ax * ax + ay * ay;
    // t is the nearest place along the stroke, 0 at the start and 1 at the end. Clamping it gives
    // the round ends, and a stroke of zero length becomes a disc.
    double t = len2 > 0 ? (px * ax + py * ay) / len2 : 0;
    t = std::fmax(0, std::fmin(1, t));
    const double dx = px - t * ax, dy = py - t * ay;
    return dx * dx + dy * dy <= r * r;
  };
}

Shape box(double x0, double y0, double x1, double y1) {
  return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Shape polygon(std::vector<std::pair<double, double>> pts) {
  return [pts = std::move(pts)](double x, double y) {
    bool inside = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
      const auto [xi, yi] = pts[i];
      const auto [xj, yj] = pts[j];
      // Each edge crossed to the right of the point flips the answer. The first test holds only
      // when the ends lie on different sides of y, so yj - yi is never zero and a corner shared by
      // two edges is not counted twice.
      if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
    }
    return inside;
  };
}

Shape unite(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) || b(x, y); };
}
Shape intersect(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) && b(x, y); };
}
Shape subtract(Shape a, Shape b) {
  return [=](double x, double y) { return a(x, y) && !b(x, y); };
}
Shape mirrored(Shape a, double axisX) {
  // With the axis at 10, a point at 13 asks the original shape about 7.
  return [=](double x, double y) { return a(2 * axisX - x, y); };
}

std::vector<bool> Painter::cover(const Shape& shape) const {
  const int w = bitmap_.width, h = bitmap_.height;
  std::vector<bool> inside(std::size_t(w) * h, false);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const double bx = place_.mirror ? w - 1 - px : px;
      // The inverse of the placement, taken at the pixel's centre: origin 7 and scale 0.96 put
      // column 30 at 23.5 / 0.96, about 24.5.
      const double x = (bx + 0.5 - place_.originX) / place_.scale;
      const double y = (py + 0.5 - place_.originY) / place_.scale;
      inside[std::size_t(py) * w + px] = shape(x, y);
    }
  return inside;
}

void Painter::fill(const Shape& shape, int colour, int edge, bool contour, const Shape& joined) {
  const int w = bitmap_.width, h = bitmap_.height;
  // The mask is complete before anything is painted, so the contour depends on the shape and not
  // on colours already set.
  const auto inside = cover(shape);
  const auto spared = joined ? cover(joined) : std::vector<bool>(inside.size(), false);
  auto in = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < w && y < h && inside[std::size_t(y) * w + x];
  };
  // Clipping limits only the writing; the mask still covers lower rows, so the cut leaves no
  // contour along it.
  for (int y = 0; y < h && y < clipRow_; ++y)
    for (int x = 0; x < w; ++x) {
      // Diagonal neighbours do not count, which keeps the contour one pixel thin at corners.
      if (in(x, y))
        bitmap_.set(x, y, std::uint8_t(colour));
      else if (contour && !spared[std::size_t(y) * w + x] &&
               (in(x - 1, y) || in(x + 1, y) || in(x, y - 1) || in(x, y + 1)))
        bitmap_.set(x, y, std::uint8_t(edgeOnBlackOnly_ && bitmap_.at(x, y) != 0 ? 0 : edge));
    }
}

void Painter::speckle(const Shape& shape, int colour) {
  const auto inside = cover(shape);
  for (int y = 0; y < bitmap_.height && y < clipRow_; y += 2)
    for (int x = 0; x < bitmap_.width; x += 2)
      if (inside[std::size_t(y) * bitmap_.width + x]) bitmap_.set(x, y, std::uint8_t(colour));
}

std::pair<int, int> Painter::pixelAt(double x, double y) const {
  // Floor, not a plain cast, sends -0.5 to -1 instead of into column 0. Mirroring then matches
  // cover(): in a bitmap 60 wide, column 25 becomes 34.
  int px = int(std::floor(place_.originX + x * place_.scale));
  const int py = int(std::floor(place_.originY + y * place_.scale));
  if (place_.mirror) px = bitmap_.width - 1 - px;
  return {px, py};
}

void Painter::dot(double x, double y, int colour) {
  const auto [px, py] = pixelAt(x, y);
  if (py < clipRow_) bitmap_.set(px, py, std::uint8_t(colour));
}

}  // namespace people
