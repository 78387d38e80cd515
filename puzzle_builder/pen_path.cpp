#include "puzzle_builder/pen_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "formats/puzzle_format.h"

namespace puzzletool {
namespace {

using rules::StrokeCode;

StrokeCode directionOf(int dx, int dy) {
  for (int code = 0; code < 8; ++code)
    if (rules::runSteps[code].dx == dx && rules::runSteps[code].dy == dy) return StrokeCode(code);
  return StrokeCode::right;  // not reached: callers pass unit steps only
}

void emitJumps(std::vector<std::uint8_t>& out, Pixel from, Pixel to) {
  for (int dy = to.y - from.y; dy != 0;) {
    int part = std::min(std::abs(dy), rules::maxJumpDistance);
    out.push_back(rules::verticalJumpCommand(dy < 0));
    out.push_back(std::uint8_t(part));
    dy += dy < 0 ? part : -part;
  }
  for (int dx = to.x - from.x; dx != 0;) {
    int part = std::min(std::abs(dx), rules::maxJumpDistance);
    out.push_back(rules::horizontalJumpCommand(dx < 0));
    out.push_back(std::uint8_t(part));
    dx += dx < 0 ? part : -part;
  }
}

// Runs along a stroke that begins at the pen's position.
void emitRuns(std::vector<std::uint8_t>& out, const PixelStroke& stroke) {
  if (stroke.size() == 1) {
    out.push_back(rules::runCommand(StrokeCode::right, 1));
    return;
  }
  std::size_t i = 1;
  while (i < stroke.size()) {
    StrokeCode direction =
        directionOf(stroke[i].x - stroke[i - 1].x, stroke[i].y - stroke[i - 1].y);
    int steps = 1;
    while (i + steps < stroke.size() && steps < rules::maxRunSteps &&
           directionOf(stroke[i + steps].x - stroke[i + steps - 1].x,
                       stroke[i + steps].y - stroke[i + steps - 1].y) == direction)
      ++steps;
    out.push_back(rules::runCommand(direction, steps));
    i += steps;
  }
}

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
  PixelStroke out(s.begin() + entry, s.end() - 1);
  out.insert(out.end(), s.begin(), s.begin() + entry + 1);
  return out;
}

// The places where the unfinished strokes may be entered (both ends, or any point of a closed
// loop), so that the nearest is found by looking around the pen rather than at every stroke.
// Ties go to the lower stroke number, then to the entry considered first (the first end before
// the last), as a plain scan of the strokes in order would give.
struct Entry {
  Pixel at;
  std::size_t stroke = 0;
  std::size_t entry = 0;  // index into the stroke
  int order = 0;          // 0 for the first end or a loop's index, 1 for the last end
};

bool before(const Entry& a, long aScore, const Entry& b, long bScore) {
  if (aScore != bScore) return aScore < bScore;
  if (a.stroke != b.stroke) return a.stroke < b.stroke;
  return a.order < b.order;
}

// The entries on one pixel, in the order of the tie-break: the first not drawn yet is the one
// a scan would take of them.
struct OnePixel {
  Pixel at;
  std::size_t begin = 0, end = 0;  // in the sorted entries
  std::size_t next = 0;            // the first whose stroke may not be drawn yet
};

// The pixels in a grid of cells, about one pixel a cell, each cell's pixels one list after
// another.
class StrokeEnds {
 public:
  explicit StrokeEnds(const std::vector<PixelStroke>& strokes) : done_(strokes.size(), false) {
    for (std::size_t s = 0; s < strokes.size(); ++s) {
      const PixelStroke& stroke = strokes[s];
      if (isLoop(stroke)) {
        for (std::size_t e = 0; e + 1 < stroke.size(); ++e)
          entries_.push_back({stroke[e], s, e, int(e)});
      } else {
        entries_.push_back({stroke.front(), s, 0, 0});
        if (stroke.size() > 1) entries_.push_back({stroke.back(), s, stroke.size() - 1, 1});
      }
    }
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
      if (a.at.y != b.at.y) return a.at.y < b.at.y;
      if (a.at.x != b.at.x) return a.at.x < b.at.x;
      return before(a, 0, b, 0);
    });
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (i == 0 || !(entries_[i].at == entries_[i - 1].at))
        pixels_.push_back({entries_[i].at, i, i + 1, i});
      else
        pixels_.back().end = i + 1;

    Pixel low = pixels_.front().at, high = low;
    for (const OnePixel& p : pixels_) {
      low = {std::min(low.x, p.at.x), std::min(low.y, p.at.y)};
      high = {std::max(high.x, p.at.x), std::max(high.y, p.at.y)};
    }
    long area = long(high.x - low.x + 1) * (high.y - low.y + 1);
    cellSize_ = std::max(4, int(std::ceil(std::sqrt(double(area) / double(pixels_.size())))));
    origin_ = low;
    columns_ = (high.x - low.x) / cellSize_ + 1;
    rows_ = (high.y - low.y) / cellSize_ + 1;
    cellStart_.assign(std::size_t(columns_) * std::size_t(rows_) + 1, 0);
    for (const OnePixel& p : pixels_) ++cellStart_[cellOf(p.at) + 1];
    for (std::size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    std::vector<std::size_t> filled(cellStart_.begin(), cellStart_.end() - 1);
    inCells_.resize(pixels_.size());
    for (std::size_t i = 0; i < pixels_.size(); ++i) inCells_[filled[cellOf(pixels_[i].at)]++] = i;
  }

