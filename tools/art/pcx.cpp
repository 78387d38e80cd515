#include "tools/art/pcx.h"

#include <stdexcept>

#include "formats/png.h"

namespace art {

namespace {

void put16(std::vector<std::uint8_t>& out, std::size_t at, int value) {
  out[at] = std::uint8_t(value & 0xFF);
  out[at + 1] = std::uint8_t(value >> 8);
}

std::vector<std::uint8_t> header() {
  std::vector<std::uint8_t> h(pcxHeaderBytes, 0);
  h[0] = 0x0A;  // manufacturer
  h[1] = 5;     // version with a palette in the header
  h[2] = 1;     // run-length encoding
  h[3] = 2;     // bits a pixel
  put16(h, 4, 0);
  put16(h, 6, 0);
  put16(h, 8, 319);
  put16(h, 10, 199);
  put16(h, 12, 320);  // resolution, as the screen's
  put16(h, 14, 200);
  // The palette of the header: the game's four colours first, the rest black. The game itself
  // ignores it (its palette is fixed); other readers show the picture in the right colours.
  for (std::size_t i = 0; i < formats::gamePalette.size(); ++i) {
    h[16 + 3 * i] = formats::gamePalette[i].r;
    h[17 + 3 * i] = formats::gamePalette[i].g;
    h[18 + 3 * i] = formats::gamePalette[i].b;
  }
  h[65] = 1;  // planes
  put16(h, 66, 80);
  put16(h, 68, 1);  // colour palette
  return h;
}

}  // namespace

std::vector<std::uint8_t> encodePcx(const formats::Bitmap& screen) {
  if (screen.width != 320 || screen.height != 200)
    throw std::invalid_argument("the game's PCX pictures are 320x200");
  std::vector<std::uint8_t> out = header();
  std::uint8_t line[80];
  for (int y = 0; y < 200; ++y) {
    for (int xb = 0; xb < 80; ++xb) {
      std::uint8_t v = 0;
      for (int i = 0; i < 4; ++i) v = std::uint8_t(v << 2 | screen.at(xb * 4 + i, y));
      line[xb] = v;
    }
    for (int i = 0; i < 80;) {
      int run = 1;
      while (i + run < 80 && run < 63 && line[i + run] == line[i]) ++run;
      if (run > 1 || line[i] >= 0xC0) out.push_back(std::uint8_t(0xC0 | run));
      out.push_back(line[i]);
      i += run;
    }
  }
  return out;
}

}  // namespace art
