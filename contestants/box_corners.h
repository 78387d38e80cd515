#pragma once

#include <array>
#include <cstdint>

// The eight 8x8 corner tiles of the champion list's two panels, packed blocks of 8 rows x 2
// bytes: top-left, top-right, bottom-left, bottom-right of the colour-3 panel, then the same four
// of the colour-1 panel, all on colour-2 ground.
extern const std::array<std::array<std::uint8_t, 16>, 8> boxCorners;
