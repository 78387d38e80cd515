#pragma once
// The layer's own 8x8 console font, used for DOS output while the screen is in graphics mode.

#include <array>
#include <cstddef>
#include <cstdint>

namespace platform {

// Glyph rows for the printable ASCII codes 0x20 to 0x7E; bit 7 is the leftmost pixel.
inline constexpr std::size_t consoleFontGlyphs = 95;
using ConsoleFont = std::array<std::array<std::uint8_t, 8>, consoleFontGlyphs>;
extern const ConsoleFont consoleFont;

// Draws character c into CGA mode-4 video memory at text cell (row, column) of the 40x25 grid,
// colour 3 on colour 0, as the BIOS teletype does in graphics mode. Codes outside the font draw
// a blank cell.
void drawConsoleGlyph(std::uint8_t* video, char c, int row, int column);

}  // namespace platform
