#pragma once
// The game's two full-screen PCX pictures: 320x200, two bits a pixel, one plane, 80 bytes a
// line, run-length encoded after a 128-byte header. The decoder writes the CGA screen image
// (see rules/cga_screen.h) directly.

#include <array>
#include <cstdint>
#include <vector>

namespace rules {

inline constexpr int pcxHeaderBytes = 128;

// Decodes sourceBytes bytes of a PCX file into a 16,384-byte screen image. A run may go on
// into the next line; a source that ends early leaves the rest of the picture black. Never
// reads past the source nor writes past the image.
void decodePcx(const std::uint8_t* source, int sourceBytes, std::uint8_t* image);

// Encodes a 16,384-byte screen image. The header carries the four colours given (r, g, b
// each), which the game ignores and other readers show. Runs never cross the end of a line,
// as other readers expect.
using PcxPalette = std::array<std::array<std::uint8_t, 3>, 4>;
std::vector<std::uint8_t> encodePcx(const std::uint8_t* image, const PcxPalette& palette);

}  // namespace rules
