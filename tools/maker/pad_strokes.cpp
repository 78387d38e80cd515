/*
 * Reduces the pen's trail to a few corners and does the geometry on whole pictures. simplifyStroke
 * drops repeated points and then lets keepCorners split the trail recursively where it strays from
 * a straight line. The picture functions return new values and leave their argument unchanged, so
 * a caller can keep the old picture.
 */
#include "tools/maker/pad_strokes.h"

#include <algorithm>
#include <cmath>

namespace puzzlemaker {
namespace {

// Measures to the segment, not the endless line: for p (5,3) and a segment from (0,0) to (4,0), t
// is 20/16, clamped to 1, and the distance is taken to (4,0). When both ends coincide, as in a
// closed loop, t is 0 and it is the distance to that point.
double distanceToSegment(Pixel p, Pixel a, Pixel b) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double length2 = dx * dx + dy * dy;
  double t =
      length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Adds the corners strictly between first and last, in drawing order; the caller adds the two
// ends. For (0,0), (4,0), (4,4) the middle point lies about 2.8 from the diagonal, so it is kept.
void keepCorners(const std::vector<Pixel>& points, std::size_t first, std::size_t last,
                 PadStroke& out) {
  double farthest = 0;
  std::size_t at = first;
  for (std::size_t i = first + 1; i < last; ++i) {
    double d = distanceToSegment(points[i], points[first], points[last]);
    if (d > farthest) farthest = d, at = i;
  }
  if (farthest <= 1.0) return;
  keepCorners(points, first, at, out);
  out.push_back(points[at]);
  keepCorners(points, at, last, out);
}

std::vector<Pixel> withoutRepeats(const std::vector<Pixel>& points) {
  std::vector<Pixel> distinct;
  for (const Pixel& p : points)
    if (distinct.empty() || !(distinct.back() == p)) distinct.push_back(p);
  return distinct;
}

}  // namespace

PadStroke simplifyStroke(const std::vector<Pixel>& points) {
  std::vector<Pixel> distinct = withoutRepeats(points);
  if (distinct.size() <= 2) return distinct;
  PadStroke out{distinct.front()};
  keepCorners(distinct, 0, distinct.size() - 1, out);
  out.push_back(distinct.back());
  return out;
}

std::vector<puzzletool::Polyline> polylines(const PadPicture& picture) {
  std::vector<puzzletool::Polyline> lines;
  for (const PadStroke& stroke : picture.strokes) {
    puzzletool::Polyline line;
    for (const Pixel& p : stroke) line.push_back({double(p.x), double(p.y)});
    lines.push_back(std::move(line));
  }
  return lines;
}

PadBounds bounds(const PadPicture& picture) {
  // Starts inside out, so that the first corner sets all four sides.
  PadBounds b{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  bool any = false;
  for (const PadStroke& stroke : picture.strokes)
    for (const Pixel& p : stroke) {
      any = true;
      b = {std::min(b.left, p.x), std::min(b.top, p.y), std::max(b.right, p.x),
           std::max(b.bottom, p.y)};
    }
  return any ? b : PadBounds{};
}

PadPicture moved(const PadPicture& picture, int dx, int dy) {
  PadPicture out = picture;
  for (PadStroke& stroke : out.strokes)
    for (Pixel& p : stroke) p = {p.x + dx, p.y + dy};
  return out;
}

PadPicture scaled(const PadPicture& picture, double factor) {
  PadBounds b = bounds(picture);
  // Divides by 2.0 to keep a half-pixel centre. With corners at x 10 and 30 the centre is 20, and
  // a factor of 1.1 moves them to 9 and 31.
  double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
  PadPicture out;
  for (const PadStroke& stroke : picture.strokes) {
    std::vector<Pixel> points;
    for (const Pixel& p : stroke)
      points.push_back(
          {int(std::lround(cx + (p.x - cx) * factor)), int(std::lround(cy + (p.y - cy) * factor))});
    // Shrinking can bring corners together; a stroke never vanishes, it becomes a dot.
    out.strokes.push_back(withoutRepeats(points));
  }
  return out;
}

}  // namespace puzzlemaker
