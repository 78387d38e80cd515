// A drawing as a pack brings it: the SVG reader refuses the text with its message or gives
// strokes within the drawing limits; laid out as the build lays out a speed picture, the
// picture's commands end; and the pen path of the strokes on the pad draws exactly their
// pixels, from the start point it gives.
//
// The first byte chooses: bit 0 mirrors the drawing, the rest how far it is shrunk.

#include <set>
#include <string>
#include <utility>

#include "game_machine.h"
#include "harness.h"
#include "puzzle_builder/pad_layout.h"
#include "puzzle_builder/pen_path.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/stroke_picture.h"
#include "puzzle_builder/svg_strokes.h"

namespace {

using namespace puzzletool;

// The strokes scaled into a box of the pad, as pixels.
std::vector<PixelStroke> onThePad(const Drawing& drawing) {
  const DrawingSize size = drawing.size();
  const double scale = 200 / std::max({size.width, size.height, 1e-9});
  std::vector<Polyline> placed;
  for (const Polyline& line : drawing.lines) {
    Polyline to;
    for (const Point& p : line)
      to.push_back({20 + (p.x - drawing.min.x) * scale, 20 + (p.y - drawing.min.y) * scale});
    placed.push_back(std::move(to));
  }
  auto strokes = rasteriseWithin(placed, maxPicturePixels);
  return strokes ? std::move(*strokes) : std::vector<PixelStroke>{};
}

void checkPenPath(const std::vector<PixelStroke>& strokes) {
  if (strokes.empty()) return;
  const PenPath path = encodePenPath(strokes);
  std::vector<std::uint8_t> bytes = {std::uint8_t(path.start.x), std::uint8_t(path.start.y),
                                     std::uint8_t(path.start.x), std::uint8_t(path.start.y)};
  bytes.insert(bytes.end(), path.commands.begin(), path.commands.end());
  const auto trace = tracePicture(bytes.data(), bytes.size(), false);
  fuzz::check(trace.has_value(), "a pen path without its end");
  std::set<std::pair<int, int>> drawn, wanted;
  for (const Pixel& p : trace->plotted) drawn.insert({p.x, p.y});
  for (const PixelStroke& stroke : strokes) {
    for (const Pixel& p : stroke) wanted.insert({p.x, p.y});
    if (stroke.size() == 1) wanted.insert({stroke[0].x + 1, stroke[0].y});  // a dot's second
  }
  fuzz::check(drawn == wanted, "a pen path draws other pixels than its strokes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<Polyline> lines;
  try {
    lines = parseSvgStrokes(text);
  } catch (const SvgError&) {
    return 0;
  }
  std::size_t points = 0;
  for (const Polyline& line : lines) points += line.size();
  fuzz::check(points <= maxDrawingPoints, "a drawing past its points");

  const Drawing drawing = makeDrawing(std::move(lines), data[0] & 1);
  const Layout layout = layoutPictures({drawing.size()}, {std::nullopt}, {});
  const double shrink = 0.15 + 0.85 * (data[0] >> 1) / 127.0;
  const BuiltPicture built = buildStrokePicture(drawing, layout.slots[0], shrink, layout.box);
  fuzz::check(tracePicture(built.bytes.data(), built.bytes.size(), false).has_value(),
              "a built picture without its end");
  checkPenPath(onThePad(drawing));
  return 0;
}