  Entry leftmost() const {
    const Entry* best = &entries_.front();
    for (const Entry& e : entries_)
      if (before(e, long(e.at.x) * 1000 + e.at.y, *best, long(best->at.x) * 1000 + best->at.y))
        best = &e;
    return *best;
  }

  // The nearest entry by the jump's length, looking ring by ring of cells around the pen
  // until no cell further out can hold one as near.
  Entry nearest(Pixel pen) {
    const int cx = floorDiv(pen.x - origin_.x), cy = floorDiv(pen.y - origin_.y);
    const int reach = std::max(
        {std::abs(cx), std::abs(columns_ - 1 - cx), std::abs(cy), std::abs(rows_ - 1 - cy)});
    const Entry* best = nullptr;
    long bestScore = 0;
    for (int ring = 0; ring <= reach; ++ring) {
      // Every entry in this ring or beyond is at least this far.
      if (best && long(ring - 1) * cellSize_ + 1 > bestScore) break;
      for (int y = cy - ring; y <= cy + ring; ++y) {
        if (y < 0 || y >= rows_) continue;
        const bool edge = y == cy - ring || y == cy + ring;
        for (int x = cx - ring; x <= cx + ring; x += edge ? 1 : 2 * ring) {
          if (x >= 0 && x < columns_) {
            const std::size_t cell = std::size_t(y) * columns_ + x;
            for (std::size_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
              const Entry* e = firstLeft(pixels_[inCells_[k]]);
              if (!e) continue;
              long score = jumpDistance(pen, e->at);
              if (!best || before(*e, score, *best, bestScore)) best = e, bestScore = score;
            }
          }
          if (ring == 0) break;
        }
      }
    }
    return *best;
  }

  void remove(std::size_t stroke) { done_[stroke] = true; }

 private:
  // The pixel's first entry of a stroke not drawn yet, or none.
  const Entry* firstLeft(OnePixel& p) {
    while (p.next < p.end && done_[entries_[p.next].stroke]) ++p.next;
    return p.next < p.end ? &entries_[p.next] : nullptr;
  }
  int floorDiv(int v) const { return v >= 0 ? v / cellSize_ : -((-v + cellSize_ - 1) / cellSize_); }
  std::size_t cellOf(Pixel p) const {
    return std::size_t((p.y - origin_.y) / cellSize_) * columns_ +
           std::size_t((p.x - origin_.x) / cellSize_);
  }

  std::vector<Entry> entries_;  // by pixel, then in the order of the tie-break
  std::vector<OnePixel> pixels_;
  std::vector<std::size_t> cellStart_;  // where each cell's pixels begin in inCells_
  std::vector<std::size_t> inCells_;    // indices into pixels_, cell by cell
  std::vector<bool> done_;              // by stroke: drawn, so its entries are passed over
  Pixel origin_;
  int cellSize_ = 4, columns_ = 1, rows_ = 1;
};

}  // namespace

std::optional<std::vector<PixelStroke>> rasteriseWithin(const std::vector<Polyline>& lines,
                                                        std::size_t maxPixels) {
  std::vector<PixelStroke> strokes;
  std::size_t pixels = 0;
  for (const Polyline& line : lines) {
    PixelStroke stroke;
    stroke.reserve(line.size());
    for (const Point& p : line) {
      Pixel to{int(std::lround(p.x)), int(std::lround(p.y))};
      if (stroke.empty()) {
        stroke.push_back(to);
        continue;
      }
      Pixel from = stroke.back();
      int dx = to.x - from.x, dy = to.y - from.y;
      int steps = std::max(std::abs(dx), std::abs(dy));
      if (pixels + stroke.size() + std::size_t(steps) > maxPixels) return std::nullopt;
      for (int i = 1; i <= steps; ++i)
        stroke.push_back({from.x + int(std::lround(double(dx) * i / steps)),
                          from.y + int(std::lround(double(dy) * i / steps))});
    }
    pixels += stroke.size();
    if (pixels > maxPixels) return std::nullopt;
    if (!stroke.empty()) strokes.push_back(std::move(stroke));
  }
  return strokes;
}

std::vector<PixelStroke> rasterise(const std::vector<Polyline>& lines) {
  return *rasteriseWithin(lines, std::numeric_limits<std::size_t>::max());
}

PenPath encodePenPath(const std::vector<PixelStroke>& strokes) {
  PenPath path;
  if (strokes.empty()) {
    path.commands.push_back(rules::endCommand);
    return path;
  }
  StrokeEnds ends(strokes);
  // The first stroke starts at the leftmost end, the highest of those.
  Entry first = ends.leftmost();
  Pixel pen{};
  for (std::size_t drawn = 0; drawn < strokes.size(); ++drawn) {
    Entry next = drawn == 0 ? first : ends.nearest(pen);
    ends.remove(next.stroke);
    PixelStroke stroke = enteredAt(strokes[next.stroke], next.entry);
    if (drawn == 0)
      path.start = stroke.front();
    else
      emitJumps(path.commands, pen, stroke.front());
    emitRuns(path.commands, stroke);
    pen = stroke.size() == 1 ? Pixel{stroke[0].x + 1, stroke[0].y} : stroke.back();
  }
  path.commands.push_back(rules::endCommand);
  return path;
}

}  // namespace puzzletool
