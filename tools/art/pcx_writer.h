#pragma once
// The writer of the game's two full-screen PCX pictures, from a drawn 320x200 bitmap.

#include <cstdint>
#include <vector>

#include "formats/bitmap.h"
#include "rules/pcx.h"

namespace art {

// The rules' encoder, with the game's four colours in the header.
std::vector<std::uint8_t> encodePcx(const formats::Bitmap& screen);

}  // namespace art
