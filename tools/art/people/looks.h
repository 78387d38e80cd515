#pragma once
// The looks the front and the side drawings of a person share: hair, sleeves, marks, mouth.

#include "tools/art/people/person.h"
#include "tools/art/people/pixel_marks.h"
#include "tools/art/people/poses.h"
#include "tools/art/people/shapes.h"

namespace people {

// A head, where the looks are drawn.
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
