#pragma once
// The drawings of the art tool, one function a picture file. Each returns the bitmaps of its
// records in file order (or the one full-screen bitmap of a PCX picture).

#include <vector>

#include "formats/bitmap.h"
#include "tools/art/font.h"

namespace art {

using formats::Bitmap;

// "setpats": the thirteen set pieces, record 4 included (unused by the game).
std::vector<Bitmap> drawStudioSet(const FontBytes& font);
// "dview": the drawing view's background, 320 x 160.
Bitmap drawDrawingView();
// "couches": couch 0 (left, team 0) and couch 1 (right, team 1), 56 x 70 each.
std::vector<Bitmap> drawCouches();
// "logo.pcx" and "skpats": full screens, 320 x 200.
Bitmap drawLogo(const FontBytes& font);
Bitmap drawSketchPad();
// The program's icon: the title's sketch pad, doodle and pencil, alone on a black ground.
Bitmap drawIcon();
// "champban": 264 x 48 on the list screen's colour-2 ground.
Bitmap drawChampionBanner(const FontBytes& font);
// "sbox": team 0's and team 1's score box, 48 x 32 each.
std::vector<Bitmap> drawScoreBoxes();

}  // namespace art
