#pragma once
// The writer of the game's two full-screen PCX pictures: 320x200, two bits a pixel, one plane,
// 80 bytes a line, run-length encoded, with a 128-byte header that other readers accept.

#include <cstdint>
#include <vector>

#include "formats/bitmap.h"

namespace art {

inline constexpr int pcxHeaderBytes = 128;

// Runs never cross the end of a line, as other readers expect.
std::vector<std::uint8_t> encodePcx(const formats::Bitmap& screen);

}  // namespace art
