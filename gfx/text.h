#pragma once
// Text drawing with the 8x8 font "smascii". Colour bytes: high nibble foreground, low nibble
// background. In a text, '~' breaks the line and '^' takes the next byte as a colour byte.

#include <cstdint>

inline constexpr int fontTableBytes = 512;
inline constexpr int cursorGlyph = 62;  // the caret's cell holds the text cursor
inline constexpr char lineBreak = '~';
inline constexpr char colourChange = '^';

struct TextState {
  std::uint16_t textForeground;
  std::uint16_t textBackground;
  std::int16_t textRow;
  std::int16_t textColumn;
};

extern TextState textState;
extern std::uint8_t fontTable[fontTableBytes];
extern std::uint8_t glyphBuffer[16];

void setTextColors(std::uint8_t colorByte);
void expandGlyph(int glyphIndex);
void drawGlyph(int glyphIndex);
void drawText(std::uint8_t colorByte, int y, int xByte, const char* text);
void drawTextToStore(std::uint8_t colorByte, int y, int xByte, const char* text);
