#pragma once
// A picture of two-bit pixels (colours 0 to 3) and its conversions to the packed block, picture
// record and screen image layouts the game reads.

#include <cstdint>
#include <vector>

#include "rules/cga_screen.h"

namespace formats {

struct Bitmap {
  Bitmap() = default;
  Bitmap(int w, int h, std::uint8_t colour = 0)
      : width(w), height(h), pixels(std::size_t(w) * h, colour) {}

  std::uint8_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
  void set(int x, int y, std::uint8_t colour) {
    if (x >= 0 && y >= 0 && x < width && y < height)
      pixels[std::size_t(y) * width + x] = colour & 3;
  }
  // Copies src with its top-left corner at (x, y), clipped to this bitmap.
  void paste(const Bitmap& src, int x, int y);

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // one colour a pixel, row by row
};

// The packed block layout: the even rows, then the odd rows, width / 4 bytes a row, the leftmost
// pixel of a byte in its top two bits. Width must be a multiple of 4 and height even.
std::vector<std::uint8_t> packBlock(const Bitmap& bitmap);
Bitmap unpackBlock(const std::uint8_t* block, int rows, int widthBytes);

// A picture record: rows, bytes a row, two unread bytes (written 0), then the packed block.
std::vector<std::uint8_t> pictureRecord(const Bitmap& bitmap);

// The 16,384-byte CGA screen layout of a 320x200 bitmap, and back.
inline constexpr int screenImageBytes = rules::screenBytes;
std::vector<std::uint8_t> screenImage(const Bitmap& screen);
Bitmap fromScreenImage(const std::uint8_t* image);

}  // namespace formats
