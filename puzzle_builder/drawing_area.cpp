/*
 * Works out which rectangles of the pad stay free for pictures once the partial answers have taken
 * their column. Box edges are inclusive pixels, which is why the sums add or take away one.
 */
#include "puzzle_builder/drawing_area.h"

#include <algorithm>

namespace puzzletool {

std::optional<rules::Box> partialAnswerBox(const std::vector<std::string>& partials) {
  if (partials.empty()) return std::nullopt;
  std::size_t longest = 0;
  for (const auto& p : partials) longest = std::max(longest, p.size());
  const int column = rules::partialAnswerColumn(int(longest));
  return rules::Box{column * 4, rules::partialAnswerRow(0), rules::partialAnswerEndColumn * 4 - 1,
                    rules::partialAnswerRow(int(partials.size())) - 1};
}

std::vector<rules::Box> freeBoxes(const std::vector<std::string>& partials) {
  rules::Box inner{rules::drawingArea.left + padMargin, rules::drawingArea.top + padMargin,
                   rules::drawingArea.right - padMargin, rules::drawingArea.bottom - padMargin};
  auto column = partialAnswerBox(partials);
  if (!column) return {inner};
  std::vector<rules::Box> boxes;
  rules::Box left = inner;
  // With the column's left edge at 200 this box ends at 196, so pixels 197 to 199 stay clear.
  left.right = std::min(inner.right, column->left - 1 - padMargin);
  rules::Box below = inner;
  below.top = std::max(inner.top, column->bottom + 1 + padMargin);
  for (const rules::Box& b : {left, below})
    if (b.width() > 0 && b.height() > 0) boxes.push_back(b);
  // A stable sort keeps the left box ahead of the one below when their areas are equal.
  std::stable_sort(boxes.begin(), boxes.end(), [](const rules::Box& a, const rules::Box& b) {
    return a.width() * a.height() > b.width() * b.height();
  });
  return boxes;
}

}  // namespace puzzletool
