#pragma once
// Where things are on the maker's screen: 480 x 300 pixels of the game's own size (shown 4:3,
// so they have the game's shape), the sketch pad at its place on the game's screen, the pack's
// puzzles beside it and the fields, the limits and the keys below.

namespace puzzlemaker {

inline constexpr int makerWidth = 480;
inline constexpr int makerHeight = 300;

// The game's screen rows that show the pad, at the same pixels.
inline constexpr int padRows = 150;

// The pack's puzzles: a thumbnail at the easel's size (a third of the pad) and a label each.
inline constexpr int listLeft = 328;
inline constexpr int listTop = 12;
inline constexpr int listEntryHeight = 46;
inline constexpr int listEntries = 3;
inline constexpr int thumbnailWidth = 84;
inline constexpr int thumbnailHeight = 44;

// Text rows below the pad, in the game's 8 x 8 font.
inline constexpr int textLeft = 4;
inline constexpr int textTop = 153;
inline constexpr int textRowHeight = 9;
inline constexpr int textColumns = 59;
constexpr int textRowY(int row) {
  return textTop + textRowHeight * row;
}

// The rows of the fields, in the order Tab visits them.
enum class Field { none, answer, key, partials, accepts };
constexpr int fieldRow(Field f) {
  return f == Field::answer ? 1 : f == Field::key ? 2 : f == Field::partials ? 3 : 4;
}
inline constexpr int fieldTextColumn = 9;  // where a field's text starts, after its label

}  // namespace puzzlemaker
