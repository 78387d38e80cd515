/*
 * Turns two small tables into the clock's pictures while compiling: edge widths become the frame,
 * and one-bit digit rows become two-bit glyphs. Both builders pack four pixels to a byte, leftmost
 * in the top bits, and store the even rows ahead of the odd ones. They start from zeroed arrays
 * because each pixel is ORed into its place.
 */
#include "timing/clock_face.h"

namespace {

// The frame is symmetric top to bottom and left to right; each row of its top half is an edge
// of `edgePixels` pixels in one colour on both sides and the rest in another.
struct FrameRow {
  int edgePixels;
  int edgeColour;
  int innerColour;
};
constexpr FrameRow frameTopHalf[16] = {
    {4, 0, 2}, {2, 0, 2}, {1, 0, 2}, {1, 0, 2}, {0, 0, 2}, {0, 0, 2}, {7, 2, 3}, {6, 2, 3},
    {6, 2, 3}, {6, 2, 3}, {6, 2, 3}, {6, 2, 3}, {6, 2, 3}, {6, 2, 3}, {6, 2, 3}, {6, 2, 3},
};

// Folds the lower and right halves onto the table: row 31 reads entry 0, row 16 reads entry 15,
// and column 31 counts as 0 from the edge. Both arguments must lie in 0 to 31.
constexpr int framePixel(int row, int column) {
  const FrameRow& r = frameTopHalf[row < 16 ? row : 31 - row];
  const int fromEdge = column < 16 ? column : 31 - column;
  return fromEdge < r.edgePixels ? r.edgeColour : r.innerColour;
}

constexpr auto buildFrame() {
  std::array<std::uint8_t, clockFrameRows * clockFrameWidthBytes> image{};
  for (int row = 0; row < clockFrameRows; ++row) {
    // Row 5 goes to packed row 16 + 2 = 18.
    const int packedRow = row % 2 == 0 ? row / 2 : 16 + row / 2;
    for (int column = 0; column < 32; ++column) {
      const int shift = 6 - 2 * (column % 4);
      image[packedRow * clockFrameWidthBytes + column / 4] |=
          std::uint8_t(framePixel(row, column) << shift);
    }
  }
  return image;
}

// One byte a row, top to bottom, bit 7 leftmost: a set bit is black, a clear one white.
constexpr std::uint8_t digitRows[10][clockGlyphRows] = {
    {0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xFE, 0x7C, 0x00},
    {0x38, 0x78, 0xF8, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0xFE, 0xFE, 0x00},
    {0x7C, 0xC6, 0xC6, 0x06, 0x06, 0x0C, 0x18, 0x30, 0x60, 0xC0, 0xC0, 0xFE, 0xFE, 0x00},
    {0x7C, 0xC6, 0xC6, 0x06, 0x06, 0x1E, 0x1E, 0x06, 0x06, 0xC6, 0xC6, 0xFE, 0x7C, 0x00},
    {0x1C, 0x3C, 0x3C, 0x6C, 0x6C, 0xCC, 0xCC, 0xCC, 0xFE, 0xFE, 0x0C, 0x0C, 0x0C, 0x00},
    {0xFE, 0xC0, 0xC0, 0xC0, 0xC0, 0xFC, 0xFE, 0x06, 0x06, 0xC6, 0xC6, 0xFE, 0x7C, 0x00},
    {0x0C, 0x18, 0x30, 0x30, 0x60, 0x78, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0xFE, 0x78, 0x00},
    {0xFE, 0xC6, 0xC6, 0x06, 0x06, 0x0E, 0x18, 0x18, 0x30, 0x30, 0x30, 0x30, 0x30, 0x00},
    {0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0x7C, 0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xFE, 0x7C, 0x00},
    {0x7C, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xC6, 0xFE, 0x7C, 0x0C, 0x18, 0x30, 0x60, 0x00},
};

constexpr auto buildGlyphs() {
  std::array<std::array<std::uint8_t, clockGlyphBytes>, 10> glyphs{};
  for (int digit = 0; digit < 10; ++digit) {
    for (int row = 0; row < clockGlyphRows; ++row) {
      const int packedRow = row % 2 == 0 ? row / 2 : 7 + row / 2;
      // The top row of digit 1, 0x38, becomes 0xF0 0x3F: two white pixels, three black, three
      // white.
      for (int pixel = 0; pixel < 8; ++pixel) {
        const bool set = digitRows[digit][row] & (0x80 >> pixel);
        const int colour = set ? 0 : 3;
        glyphs[digit][packedRow * 2 + pixel / 4] |= std::uint8_t(colour << (6 - 2 * (pixel % 4)));
      }
    }
  }
  return glyphs;
}

}  // namespace

// The extern declarations in the header give these const arrays external linkage; constinit stops
// the build if one would need initialising at run time.
constinit const std::array<std::uint8_t, clockFrameRows* clockFrameWidthBytes> clockFrameImage =
    buildFrame();
constinit const std::array<std::array<std::uint8_t, clockGlyphBytes>, 10> clockDigitGlyphs =
    buildGlyphs();
