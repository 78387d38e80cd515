/*
 * Converts bitmaps that hold one pixel a byte to and from layouts that hold four. Packing and
 * unpacking visit the rows in the same order, and both screen conversions share cgaByteOffset, so
 * each pair must be changed together. The packers throw on sizes their layout cannot hold; the
 * unpackers have no length to check, so the caller must supply the full number of bytes.
 */
#include "formats/bitmap.h"

#include <stdexcept>

#include "rules/cga_screen.h"

namespace formats {

// set drops pixels outside this bitmap, so x and y may be negative.
void Bitmap::paste(const Bitmap& src, int x, int y) {
  for (int sy = 0; sy < src.height; ++sy)
    for (int sx = 0; sx < src.width; ++sx) set(x + sx, y + sy, src.at(sx, sy));
}

namespace {

// Each step moves the earlier pixels up two bits: colours 1, 2, 3, 0 give 0x6C. All four pixels
// must lie inside the bitmap, as at does not check.
std::uint8_t packByte(const Bitmap& b, int x, int y) {
  std::uint8_t v = 0;
  for (int i = 0; i < 4; ++i) v = std::uint8_t(v << 2 | (b.at(x + i, y) & 3));
  return v;
}

}  // namespace

std::vector<std::uint8_t> packBlock(const Bitmap& bitmap) {
  if (bitmap.width % 4 != 0 || bitmap.height % 2 != 0)
    throw std::invalid_argument("a packed block needs a width in whole bytes and an even height");
  std::vector<std::uint8_t> out;
  out.reserve(std::size_t(bitmap.width / 4) * bitmap.height);
  // A bitmap of 4 rows is written in the order 0, 2, 1, 3.
  for (int parity = 0; parity < 2; ++parity)
    for (int y = parity; y < bitmap.height; y += 2)
      for (int x = 0; x < bitmap.width; x += 4) out.push_back(packByte(bitmap, x, y));
  return out;
}

Bitmap unpackBlock(const std::uint8_t* block, int rows, int widthBytes) {
  Bitmap b(widthBytes * 4, rows);
  std::size_t i = 0;
  for (int parity = 0; parity < 2; ++parity)
    for (int y = parity; y < rows; y += 2)
      for (int xb = 0; xb < widthBytes; ++xb) {
        const std::uint8_t v = block[i++];
        for (int p = 0; p < 4; ++p) b.set(xb * 4 + p, y, (v >> (6 - 2 * p)) & 3);
      }
  return b;
}

std::vector<std::uint8_t> pictureRecord(const Bitmap& bitmap) {
  std::vector<std::uint8_t> out{std::uint8_t(bitmap.height), std::uint8_t(bitmap.width / 4), 0, 0};
  const auto block = packBlock(bitmap);
  out.insert(out.end(), block.begin(), block.end());
  return out;
}

std::vector<std::uint8_t> screenImage(const Bitmap& screen) {
  if (screen.width != 320 || screen.height != 200)
    throw std::invalid_argument("a screen image is 320x200");
  // The pixels use 16,000 of the 16,384 bytes; the rest stay zero.
  std::vector<std::uint8_t> out(screenImageBytes, 0);
  for (int y = 0; y < 200; ++y)
    for (int xb = 0; xb < 80; ++xb) out[rules::cgaByteOffset(xb, y)] = packByte(screen, xb * 4, y);
  return out;
}

Bitmap fromScreenImage(const std::uint8_t* image) {
  Bitmap b(320, 200);
  for (int y = 0; y < 200; ++y)
    for (int xb = 0; xb < 80; ++xb) {
      const std::uint8_t v = image[rules::cgaByteOffset(xb, y)];
      for (int p = 0; p < 4; ++p) b.set(xb * 4 + p, y, (v >> (6 - 2 * p)) & 3);
    }
  return b;
}

}  // namespace formats
