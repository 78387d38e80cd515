#pragma once
// The CGA mode-4 screen image: 320x200 pixels of two bits, the even rows in the first bank
// and the odd rows in the second, 80 bytes a row, the leftmost pixel in a byte's top bits.

#include <cstdint>

namespace rules {

inline constexpr int screenWidth = 320;
inline constexpr int screenHeight = 200;
inline constexpr int screenBytes = 16384;
inline constexpr int bank1Offset = 8192;
inline constexpr int screenRowBytes = 80;

// The offset of byte column xByte of row y. Shifts floor, so a negative row or column lands
// before the image (or in the wrong bank far outside it) and 64 bits keep any int's address
// from wrapping back inside.
constexpr std::int64_t cgaByteOffset(int xByte, int y) {
  return (y & 1) * std::int64_t(bank1Offset) + std::int64_t(y >> 1) * screenRowBytes + xByte;
}

// The byte holding pixel (x, y), and the shift of its two bits within that byte.
constexpr std::int64_t cgaPixelOffset(int x, int y) {
  return cgaByteOffset(x >> 2, y);
}
constexpr int cgaPixelShift(int x) {
  return 2 * (3 - (x & 3));
}

}  // namespace rules
