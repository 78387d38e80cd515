#pragma once
// The studio's set pieces: "setpats".

#include <vector>

#include "formats/bitmap.h"
#include "tools/art/font.h"

namespace art {

// "setpats": the thirteen set pieces, record 4 included (unused by the game).
std::vector<formats::Bitmap> drawStudioSet(const FontBytes& font);

}  // namespace art
