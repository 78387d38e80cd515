#include "rules/pcx.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "rules/cga_screen.h"

namespace rules {

namespace {

constexpr int pcxLines = screenHeight;

// Writes the decoded bytes line by line, the lines alternating between the two banks.
class InterlacedWriter {
 public:
  explicit InterlacedWriter(std::uint8_t* image) : image_(image) {}

  bool complete() const { return line_ >= pcxLines; }

  // count copies of value, a line's piece at a time.
  void put(std::uint8_t value, int count = 1) {
    while (count > 0 && !complete()) {
      const int n = std::min(count, left_);
      std::memset(image_ + here_, value, std::size_t(n));
      here_ += n;
      left_ -= n;
      count -= n;
      if (left_ > 0) continue;
      std::swap(here_, other_);
      left_ = screenRowBytes;
      ++line_;
    }
  }

 private:
  std::uint8_t* image_;
  int here_ = 0;
  int other_ = bank1Offset;
  int left_ = screenRowBytes;
  int line_ = 0;
};

void put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = std::uint8_t(value & 0xFF);
  out[at + 1] = std::uint8_t(value >> 8);
}

std::vector<std::uint8_t> header(const PcxPalette& palette) {
  std::vector<std::uint8_t> h(pcxHeaderBytes, 0);
  h[0] = 0x0A;  // manufacturer
  h[1] = 5;     // version with a palette in the header
  h[2] = 1;     // run-length encoding
  h[3] = 2;     // bits a pixel
  put16(h, 4, 0);
  put16(h, 6, 0);
  put16(h, 8, screenWidth - 1);
  put16(h, 10, screenHeight - 1);
  put16(h, 12, screenWidth);  // resolution, as the screen's
  put16(h, 14, screenHeight);
  for (std::size_t i = 0; i < palette.size(); ++i)
    for (std::size_t c = 0; c < 3; ++c) h[16 + 3 * i + c] = palette[i][c];
  h[65] = 1;  // planes
  put16(h, 66, screenRowBytes);
  put16(h, 68, 1);  // colour palette
  return h;
}

}  // namespace

void decodePcx(const std::uint8_t* source, int sourceBytes, std::uint8_t* image) {
  InterlacedWriter out(image);
  int i = pcxHeaderBytes;
  while (!out.complete() && i < sourceBytes) {
    const std::uint8_t b = source[i++];
    if (b < 0xC0) {
      out.put(b);
      continue;
    }
    if (i >= sourceBytes) break;  // a run code without its value byte
    const std::uint8_t value = source[i++];
    // A count of 0 stands for 256; a run may go on into the next line.
    const int count = (b & 0x3F) == 0 ? 256 : b & 0x3F;
    out.put(value, count);
  }
  while (!out.complete()) out.put(0, screenRowBytes);
}

std::vector<std::uint8_t> encodePcx(const std::uint8_t* image, const PcxPalette& palette) {
  std::vector<std::uint8_t> out = header(palette);
  for (int y = 0; y < screenHeight; ++y) {
    const std::uint8_t* line = image + cgaByteOffset(0, y);
    for (int i = 0; i < screenRowBytes;) {
      int run = 1;
      while (i + run < screenRowBytes && run < 63 && line[i + run] == line[i]) ++run;
      if (run > 1 || line[i] >= 0xC0) out.push_back(std::uint8_t(0xC0 | run));
      out.push_back(line[i]);
      i += run;
    }
  }
  return out;
}

}  // namespace rules
