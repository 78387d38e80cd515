#pragma once
// Our own 8x8 console font: the machine's DOS output in graphics mode, and the tools' labels
// when a data set has no font of its own.

#include <array>
#include <cstddef>
#include <cstdint>

namespace rules {

// Glyph rows for the printable ASCII codes 0x20 to 0x7E; bit 7 is the leftmost pixel.
inline constexpr std::size_t consoleFontGlyphs = 95;
using ConsoleFont = std::array<std::array<std::uint8_t, 8>, consoleFontGlyphs>;
extern const ConsoleFont consoleFont;

}  // namespace rules
