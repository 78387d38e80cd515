/*
 * Turns a drawing's polylines into the bytes of a picture: two start points followed by pen
 * commands. makeDrawing measures the lines, then either buildStrokePicture scales them into a slot
 * or buildPadPicture takes them as they are. Both rasterise within a pixel limit and end in
 * encodePicture, or in a flagged empty picture when the limit is passed.
 */
#include "puzzle_builder/stroke_picture.h"

#include <algorithm>
#include <cmath>

#include "formats/puzzle_format.h"
#include "puzzle_builder/pen_path.h"
#include "puzzle_builder/picture_trace.h"

namespace puzzletool {

Drawing makeDrawing(std::vector<Polyline> lines, bool flip) {
  Drawing d;
  d.lines = std::move(lines);
  // The bounds start inside out so that the first point replaces them; a drawing without points
  // keeps them so.
  d.min = {1e300, 1e300};
  d.max = {-1e300, -1e300};
  for (const auto& line : d.lines)
    for (const auto& p : line) {
      d.min = {std::min(d.min.x, p.x), std::min(d.min.y, p.y)};
      d.max = {std::max(d.max.x, p.x), std::max(d.max.y, p.y)};
    }
  // Mirrors about the middle of the drawing's own box, so min and max stay valid: between 2 and
  // 10, x 3 becomes 9.
  if (flip)
    for (auto& line : d.lines)
      for (auto& p : line) p.x = d.min.x + d.max.x - p.x;
  return d;
}

namespace {

// The picture that draws `strokes`, its speed start point shifted by `speedShift` from the
// regular one.
BuiltPicture encodePicture(const std::vector<PixelStroke>& strokes, Pixel speedShift) {
  PenPath path = encodePenPath(strokes);
  Pixel regularStart = path.start;
  Pixel speedStart{regularStart.x + speedShift.x, regularStart.y + speedShift.y};

  BuiltPicture built;
  auto& bytes = built.bytes;
  bytes.assign(rules::strokeCommandsOffset + path.commands.size(), 0);
  std::copy(path.commands.begin(), path.commands.end(),
            bytes.begin() + rules::strokeCommandsOffset);
  // Start points are single bytes: a drawing whose first point lies further right starts at
  // x 255 or less and jumps there.
  int over = std::max({regularStart.x, speedStart.x, 255}) - 255;
  // Both starts move left by the same amount because they share one command list, jump included. A
  // regular start at 300 with a speed start at 280 gives over = 45, so they become 255 and 235.
  if (over > 0) {
    built.startsWithJump = true;
    regularStart.x -= over;
    speedStart.x -= over;
    std::vector<std::uint8_t> jump;
    for (int left = over; left > 0; left -= rules::maxJumpDistance) {
      jump.push_back(rules::horizontalJumpCommand(false));
      jump.push_back(std::uint8_t(std::min(left, rules::maxJumpDistance)));
    }
    bytes.insert(bytes.begin() + rules::strokeCommandsOffset, jump.begin(), jump.end());
  }
  auto toByte = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
  bytes[0] = toByte(regularStart.x);
  bytes[1] = toByte(regularStart.y);
  bytes[2] = toByte(speedStart.x);
  bytes[3] = toByte(speedStart.y);
  built.ticks = tracePicture(bytes.data(), bytes.size(), false)->ticks;
  return built;
}

// Holds only zeroed start bytes and the end command, so callers must look at tooManyPixels to tell
// it from a real picture.
BuiltPicture tooManyPixels() {
  BuiltPicture built;
  built.bytes.assign(rules::strokeCommandsOffset, 0);
  built.bytes.push_back(rules::endCommand);
  built.tooManyPixels = true;
  return built;
}

}  // namespace

BuiltPicture buildStrokePicture(const Drawing& drawing, const Slot& slot, double shrink,
                                const rules::Box& centreBox, std::size_t maxPixels) {
  double scale = slot.scale * shrink;
  // The middle of the drawing's box lands on the slot's centre, and only x is corrected by
  // pixelAspect.
  double midX = (drawing.min.x + drawing.max.x) / 2, midY = (drawing.min.y + drawing.max.y) / 2;
  std::vector<Polyline> onScreen;
  onScreen.reserve(drawing.lines.size());
  for (const auto& line : drawing.lines) {
    Polyline placed;
    placed.reserve(line.size());
    for (const auto& p : line)
      placed.push_back(
          {slot.centreX + (p.x - midX) * scale * pixelAspect, slot.centreY + (p.y - midY) * scale});
    onScreen.push_back(std::move(placed));
  }
  auto rasterised = rasteriseWithin(onScreen, std::min(maxPixels, maxPicturePixels));
  if (!rasterised) return tooManyPixels();
  const std::vector<PixelStroke>& strokes = *rasterised;

  // The shift that centres the drawn box in centreBox gives the speed start point.
  int minX = 1 << 20, minY = 1 << 20, maxX = -(1 << 20), maxY = -(1 << 20);
  // A stroke of a single pixel counts as one pixel wider to the right.
  for (const auto& stroke : strokes)
    for (const Pixel& p : stroke) {
      minX = std::min(minX, p.x), minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x + (stroke.size() == 1 ? 1 : 0)), maxY = std::max(maxY, p.y);
    }
  // With a box from 0 to 100 and pixels from 10 to 31, the shift is floor(59 / 2.0) = 29. Dividing
  // by 2.0 and flooring also rounds negative shifts down, where integer division would round them
  // towards zero.
  return encodePicture(strokes,
                       {int(std::floor((centreBox.left + centreBox.right - minX - maxX) / 2.0)),
                        int(std::floor((centreBox.top + centreBox.bottom - minY - maxY) / 2.0))});
}

// No scaling and no shift, so the regular and the speed start are the same point.
BuiltPicture buildPadPicture(const Drawing& drawing) {
  auto strokes = rasteriseWithin(drawing.lines, maxPicturePixels);
  if (!strokes) return tooManyPixels();
  return encodePicture(*strokes, {0, 0});
}

}  // namespace puzzletool
