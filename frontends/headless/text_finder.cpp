/*
 * Searches video memory for a text by drawing its glyph rows as two-bit pixels and comparing
 * bytes. findText picks one telling glyph row, reads the two colours from the screen at each
 * candidate position, and calls matchesAt for the full comparison only where that row fits. The
 * first match wins, going down the rows and then left to right.
 */
#include "frontends/headless/text_finder.h"

#include "rules/cga_screen.h"

namespace headless {

namespace {

// CGA graphics memory keeps even and odd rows in separate banks, so each row's offset is looked up
// instead of adding 80 to the last.
int rowOffset(int y) {
  return int(rules::cgaByteOffset(0, y));
}

// The two screen bytes of one glyph row drawn in fg on bg.
std::uint16_t expand(std::uint8_t bits, int fg, int bg) {
  // The leftmost pixel ends in the top two bits: bits 0x80 with fg 3 and bg 0 give 0xC000, whose
  // high byte comes first on the screen.
  std::uint16_t out = 0;
  for (int x = 0; x < 8; ++x) out = std::uint16_t(out << 2 | (bits & (0x80 >> x) ? fg : bg));
  return out;
}

int pixel(const std::uint8_t* video, int y, int byteColumn, int x) {
  const std::uint8_t byte = video[rowOffset(y) + byteColumn + x / 4];
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

bool matchesAt(const GameFont& font, const std::uint8_t* video, std::string_view text, int row,
               int column, int fg, int bg) {
  for (int r = 0; r < 8; ++r) {
    const std::uint8_t* line = video + rowOffset(row + r) + column;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const std::uint16_t want = expand(font[(text[i] - 0x20) * 8 + r], fg, bg);
      if (line[2 * i] != want >> 8 || line[2 * i + 1] != (want & 0xFF)) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<TextPosition> findText(const GameFont& font, const std::uint8_t* video,
                                     std::string_view text) {
  const int width = int(text.size()) * 2;
  // A glyph takes two of a row's 80 bytes, so 40 characters are the most that fit.
  if (text.empty() || width > 80) return std::nullopt;

  // An anchor: one glyph row with both set and clear pixels tells the two colours at a glance,
  // so nearly every position is rejected after reading two bytes.
  int anchorChar = -1, anchorRow = 0, setX = 0, clearX = 0;
  for (std::size_t i = 0; i < text.size() && anchorChar < 0; ++i) {
    for (int r = 0; r < 8 && anchorChar < 0; ++r) {
      const std::uint8_t bits = font[(text[i] - 0x20) * 8 + r];
      if (bits == 0 || bits == 0xFF) continue;
      anchorChar = int(i);
      anchorRow = r;
      // Counting down leaves the leftmost pixel of each kind: bits 0x3C give setX 2 and clearX 0.
      for (int x = 7; x >= 0; --x) (bits & (0x80 >> x) ? setX : clearX) = x;
    }
  }

  for (int row = 0; row + 8 <= 200; row += 2) {
    for (int column = 0; column + width <= 80; ++column) {
      if (anchorChar >= 0) {
        const int glyphColumn = column + 2 * anchorChar;
        const int y = row + anchorRow;
        const int fg = pixel(video, y, glyphColumn, setX);
        const int bg = pixel(video, y, glyphColumn, clearX);
        if (fg == bg) continue;
        const std::uint16_t want = expand(font[(text[anchorChar] - 0x20) * 8 + anchorRow], fg, bg);
        const std::uint8_t* at = video + rowOffset(y) + glyphColumn;
        if (at[0] != want >> 8 || at[1] != (want & 0xFF)) continue;
        if (matchesAt(font, video, text, row, column, fg, bg))
          return TextPosition{row, column, fg, bg};
      } else {
        // With no mixed row, as in a text of spaces, no row shows both colours, so all 16 pairs
        // are tried.
        for (int fg = 0; fg < 4; ++fg)
          for (int bg = 0; bg < 4; ++bg)
            if (matchesAt(font, video, text, row, column, fg, bg))
              return TextPosition{row, column, fg, bg};
      }
    }
  }
  return std::nullopt;
}

}  // namespace headless
