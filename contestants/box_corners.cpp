#include "contestants/box_corners.h"

#include <array>

namespace {

// The top-left corner of a panel: '2' is the ground, 'p' the panel. The curve is wider than it
// is tall, so that it looks round on the 4:3 screen.
// clang-format off
constexpr const char* topLeft[8] = {
    "222222pp",
    "2222pppp",
    "222ppppp",
    "22pppppp",
    "2ppppppp",
    "2ppppppp",
    "pppppppp",
    "pppppppp",
};
// clang-format on

constexpr std::uint8_t pixel(int panel, bool flipX, bool flipY, int x, int y) {
  const char c = topLeft[flipY ? 7 - y : y][flipX ? 7 - x : x];
  return c == 'p' ? std::uint8_t(panel) : 2;
}

// Packed block layout: rows 0, 2, 4, 6 first, then 1, 3, 5, 7; two bytes a row.
constexpr std::array<std::uint8_t, 16> tile(int panel, bool flipX, bool flipY) {
  std::array<std::uint8_t, 16> out{};
  int i = 0;
  for (int parity = 0; parity < 2; ++parity)
    for (int y = parity; y < 8; y += 2)
      for (int half = 0; half < 2; ++half) {
        std::uint8_t v = 0;
        for (int p = 0; p < 4; ++p)
          v = std::uint8_t(v << 2 | pixel(panel, flipX, flipY, half * 4 + p, y));
        out[i++] = v;
      }
  return out;
}

}  // namespace

const std::array<std::array<std::uint8_t, 16>, 8> boxCorners = {
    tile(3, false, false), tile(3, true, false), tile(3, false, true), tile(3, true, true),
    tile(1, false, false), tile(1, true, false), tile(1, false, true), tile(1, true, true),
};
