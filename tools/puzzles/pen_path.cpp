/*
 * Converts polylines to connected pixels and those to a compact command list for the pen.
 * rasterise yields strokes whose neighbouring pixels are one unit step apart, which encodePenPath
 * needs because directionOf knows only the eight unit steps. encodePenPath then picks strokes
 * greedily, joining them with emitJumps and drawing them with emitRuns, while it tracks where the
 * pen really stands.
 */
#include "tools/puzzles/pen_path.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "formats/puzzle_format.h"

namespace puzzletool {
namespace {

using formats::StrokeCode;

StrokeCode directionOf(int dx, int dy) {
  for (int code = 0; code < 8; ++code)
    if (formats::runSteps[code].dx == dx && formats::runSteps[code].dy == dy)
      return StrokeCode(code);
  return StrokeCode::right;  // not reached: callers pass unit steps only
}

// Vertical part first, then horizontal, each cut into pieces no longer than maxJumpDistance.
// Nothing is emitted when the pen is already there.
void emitJumps(std::vector<std::uint8_t>& out, Pixel from, Pixel to) {
  for (int dy = to.y - from.y; dy != 0;) {
    int part = std::min(std::abs(dy), formats::maxJumpDistance);
    out.push_back(formats::verticalJumpCommand(dy < 0));
    out.push_back(std::uint8_t(part));
    dy += dy < 0 ? part : -part;
  }
  for (int dx = to.x - from.x; dx != 0;) {
    int part = std::min(std::abs(dx), formats::maxJumpDistance);
    out.push_back(formats::horizontalJumpCommand(dx < 0));
    out.push_back(std::uint8_t(part));
    dx += dx < 0 ? part : -part;
  }
}

// Runs along a stroke that begins at the pen's position.
void emitRuns(std::vector<std::uint8_t>& out, const PixelStroke& stroke) {
  if (stroke.size() == 1) {
    out.push_back(formats::runCommand(StrokeCode::right, 1));
    return;
  }
  std::size_t i = 1;
  while (i < stroke.size()) {
    StrokeCode direction =
        directionOf(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
    int steps = 1;
    // Extends the run while the direction stays the same; a straight line longer than maxRunSteps
    // is split into several runs.
    while (i + steps < stroke.size() && steps < formats::maxRunSteps &&
           directionOf(stroke[i + steps].x - stroke[i + steps - 1].x,
                       stroke[i + steps].y - stroke[i + steps - 1].y) == direction)
      ++steps;
    out.push_back(formats::runCommand(direction, steps));
    i += steps;
  }
}

// Sum of both axes rather than the straight distance, since jumps move along one axis at a time.
int jumpDistance(Pixel a, Pixel b) {
  return std::abs(a.x - b.x) + std::abs(a.y - b.y);
}

bool isLoop(const PixelStroke& s) {
  return s.size() > 2 && s.front() == s.back();
}

// The stroke as drawn when entered at index `entry`: reversed for the far end, or, for a closed
// loop, rotated so that it starts and ends there.
PixelStroke enteredAt(const PixelStroke& s, std::size_t entry) {
  if (entry == 0) return s;
  if (entry == s.size() - 1) return PixelStroke(s.rbegin(), s.rend());
  // The closing pixel repeats the first, so it is dropped before the front part is appended: A B C
  // A entered at 1 becomes B C A B.
  PixelStroke out(s.begin() + entry, s.end() - 1);
  out.insert(out.end(), s.begin(), s.begin() + entry + 1);
  return out;
}

}  // namespace

std::vector<PixelStroke> rasterise(const std::vector<Polyline>& lines) {
  std::vector<PixelStroke> strokes;
  for (const Polyline& line : lines) {
    PixelStroke stroke;
    for (const Point& p : line) {
      Pixel to{int(std::lround(p.x)), int(std::lround(p.y))};
      if (stroke.empty()) {
        stroke.push_back(to);
        continue;
      }
      Pixel from = stroke.back();
      int dx = to.x - from.x, dy = to.y - from.y;
      // One step per pixel of the longer axis, so neither axis moves more than one pixel at a
      // time: (0,0) to (4,2) gives (1,1), (2,1), (3,2), (4,2). Points that round to the same pixel
      // give zero steps and add nothing.
      int steps = std::max(std::abs(dx), std::abs(dy));
      for (int i = 1; i <= steps; ++i)
        stroke.push_back({from.x + int(std::lround(double(dx) * i / steps)),
                          from.y + int(std::lround(double(dy) * i / steps))});
    }
    if (!stroke.empty()) strokes.push_back(std::move(stroke));
  }
  return strokes;
}

// Each stroke must hold at least one pixel, as those from rasterise do. With no strokes the result
// is just the end command.
PenPath encodePenPath(const std::vector<PixelStroke>& strokes) {
  PenPath path;
  std::vector<bool> done(strokes.size(), false);
  Pixel pen{};
  bool first = true;
  for (std::size_t drawn = 0; drawn < strokes.size(); ++drawn) {
    std::size_t best = 0, bestEntry = 0;
    long bestScore = std::numeric_limits<long>::max();
    for (std::size_t s = 0; s < strokes.size(); ++s) {
      if (done[s]) continue;
      const PixelStroke& stroke = strokes[s];
      auto consider = [&](std::size_t entry) {
        const Pixel& p = stroke[entry];
        // The first stroke is chosen by x, then by y: (5,10) scores 5010 and beats (6,0) with
        // 6000. Later ones go by distance from the pen, and on a tie the earlier candidate stays.
        long score = first ? long(p.x) * 1000 + p.y : jumpDistance(pen, p);
        if (score < bestScore) {
          bestScore = score;
          best = s;
          bestEntry = entry;
        }
      };
      if (isLoop(stroke)) {
        // A loop can be entered at any pixel; the last is left out because it equals the first.
        for (std::size_t e = 0; e + 1 < stroke.size(); ++e) consider(e);
      } else {
        consider(0);
        consider(stroke.size() - 1);
      }
    }
    done[best] = true;
    PixelStroke stroke = enteredAt(strokes[best], bestEntry);
    if (first) {
      path.start = stroke.front();
      first = false;
    } else {
      emitJumps(path.commands, pen, stroke.front());
    }
    emitRuns(path.commands, stroke);
    // A dot's run has moved the pen one pixel right, so the next jump must be measured from there.
    pen = stroke.size() == 1 ? Pixel{stroke[0].x + 1, stroke[0].y} : stroke.back();
  }
  path.commands.push_back(formats::endCommand);
  return path;
}

}  // namespace puzzletool
