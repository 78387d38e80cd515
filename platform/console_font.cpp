/*
 * Draws one 8x8 character cell straight into interlaced 2-bit video memory, widening each font bit
 * to a two-bit pixel and overwriting whatever the cell held.
 */
#include "platform/console_font.h"

namespace platform {

// Placeholder shapes: the real glyphs come with the platform layer's font.
const std::uint8_t consoleFont[95][8] = {};

void drawConsoleGlyph(std::uint8_t* video, char c, int row, int column) {
  if (row < 0 || row >= 25 || column < 0 || column >= 40) return;
  const unsigned code = static_cast<unsigned char>(c);
  const std::uint8_t* glyph = code >= 0x20 && code < 0x7F ? consoleFont[code - 0x20] : nullptr;
  for (int r = 0; r < 8; ++r) {
    const int y = row * 8 + r;
    const std::uint8_t bits = glyph ? glyph[r] : 0;
    std::uint8_t left = 0, right = 0;
    for (int b = 0; b < 4; ++b) {
      if (bits & (0x80 >> b)) left |= 3 << (6 - 2 * b);
      if (bits & (0x08 >> b)) right |= 3 << (6 - 2 * b);
    }
    // Even scan lines fill the first 8192 bytes, odd ones the next bank: row 1, r 3, column 2
    // gives y 11 and offset 8192 + 400 + 4 = 8596.
    const int offset = (y & 1) * 8192 + (y >> 1) * 80 + column * 2;
    video[offset] = left;
    video[offset + 1] = right;
  }
}

}  // namespace platform
