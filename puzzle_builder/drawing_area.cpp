#include "puzzle_builder/drawing_area.h"

#include <algorithm>

namespace puzzletool {

std::optional<Box> partialAnswerBox(const std::vector<std::string>& partials) {
  if (partials.empty()) return std::nullopt;
  std::size_t longest = 0;
  for (const auto& p : partials) longest = std::max(longest, p.size());
  const int column = rules::partialAnswerColumn(int(longest));
  return Box{column * 4, rules::partialAnswerRow(0), rules::partialAnswerEndColumn * 4 - 1,
             rules::partialAnswerRow(int(partials.size())) - 1};
}

std::vector<Box> freeBoxes(const std::vector<std::string>& partials) {
  Box inner{drawingArea.left + padMargin, drawingArea.top + padMargin,
            drawingArea.right - padMargin, drawingArea.bottom - padMargin};
  auto column = partialAnswerBox(partials);
  if (!column) return {inner};
  std::vector<Box> boxes;
  Box left = inner;
  left.right = std::min(inner.right, column->left - 1 - padMargin);
  Box below = inner;
  below.top = std::max(inner.top, column->bottom + 1 + padMargin);
  for (const Box& b : {left, below})
    if (b.width() > 0 && b.height() > 0) boxes.push_back(b);
  std::stable_sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) {
    return a.width() * a.height() > b.width() * b.height();
  });
  return boxes;
}

}  // namespace puzzletool
