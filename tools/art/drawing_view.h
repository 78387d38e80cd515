#pragma once
// The drawing view's background and the couches: "dview" and "couches".

#include <vector>

#include "formats/bitmap.h"

namespace art {

// "dview": the drawing view's background, 320 x 160.
formats::Bitmap drawDrawingView();
// "couches": couch 0 (left, team 0) and couch 1 (right, team 1), 56 x 70 each.
std::vector<formats::Bitmap> drawCouches();

}  // namespace art
