#pragma once
// Text drawing with the 8x8 font "smascii". Colour bytes: high nibble foreground, low nibble
// background. In a text, '~' breaks the line and '^' takes the next byte as a colour byte.

#include <cstdint>

#include "state/text_state.h"

inline constexpr int cursorGlyph = 62;  // the caret's cell holds the text cursor
inline constexpr char lineBreak = '~';
inline constexpr char colourChange = '^';

void setTextColors(std::uint8_t colorByte);
void expandGlyph(int glyphIndex);
void drawGlyph(int glyphIndex);
void drawText(std::uint8_t colorByte, int y, int xByte, const char* text);
void drawTextToStore(std::uint8_t colorByte, int y, int xByte, const char* text);
