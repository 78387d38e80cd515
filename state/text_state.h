#pragma once
// The text cursor and colours, program-wide, and the font with the cell a glyph is expanded into.

#include <cstdint>

inline constexpr int fontTableBytes = 512;
inline constexpr int glyphBufferBytes = 16;

struct TextState {
  std::uint16_t textForeground;
  std::uint16_t textBackground;
  std::int16_t textRow;
  std::int16_t textColumn;
};

// Kept apart from TextState, which the quit box saves and restores around its box.
struct FontState {
  std::uint8_t fontTable[fontTableBytes];  // "smascii"
  std::uint8_t glyphBuffer[glyphBufferBytes];
};

extern TextState textState;
extern FontState fontState;
