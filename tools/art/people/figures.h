#pragma once
// The pictures of one person, drawn from the person's looks and the postures.

#include <string>

#include "formats/bitmap.h"
#include "tools/art/people/person.h"
#include "tools/art/people/pixel_marks.h"
#include "tools/art/people/poses.h"
#include "tools/art/people/shapes.h"

namespace people {

struct ArtSources {
  PixelMarks marks;
  Postures postures;
};

// The rows of a standing figure that a pose replaces on screen; arms stay above them so a pose
// joins the standing figure's lower part.
inline constexpr int poseRows = 34;

// Standing, 40 x 78, facing out of the screen, in the named front posture. The arms are cut off
// above the rows a pose leaves alone unless clipArms is false.
formats::Bitmap standingFigure(const Person& person, const ArtSources& art,
                               const std::string& posture, bool clipArms = true);
// A waiting team member, 40 x 50: the standing figure drawn smaller.
formats::Bitmap smallFigure(const Person& person, const ArtSources& art);
// At the easel, 36 x 74, side on and facing right, drawing with the arm of posture "easel<k>".
// The feet stand on the bottom row.
formats::Bitmap easelFigure(const Person& person, const ArtSources& art, int frame);
// Seated on a chair, 60 x 68 on the left of the studio facing right, or 60 x 66 on the right
// facing left.
formats::Bitmap seatedFigure(const Person& person, const ArtSources& art, bool rightSide);

// Shared by the front and side drawings.
struct Head {
  double x, y, rx, ry;
};
Shape hairBehind(const Person& person, const Head& head, bool side);
Shape hairInFront(const Person& person, const Head& head, bool side);
// The hair behind that the hair in front joins without a contour (a bun stays apart).
Shape hairJoin(const Person& person, const Head& head, bool side);
// Hair in the person's colour; black hair gets a contour and a shine in its edge colour so that
// it shows on the black studio.
void drawHair(Painter& painter, const Person& person, const Shape& hair, const Head& head,
              bool side, const Shape& joined = nullptr);
// The bands that tie pigtails and ponytails, in a colour that stands out from the hair.
void drawHairTies(Painter& painter, const Person& person, const Head& head, bool side);
// An arm from the shoulder to the wrist, in its sleeve (short sleeves on a T-shirt or a dress).
void drawSleeve(Painter& painter, const Person& person, Point shoulder, Point elbow, Point hand);
// Lays the mark pixel for pixel with its top left corner (left, top) pixels from the head's
// middle, whatever the scale.
void stampMark(Painter& painter, const PixelMark& mark, const Head& head, int left, int top,
               const Person& person);
int mouthColour(const Person& person);

}  // namespace people
