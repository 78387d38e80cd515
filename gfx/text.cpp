#include "gfx/text.h"

#include "gfx/image_store.h"
#include "gfx/screen.h"

namespace {

constexpr int glyphCount = fontTableBytes / 8;

// One nibble of a font row as four two-bit pixels, its highest bit leftmost.
std::uint8_t expandNibble(int nibble) {
  std::uint8_t out = 0;
  for (int bit = 3; bit >= 0; --bit) {
    const int colour = (nibble >> bit) & 1 ? textState.textForeground : textState.textBackground;
    out = std::uint8_t((out << 2) | (colour & 3));
  }
  return out;
}

// Runs the text's glyphs and control characters; place(glyph, row, column) draws one cell.
template <typename PlaceFn>
void layOutText(std::uint8_t colorByte, int y, int xByte, const char* text, std::int16_t& row,
                std::int16_t& column, PlaceFn place) {
  setTextColors(colorByte);
  row = std::int16_t(y);
  column = std::int16_t(xByte);
  for (const char* p = text; *p != 0; ++p) {
    const std::uint8_t c = std::uint8_t(*p);
    if (c == lineBreak) {
      column = std::int16_t(xByte);
      row = std::int16_t(row + 8);
    } else if (c == colourChange) {
      // A caret at the very end has no colour byte: stop rather than read past the text.
      if (p[1] == 0) break;
      setTextColors(std::uint8_t(*++p));
    } else {
      place(c - 0x20, row, column);
      column = std::int16_t(column + 2);
    }
  }
}

}  // namespace

void setTextColors(std::uint8_t colorByte) {
  textState.textForeground = colorByte >> 4;
  textState.textBackground = colorByte & 0x0F;
}

void expandGlyph(int glyphIndex) {
  // A code outside the font draws as an empty cell instead of reading past the table.
  const bool inFont = glyphIndex >= 0 && glyphIndex < glyphCount;
  for (int r = 0; r < 8; ++r) {
    const std::uint8_t bits = inFont ? fontState.fontTable[glyphIndex * 8 + r] : 0;
    std::uint8_t* out = fontState.glyphBuffer + (r % 2) * 8 + (r / 2) * 2;
    out[0] = expandNibble(bits >> 4);
    out[1] = expandNibble(bits & 0x0F);
  }
}

void drawGlyph(int glyphIndex) {
  expandGlyph(glyphIndex);
  putBlock(fontState.glyphBuffer, textState.textRow, textState.textColumn, 8, 2);
}

void drawText(std::uint8_t colorByte, int y, int xByte, const char* text) {
  layOutText(colorByte, y, xByte, text, textState.textRow, textState.textColumn,
             [](int glyph, int, int) { drawGlyph(glyph); });
}

void drawTextToStore(std::uint8_t colorByte, int y, int xByte, const char* text) {
  std::int16_t row = 0;
  std::int16_t column = 0;
  layOutText(colorByte, y, xByte, text, row, column, [](int glyph, int atRow, int atColumn) {
    expandGlyph(glyph);
    putBlockToImage(StoreScreen, fontState.glyphBuffer, atRow, atColumn, 8, 2);
  });
}
