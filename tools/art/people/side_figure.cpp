// The person seen from the side: drawing at the easel, and seated on a chair.

#include "tools/art/people/side_figure.h"

#include <cmath>

#include "tools/art/people/figures.h"
#include "tools/art/people/shapes.h"

namespace people {

namespace {

// The side view faces right. Figure units as in front: the floor at 78 when standing.
struct SideBody {
  SideBody(const Person& p, double axisX, double drop) : bx(axisX) {
    const double t = p.tall;
    const bool man = p.sex == Sex::man;
    head = {bx + 1.6, 12.3 - t + drop, 7.8, 7.6};
    shoulderY = 21.5 - t + drop;
    chest = (man ? 6.6 : 5.8) + p.build * 0.4;
    waistY = 34 - t + drop;
    crotchY = 47 - t + drop;
  }
  double bx;
  Head head;
  double shoulderY, chest, waistY, crotchY;
  Point shoulder() const { return {bx + 0.8, shoulderY + 2.8}; }
};

Shape sideTorso(const SideBody& b, double bottomY) {
  const double x = b.bx, y = b.shoulderY;
  return unite(polygon({{x - b.chest + 0.8, y + 0.3},
                        {x + b.chest - 1.5, y + 0.3},
                        {x + b.chest, y + 4},
                        {x + b.chest - 0.6, b.waistY},
                        {x + b.chest - 0.2, bottomY},
                        {x - b.chest + 0.2, bottomY},
                        {x - b.chest + 0.8, b.waistY},
                        {x - b.chest, y + 3}}),
               capsule(x - b.chest + 2.6, y + 2.4, x + b.chest - 2.6, y + 2.4, 2.6));
}

void drawSideHead(Painter& pen, const Person& p, const ArtSources& art, const Head& h,
                  const std::string& face) {
  drawHair(pen, p, hairBehind(p, h, true), h, true);
  pen.fill(box(h.x - 3.2, h.y + 3, h.x + 1.4, h.y + 10.5), p.skin);
  pen.fill(unite(ellipse(h.x, h.y, h.rx, h.ry), ellipse(h.x + h.rx - 0.4, h.y + 1.0, 1.3, 1.1)),
           p.skin);
  stampMark(pen, findMark(art.marks, "side-face", face), h, -1, -2, p);
  if (p.has("lashes")) stampMark(pen, findMark(art.marks, "side-extra", "lashes"), h, -1, -2, p);
  if (p.has("glasses")) stampMark(pen, findMark(art.marks, "side-extra", "glasses"), h, -1, -2, p);
  if (p.has("moustache"))
    stampMark(pen, findMark(art.marks, "side-extra", "moustache"), h, -1, -2, p);
  if (p.has("beard"))
    drawHair(pen, p,
             intersect(ellipse(h.x + 0.3, h.y + 0.8, h.rx + 0.4, h.ry),
                       subtract(box(h.x - 1.5, h.y + 1.2, 100, 100),
                                ellipse(h.x + 6, h.y + 3.9, 2.4, 1.4))),
             h, true);
  drawHair(pen, p, hairInFront(p, h, true), h, true, hairJoin(p, h, true));
  drawHairTies(pen, p, h, true);
  pen.fill(ellipse(h.x - 1.2, h.y + 0.8, 1.1, 1.5), p.skin);
  if (p.has("earrings")) pen.dot(h.x - 0.8, h.y + 3.2, 1);
}

void drawSideClothes(Painter& pen, const Person& p, const SideBody& b, double skirtHem,
                     bool seated) {
  const bool skirt = p.bottom == "skirt" || p.top == "dress";
  const double x = b.bx;
  if (skirt && !seated) {
    const Shape s = polygon({{x - b.chest + 0.6, b.waistY - 0.5},
                             {x + b.chest - 0.6, b.waistY - 0.5},
                             {x + b.chest + 2.6, skirtHem},
                             {x - b.chest - 2.2, skirtHem}});
    if (p.top == "dress")
      pen.fill(unite(sideTorso(b, b.waistY + 0.5), s), p.topColour);
    else {
      pen.fill(s, p.bottomColour);
      pen.fill(sideTorso(b, b.waistY), p.topColour);
    }
  } else {
    const double bottom = p.top == "sweater" ? b.waistY + 3.5 : b.waistY;
    pen.fill(sideTorso(b, bottom), p.topColour);
    if (p.stripes >= 0)
      for (double sy : {b.shoulderY + 7.0, b.shoulderY + 11.0})
        pen.fill(intersect(sideTorso(b, bottom), box(0, sy, 100, sy + 1.6)), p.stripes, 0, false);
  }
  const double y = b.shoulderY;
  if (p.top == "jacket")
    pen.fill(polygon({{x + b.chest - 2.5, y + 0.2},
                      {x + b.chest + 0.2, y + 3.5},
                      {x + b.chest - 0.4, y + 10}}),
             p.tie >= 0 ? p.tie : p.shirtColour, 0, false);
  else if (p.top == "shirt" || p.top == "blouse")
    pen.fill(polygon({{x + 1, y - 0.3}, {x + 4.5, y + 0.3}, {x + 3, y + 2.8}}), p.shirtColour);
}

// A leg from the hip or knee down to the ankle, bare under a skirt, and its shoe pointing right.
void drawSideLeg(Painter& pen, const Person& p, Point top, Point ankle, bool bare) {
  pen.fill(capsule(top.x, top.y, ankle.x, ankle.y, bare ? 2.3 : 3.7),
           bare ? p.legColour : p.bottomColour);
  pen.fill(intersect(ellipse(ankle.x + 3, 75.5, p.sex == Sex::man ? 5.4 : 4.4, 2.5),
                     box(-100, 0, 100, 77.9)),
           p.shoes);
}

// Magenta, cyan or white, whichever the clothes (and bare legs under a skirt) do not use.
int chairColour(const Person& p) {
  const bool skirt = p.bottom == "skirt" || p.top == "dress";
  const int lower = p.top == "dress" ? p.topColour : p.bottomColour;
  for (int c : {2, 1, 3})
    if (c != p.topColour && c != lower && !(skirt && c == p.legColour)) return c;
  return p.topColour == 2 ? 1 : 2;
}

}  // namespace

formats::Bitmap easelFigure(const Person& p, const ArtSources& art, int frame) {
  formats::Bitmap bitmap(36, 74);
  // Everyone stands on the picture's bottom row: on the stage under the easel for the people
  // drawn at row 34, two rows above it for the tall two drawn at row 32.
  const double scale = 0.93;
  const double floorEdge = 74;
  Painter pen(bitmap, {0, floorEdge - 78 * scale, scale});
  const SideBody b(p, 14, 0);
  const bool skirt = p.bottom == "skirt" || p.top == "dress";
  const double hem = 56.5 - p.tall * 0.5;
  // The far arm rests behind the body.
  drawSleeve(pen, p, {b.bx - 0.5, b.shoulderY + 2.6}, {b.bx - 3.5, b.waistY - 2},
             {b.bx + 1, b.waistY + 1});
  // Legs: the far one a little behind, then the near one.
  for (double dx : {-2.8, 1.4})
    drawSideLeg(pen, p, {b.bx + dx * 0.5, b.crotchY - 5}, {b.bx + dx, 72.5}, skirt);
  if (!skirt)
    pen.fill(box(b.bx - b.chest + 0.4, b.waistY, b.bx + b.chest - 0.4, b.crotchY - 2),
             p.bottomColour, 0, false);
  drawSideClothes(pen, p, b, hem, false);
  drawSideHead(pen, p, art, b.head, "look");
  const Posture& arm = findPosture(art.postures, "easel" + std::to_string(frame));
  const Point s = b.shoulder();
  const Point elbow{b.bx + arm.rightElbow.x, b.shoulderY + arm.rightElbow.y};
  const Point hand{b.bx + arm.rightHand.x, b.shoulderY + arm.rightHand.y};
  drawSleeve(pen, p, s, elbow, hand);
  // The marker, held in the fist and pointing at the pad.
  pen.fill(capsule(hand.x + 0.5, hand.y - 0.5, hand.x + 4.2, hand.y - 1.6, 1.0), 3);
  pen.fill(disc(hand.x + 4.6, hand.y - 1.7, 0.9), 0, 0, false);
  pen.fill(disc(hand.x, hand.y, 2.4), p.skin);
  return bitmap;
}

formats::Bitmap seatedFigure(const Person& p, const ArtSources& art, bool rightSide) {
  const int rows = rightSide ? 66 : 68;
  formats::Bitmap bitmap(60, rows);
  const double scale = 0.96;
  // The right-hand picture is the left one mirrored, two rows shorter at the top; the chair and
  // the legs are 45 wide, in the middle.
  Painter pen(bitmap, {7, rows - 78 * scale, scale, rightSide});
  const double drop = 11;
  const SideBody b(p, 19, drop);
  const double seatY = b.crotchY - 2;
  // The chair: a padded seat on a pedestal, its cushion in the colour the clothes leave free.
  const int cushion = chairColour(p);
  const int trim = cushion == 3 ? 1 : 3;
  pen.fill(unite(box(21.5, seatY + 4, 24.5, 74), ellipse(23, 76, 9, 1.8)), trim);
  pen.fill(polygon({{7, seatY - 20}, {12.5, seatY - 21}, {14, seatY + 2}, {8, seatY + 4}}),
           cushion);
  pen.fill(unite(box(8, seatY + 0.5, 36, seatY + 4.5), disc(36, seatY + 2.5, 2.2)), cushion);
  pen.fill(box(9, seatY + 4.3, 36, seatY + 5.3), trim, 0, false);
  // Legs: thighs forward along the seat, shins down to the floor.
  const bool skirt = p.bottom == "skirt" || p.top == "dress";
  const Point hip{b.bx, seatY - 2.2}, knee{b.bx + 15, seatY - 2.4}, ankle{b.bx + 16.5, 72.5};
  for (double dx : {-1.2, 0.0})
    drawSideLeg(pen, p, {knee.x + dx, knee.y}, {ankle.x + dx, ankle.y}, skirt);
  if (skirt) {
    pen.fill(capsule(hip.x, hip.y, knee.x - 2, knee.y, 3.0), p.legColour);
    pen.fill(polygon({{hip.x - 4.5, hip.y - 4.5},
                      {hip.x + 3, hip.y - 4.5},
                      {knee.x - 1, knee.y - 3},
                      {knee.x + 1.2, knee.y + 2.8},
                      {hip.x - 4.5, hip.y + 2.8}}),
             p.top == "dress" ? p.topColour : p.bottomColour);
  } else {
    pen.fill(capsule(hip.x, hip.y, knee.x, knee.y, 3.7), p.bottomColour);
  }
  drawSideClothes(pen, p, b, 0, true);
  drawSideHead(pen, p, art, b.head, "smile");
  const Point s = b.shoulder();
  drawSleeve(pen, p, s, {b.bx + 2.2, b.waistY + 1}, {b.bx + 9.5, seatY - 5.5});
  pen.fill(disc(b.bx + 9.5, seatY - 5.5, 2.5), p.skin);
  return bitmap;
}

}  // namespace people
