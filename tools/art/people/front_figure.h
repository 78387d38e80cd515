#pragma once
// A person facing out of the screen: standing, and small as a waiting team member.

#include <string>

#include "formats/bitmap.h"
#include "tools/art/people/art_sources.h"
#include "tools/art/people/person.h"

namespace people {

// Standing, 40 x 78, facing out of the screen, in the named front posture. The arms are cut off
// above the rows a pose leaves alone unless clipArms is false.
formats::Bitmap standingFigure(const Person& person, const ArtSources& art,
                               const std::string& posture, bool clipArms = true);
// A waiting team member, 40 x 50: the standing figure drawn smaller.
formats::Bitmap smallFigure(const Person& person, const ArtSources& art);

}  // namespace people
