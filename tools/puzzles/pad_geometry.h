#pragma once
// Where a puzzle may draw: the white drawing area of the sketch pad, less the column where the
// puzzle's revealed partial answers appear.

#include <optional>
#include <string>
#include <vector>

namespace puzzletool {

// Inclusive pixel bounds.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  bool contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

inline constexpr Box drawingArea{40, 8, 279, 131};
// Pixels kept clear between a picture and the edges of the area or the partial answers.
inline constexpr int padMargin = 3;

// The answer entry's rule: byte column 73 - 2 x (m + 1) to 70, m the longest partial answer,
// rows 8 to 8 + 8 x their number. Nothing without partial answers.
std::optional<Box> partialAnswerBox(const std::vector<std::string>& partials);

// Rectangles, inside the margin, that avoid the partial answers: the area left of them and the
// area below them (or the whole area when there are none), largest first.
std::vector<Box> freeBoxes(const std::vector<std::string>& partials);

}  // namespace puzzletool
