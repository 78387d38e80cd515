// PCX decoding, as the game reads the title picture and the sketch pad: whatever bytes were
// read, at most the buffer that holds them.

#include <algorithm>
#include <array>

#include "harness.h"
#include "rules/pcx.h"
#include "state/file_buffers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static std::array<std::uint8_t, 16384> image;
  rules::decodePcx(data, int(std::min<std::size_t>(size, studioBackgroundBytes)), image.data());
  return 0;
}
