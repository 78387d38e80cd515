#pragma once
// The countdown clock's frame and digit glyphs, in the layouts they are drawn from.

#include <array>
#include <cstdint>

inline constexpr int clockFrameRows = 32;
inline constexpr int clockFrameWidthBytes = 8;
inline constexpr int clockGlyphRows = 14;
inline constexpr int clockGlyphWidthBytes = 2;
inline constexpr int clockGlyphBytes = clockGlyphRows * clockGlyphWidthBytes;

// Packed block: the 16 even rows, then the 16 odd rows.
extern const std::array<std::uint8_t, clockFrameRows * clockFrameWidthBytes> clockFrameImage;
// Each digit in screen format: its 7 rows for even screen lines, then the 7 for odd lines.
extern const std::array<std::array<std::uint8_t, clockGlyphBytes>, 10> clockDigitGlyphs;
