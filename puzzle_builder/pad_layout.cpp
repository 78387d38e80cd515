#include "puzzle_builder/pad_layout.h"

#include <algorithm>
#include <limits>

namespace puzzletool {
namespace {

// Room between neighbouring pictures of a grid.
constexpr double gapX = 8;
constexpr double gapY = 5;

struct Grid {
  int rows = 1;
  int columns = 1;
  double scale = 0;
};

Grid bestGrid(const std::vector<DrawingSize>& sizes, const rules::Box& box) {
  int n = int(sizes.size());
  Grid best;
  for (int rows = 1; rows <= n; ++rows) {
    int columns = (n + rows - 1) / rows;
    double cellW = double(box.width()) / columns - (columns > 1 ? gapX : 0);
    double cellH = double(box.height()) / rows - (rows > 1 ? gapY : 0);
    double scale = std::numeric_limits<double>::max();
    for (const auto& s : sizes) scale = std::min(scale, fitScale(s, cellW, cellH));
    if (scale > best.scale) best = {rows, columns, scale};
  }
  return best;
}

}  // namespace

double fitScale(const DrawingSize& size, double width, double height) {
  // Rounding to the pixel grid can put a point half a pixel further out on either side.
  double room = std::numeric_limits<double>::max();
  if (size.width > 0) room = std::min(room, (width - 2) / (size.width * pixelAspect));
  if (size.height > 0) room = std::min(room, (height - 2) / size.height);
  if (room == std::numeric_limits<double>::max()) room = 1;  // a single dot
  return std::max(room, 0.0);
}

Layout layoutPictures(const std::vector<DrawingSize>& sizes,
                      const std::vector<std::optional<Placement>>& placements,
                      const std::vector<std::string>& partials) {
  std::vector<rules::Box> boxes = freeBoxes(partials);
  std::vector<DrawingSize> gridded;
  for (std::size_t i = 0; i < sizes.size(); ++i)
    if (!placements[i]) gridded.push_back(sizes[i]);

  // Placements refer to the largest free box; pictures laid out alone take the box where they
  // come out largest.
  Layout layout;
  layout.box = boxes.front();
  Grid grid;
  bool anyPlaced = gridded.size() < sizes.size();
  if (!gridded.empty()) {
    for (const rules::Box& box : boxes) {
      Grid g = bestGrid(gridded, box);
      if (g.scale > grid.scale && (!anyPlaced || &box == &boxes.front())) {
        grid = g;
        layout.box = box;
      }
    }
  }
  const rules::Box& box = layout.box;
  int gridIndex = 0;
  int gridCount = int(gridded.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    Slot slot;
    if (placements[i]) {
      const Placement& p = *placements[i];
      slot.centreX = box.left + p.x * (box.width() - 1);
      slot.centreY = box.top + p.y * (box.height() - 1);
      slot.scale = fitScale(sizes[i], box.width(), p.height * box.height());
    } else {
      int row = gridIndex / grid.columns, column = gridIndex % grid.columns;
      int inRow = std::min(grid.columns, gridCount - row * grid.columns);
      double cellW = double(box.width()) / grid.columns;
      double cellH = double(box.height()) / grid.rows;
      // A short last row is centred under the full ones.
      double rowLeft = box.left + (grid.columns - inRow) * cellW / 2;
      slot.centreX = rowLeft + (column + 0.5) * cellW - 0.5;
      slot.centreY = box.top + (row + 0.5) * cellH - 0.5;
      slot.scale = grid.scale;
      ++gridIndex;
    }
    layout.slots.push_back(slot);
  }
  return layout;
}

}  // namespace puzzletool
