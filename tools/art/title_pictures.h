#pragma once
// The full-screen pictures of the title and the sketch pad, and the program's icon.

#include "formats/bitmap.h"
#include "tools/art/font.h"

namespace art {

// "logo.pcx" and "skpats": full screens, 320 x 200.
formats::Bitmap drawLogo(const FontBytes& font);
formats::Bitmap drawSketchPad();
// The program's icon: the title's sketch pad, doodle and pencil, alone on a black ground.
formats::Bitmap drawIcon();

}  // namespace art
