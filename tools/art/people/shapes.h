#pragma once
// Shapes in figure coordinates (x in pixels, y in rows) and a painter that fills them into a
// bitmap with a one-pixel contour, so that overlapping parts stay apart in four colours.

#include <functional>
#include <vector>

#include "formats/bitmap.h"

namespace people {

// A pixel is 1.2 times as tall as wide: distances along y count 1.2 times.
inline constexpr double pixelAspect = 1.2;

using Shape = std::function<bool(double x, double y)>;

Shape ellipse(double cx, double cy, double rx, double ry);
// A disc that looks round on screen: radius r in pixels across, r / 1.2 rows up and down.
Shape disc(double cx, double cy, double r);
// A stroke from (x0, y0) to (x1, y1) with round ends, r pixels thick on each side.
Shape capsule(double x0, double y0, double x1, double y1, double r);
Shape box(double x0, double y0, double x1, double y1);
Shape polygon(std::vector<std::pair<double, double>> points);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);
Shape mirrored(Shape a, double axisX);

// Maps figure coordinates to bitmap pixels: pixel = origin + scale * point.
struct Placement {
  double originX = 0;
  double originY = 0;
  double scale = 1;
  bool mirror = false;  // flips the bitmap left to right around its centre
};

class Painter {
 public:
  Painter(formats::Bitmap& bitmap, Placement placement) : bitmap_(bitmap), place_(placement) {}

  // Fills the shape with colour and draws its contour (the pixels just outside it, left, right,
  // above and below) in edge colour, over what is already there, except inside `joined` (so a
  // fringe joins the hair behind it). Rows from clipRow down stay untouched.
  void fill(const Shape& shape, int colour, int edge = 0, bool contour = true,
            const Shape& joined = nullptr);
  void setClipRow(int row) { clipRow_ = row; }
  // Draws later contours in their edge colour only where they fall on black, and black over
  // anything else: dark hair then shows against the studio and stays apart from the face.
  void setEdgeOnBlackOnly(bool on) { edgeOnBlackOnly_ = on; }
  // Sets every fourth pixel inside the shape (even columns of even rows, counted on the bitmap)
  // to colour: a dither that shades a dark area.
  void speckle(const Shape& shape, int colour);
  void dot(double x, double y, int colour);  // one pixel at a figure point
  // The bitmap pixel under a figure point.
  std::pair<int, int> pixelAt(double x, double y) const;
  formats::Bitmap& bitmap() { return bitmap_; }
  const Placement& placement() const { return place_; }

 private:
  std::vector<bool> cover(const Shape& shape) const;
  formats::Bitmap& bitmap_;
  Placement place_;
  int clipRow_ = 1 << 20;
  bool edgeOnBlackOnly_ = false;
};

}  // namespace people
