#pragma once
// The pictures of the strips: the champion list's banner and the score boxes.

#include <vector>

#include "formats/bitmap.h"
#include "tools/art/font.h"

namespace art {

// "champban": 264 x 48 on the list screen's colour-2 ground.
formats::Bitmap drawChampionBanner(const FontBytes& font);
// "sbox": team 0's and team 1's score box, 48 x 32 each.
std::vector<formats::Bitmap> drawScoreBoxes();

}  // namespace art
