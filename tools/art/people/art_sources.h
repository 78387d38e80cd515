#pragma once
// What every picture of a person is drawn from: the pixel marks and the postures.

#include "tools/art/people/pixel_marks.h"
#include "tools/art/people/poses.h"

namespace people {

struct ArtSources {
  PixelMarks marks;
  Postures postures;
};

// The rows of a standing figure that a pose replaces on screen; arms stay above them so a pose
// joins the standing figure's lower part.
inline constexpr int poseRows = 34;

}  // namespace people
