#pragma once
// Finds a text on the CGA screen as the game draws it: glyphs of its 8x8 font (512 bytes, codes
// 0x20 to 0x5F, bit 7 leftmost) in any two colours, at any byte column and any even row.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace headless {

inline constexpr int fontBytes = 512;
using GameFont = std::array<std::uint8_t, fontBytes>;

struct TextPosition {
  int row;         // pixel row of the glyphs' top, even
  int byteColumn;  // of the first glyph
  int foreground;  // colour of the set pixels
  int background;
};

// text: codes 0x20 to 0x5F. Foreground and background differ, unless no glyph row of the text
// has both set and clear pixels.
std::optional<TextPosition> findText(const GameFont& font, const std::uint8_t* video,
                                     std::string_view text);

}  // namespace headless
