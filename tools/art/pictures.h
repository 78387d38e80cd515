#pragma once
// The drawings of the art tool, one function a picture file. Each returns the bitmaps of its
// records in file order (or the one full-screen bitmap of a PCX picture).

#include "formats/bitmap.h"
#include "tools/art/drawing_view.h"
#include "tools/art/strip_pictures.h"
#include "tools/art/studio_set.h"
#include "tools/art/title_pictures.h"

namespace art {

using formats::Bitmap;

}  // namespace art
