#pragma once
// A person side on: at the easel, and seated on a chair.

#include "formats/bitmap.h"
#include "tools/art/people/art_sources.h"
#include "tools/art/people/person.h"

namespace people {

// At the easel, 36 x 74, side on and facing right, drawing with the arm of posture "easel<k>".
// The feet stand on the bottom row.
formats::Bitmap easelFigure(const Person& person, const ArtSources& art, int frame);
// Seated on a chair, 60 x 68 on the left of the studio facing right, or 60 x 66 on the right
// facing left.
formats::Bitmap seatedFigure(const Person& person, const ArtSources& art, bool rightSide);

}  // namespace people
