#pragma once
// A font whose glyphs all differ, and a check that a cell of the screen shows a character.

#include <cstdint>
#include <string_view>
#include <vector>

#include "gfx/text.h"
#include "tests/support/test_machine.h"

inline void loadTestFont() {
  for (int g = 0; g < 64; ++g)
    for (int r = 0; r < 8; ++r) fontState.fontTable[g * 8 + r] = std::uint8_t(g * 3 + r * 29 + 1);
}

// Whether the text stands at the row and byte column of the image in those colours. Leaves the
// text colours as they were.
inline bool showsText(const std::uint8_t* image, int row, int xByte, std::string_view text,
                      std::uint8_t colorByte) {
  const TextState saved = textState;
  setTextColors(colorByte);
  bool same = true;
  for (std::size_t i = 0; i < text.size() && same; ++i) {
    expandGlyph(std::uint8_t(text[i]) - 0x20);
    same = blockOf(image, row, xByte + 2 * int(i), 8, 2) ==
           std::vector<std::uint8_t>(fontState.glyphBuffer, fontState.glyphBuffer + 16);
  }
  textState = saved;
  return same;
}
