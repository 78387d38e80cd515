// PCX decoding, as the game reads the title picture and the sketch pad: whatever bytes were
// read, at most the buffer that holds them. Whatever picture comes out, the encoder of the data
// tools must write it so that it decodes to the same picture again.

#include <algorithm>
#include <array>
#include <cstring>

#include "game_machine.h"
#include "harness.h"
#include "rules/cga_screen.h"
#include "rules/pcx.h"
#include "state/file_buffers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::array<std::uint8_t, 16384> image, again;
  image.fill(0);
  rules::decodePcx(data, int(std::min<std::size_t>(size, studioBackgroundBytes)), image.data());
  const rules::PcxPalette palette = {{{0, 0, 0}, {85, 255, 255}, {255, 85, 255}, {255, 255, 255}}};
  const std::vector<std::uint8_t> encoded = rules::encodePcx(image.data(), palette);
  again.fill(0xA5);
  rules::decodePcx(encoded.data(), int(encoded.size()), again.data());
  for (int y = 0; y < rules::screenHeight; ++y) {
    const std::int64_t line = rules::cgaByteOffset(0, y);
    fuzz::check(std::memcmp(&image[line], &again[line], rules::screenRowBytes) == 0,
                "an encoded picture decodes to another");
  }
  return 0;
}
