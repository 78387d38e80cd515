#pragma once
// The sketch pad: where a picture may draw, and the column where the revealed partial answers
// appear, the longest of them ending at the pad's right edge.

namespace rules {

// Inclusive pixel bounds.
struct Box {
  int left = 0, top = 0, right = -1, bottom = -1;
  constexpr int width() const { return right - left + 1; }
  constexpr int height() const { return bottom - top + 1; }
  constexpr bool contains(int x, int y) const {
    return x >= left && x <= right && y >= top && y <= bottom;
  }
};

// The white drawing area of the pad picture.
inline constexpr Box drawingArea{40, 8, 279, 131};

// Text columns are byte columns, two to a character. A column of partial answers whose longest
// has `longest` characters starts here and ends just before partialAnswerEndColumn.
constexpr int partialAnswerColumn(int longest) {
  return 73 - 2 * (longest + 1);
}
inline constexpr int partialAnswerEndColumn = 71;
// The pixel row of partial answer `index`, one 8-pixel text row each from the top of the area.
constexpr int partialAnswerRow(int index) {
  return 8 + 8 * index;
}

}  // namespace rules
