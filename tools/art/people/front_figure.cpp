// The person seen from the front: standing on the studio set and waiting beside the easel.

#include "tools/art/people/front_figure.h"

#include <cmath>

#include "tools/art/people/figures.h"
#include "tools/art/people/shapes.h"

namespace people {

namespace {

// Where the body's parts lie, in figure units: 40 across, the floor at 78.
struct FrontBody {
  // The tall value lifts head, shoulders, waist and crotch by the same amount while the shoes stay
  // on the floor, so the extra height goes to the legs. With tall = 2 the shoulders move from 21.5
  // to 19.5 and the waist from 34 to 32: the torso keeps its 12.5 units.
  explicit FrontBody(const Person& p) {
    const double t = p.tall;
    const bool man = p.sex == Sex::man;
    head = {cx, 12.3 - t, man ? 8.4 : 8.0, 7.6};
    shoulderY = 21.5 - t;
    // Build widens the shoulders in full but waist and hips by half: a man of build 2 has
    // half-widths of 12.5, 9.5 and 10.
    shoulderHalf = (man ? 10.5 : 9.0) + p.build;
    waistY = 34 - t;
    waistHalf = (man ? 8.5 : 6.8) + p.build * 0.5;
    hipHalf = (man ? 9.0 : 8.4) + p.build * 0.5;
    crotchY = 47 - t;
  }
  double cx = 20;
  Head head;
  double shoulderY, shoulderHalf, waistY, waistHalf, hipHalf, crotchY;
  // The joint where an arm starts, set 2.8 units in from the shoulder's edge and down from its
  // top; side is -1 for the left of the picture and 1 for the right.
  Point shoulder(int side) const { return {cx + side * (shoulderHalf - 2.8), shoulderY + 2.8}; }
};

// Must run before drawTorso, which paints the skirt or sweater over the tops of the legs.
void drawLegs(Painter& pen, const Person& p, const FrontBody& b) {
  const bool skirt = p.bottom == "skirt" || p.top == "dress";
  if (skirt) {
    for (int side : {-1, 1})
      pen.fill(capsule(b.cx + side * 3.4, b.crotchY - 4, b.cx + side * 3.9, 73, 2.3), p.legColour);
  } else {
    Shape legs = box(b.cx - b.hipHalf + 0.4, b.waistY, b.cx + b.hipHalf - 0.4, b.crotchY - 2);
    for (int side : {-1, 1})
      legs = unite(legs, capsule(b.cx + side * 4.6, b.crotchY - 3, b.cx + side * 4.9, 72.5, 3.8));
    // One pixel of black between the legs, up to the crotch.
    pen.fill(subtract(legs, box(b.cx - 0.5, b.crotchY - 1, b.cx + 0.5, 80)), p.bottomColour);
  }
  for (int side : {-1, 1}) {
    const double w = p.sex == Sex::man ? 4.8 : 3.8;
    // The ellipse reaches exactly 78, the floor, so the box trims it just above that.
    pen.fill(intersect(ellipse(b.cx + side * 5.6, 75.5, w, 2.5), box(0, 0, 40, 77.9)), p.shoes);
  }
}

// The caller chooses where the garment ends, at the waist or below it. The capsule rounds off the
// shoulders.
Shape torsoShape(const FrontBody& b, double bottomY, double bottomHalf) {
  const double s = b.shoulderHalf, y = b.shoulderY;
  return unite(polygon({{b.cx - s + 1.5, y},
                        {b.cx + s - 1.5, y},
                        {b.cx + s, y + 3},
                        {b.cx + b.waistHalf, b.waistY},
                        {b.cx + bottomHalf, bottomY},
                        {b.cx - bottomHalf, bottomY},
                        {b.cx - b.waistHalf, b.waistY},
                        {b.cx - s, y + 3}}),
               capsule(b.cx - s + 2.5, y + 2.2, b.cx + s - 2.5, y + 2.2, 2.6));
}

void drawTorso(Painter& pen, const Person& p, const FrontBody& b) {
  const double cx = b.cx, y = b.shoulderY;
  if (p.top == "dress" || p.bottom == "skirt") {
    // The hem rises by only half of tall, so a taller person gets a slightly longer skirt as well
    // as longer legs.
    const double hem = 56.5 - p.tall * 0.5;
    const Shape skirt = polygon({{cx - b.waistHalf, b.waistY - 0.5},
                                 {cx + b.waistHalf, b.waistY - 0.5},
                                 {cx + b.hipHalf + 3.4, hem},
                                 {cx - b.hipHalf - 3.4, hem}});
    if (p.top == "dress") {
      // The bodice ends 0.5 below the waist and the skirt starts 0.5 above it; the overlap leaves
      // no gap in the dress.
      pen.fill(unite(torsoShape(b, b.waistY + 0.5, b.waistHalf), skirt), p.topColour);
    } else {
      pen.fill(skirt, p.bottomColour);
      pen.fill(torsoShape(b, b.waistY, b.waistHalf), p.topColour);
    }
  } else {
    // A sweater hangs 3.5 units over the trousers; other tops stop at the waist and get a thin
    // black line below it.
    const bool long_ = p.top == "sweater";
    const double bottom = long_ ? b.waistY + 3.5 : b.waistY;
    pen.fill(torsoShape(b, bottom, long_ ? b.hipHalf - 0.3 : b.waistHalf), p.topColour);
    if (!long_)
      pen.fill(box(cx - b.waistHalf + 0.5, b.waistY + 0.2, cx + b.waistHalf - 0.5, b.waistY + 1.2),
               0, 0, false);
  }
  // A negative colour means no stripes. They are cut to the torso's outline and drawn before
  // collar and tie, which stay on top.
  if (p.stripes >= 0)
    for (double sy : {y + 7.0, y + 11.0})
      pen.fill(intersect(torsoShape(b, b.waistY + 3.5, b.hipHalf - 0.3), box(0, sy, 40, sy + 1.6)),
               p.stripes, 0, false);
  if (p.top == "jacket") {
    pen.fill(polygon({{cx - 3.6, y - 0.5}, {cx + 3.6, y - 0.5}, {cx, y + 10}}), p.shirtColour);
    if (p.tie >= 0)
      pen.fill(unite(polygon({{cx - 1, y + 1},
                              {cx + 1, y + 1},
                              {cx + 1.4, y + 8},
                              {cx, y + 9.5},
                              {cx - 1.4, y + 8}}),
                     box(cx - 1.2, y - 0.2, cx + 1.2, y + 1.2)),
               p.tie, 0, false);
    pen.fill(box(cx - 0.4, y + 10.5, cx + 0.4, b.waistY), 0, 0, false);
    pen.dot(cx + 1.8, y + 12.5, p.shirtColour);
  } else if (p.top == "shirt" || p.top == "blouse") {
    for (int side : {-1, 1})
      pen.fill(polygon({{cx, y - 0.3}, {cx + side * 4.2, y - 0.6}, {cx + side * 2.6, y + 2.8}}),
               p.shirtColour);
    if (p.tie >= 0)
      pen.fill(unite(box(cx - 0.9, y + 1.5, cx + 0.9, y + 9), disc(cx, y + 1.2, 1.3)), p.tie);
    else
      for (double by : {y + 5.0, y + 8.5}) pen.dot(cx, by, 0);
  } else if (p.top == "tshirt" || p.top == "sweater" || p.top == "dress") {
    // These tops have no tie, so a tie colour, if set, fills the neckline instead of bare skin.
    pen.fill(intersect(ellipse(cx, y - 0.5, 3.4, 2.4), box(0, y - 0.2, 40, y + 3)),
             p.tie >= 0 ? p.tie : p.skin);
  }
}

void drawHead(Painter& pen, const Person& p, const ArtSources& art, const Head& h,
              const Posture& pose, bool small) {
  // The ears come first so that the face covers their inner halves.
  for (int side : {-1, 1}) pen.fill(ellipse(h.x + side * h.rx, h.y + 0.6, 1.4, 1.9), p.skin);
  pen.fill(ellipse(h.x, h.y, h.rx, h.ry), p.skin);
  if (p.has("earrings"))
    for (int side : {-1, 1}) pen.dot(h.x + side * (h.rx + 0.3), h.y + 3, 1);
  // The small face is a single mark: the posture's eyes and mouth are ignored, and glasses replace
  // the smile. Beard and hair are still drawn.
  if (small) {
    stampMark(pen, findMark(art.marks, "small-face", p.has("glasses") ? "glasses" : "smile"), h, -4,
              0, p);
  } else {
    if (p.has("blush") && p.skin == 3)
      for (int side : {-1, 1}) pen.dot(h.x + side * 5 - (side > 0), h.y + 2, 2);
    stampMark(pen, findMark(art.marks, "front-eyes", pose.eyes), h, -6, -2, p);
    if (p.has("lashes")) stampMark(pen, findMark(art.marks, "front-extra", "lashes"), h, -6, -2, p);
    stampMark(pen, findMark(art.marks, "front-nose", "plain"), h, -6, 1, p);
    stampMark(pen, findMark(art.marks, "front-mouth", pose.mouth), h, -6, 3, p);
    if (p.has("moustache"))
      stampMark(pen, findMark(art.marks, "front-extra", "moustache"), h, -6, 2, p);
    if (p.has("glasses"))
      stampMark(pen, findMark(art.marks, "front-extra", "glasses"), h, -6, -2, p);
    if (p.has("freckles"))
      stampMark(pen, findMark(art.marks, "front-extra", "freckles"), h, -6, 1, p);
  }
  // The beard is drawn after the mouth, so an ellipse around the mouth is cut out of it to keep
  // the mouth visible.
  if (p.has("beard"))
    drawHair(pen, p,
             intersect(ellipse(h.x, h.y + 0.8, h.rx + 0.4, h.ry),
                       subtract(box(0, h.y + 1.2, 40, 40), ellipse(h.x, h.y + 3.9, 3.4, 1.7))),
             h, false);
  drawHair(pen, p, hairInFront(p, h, false), h, false, hairJoin(p, h, false));
  drawHairTies(pen, p, h, false);
}

void drawArm(Painter& pen, const Person& p, Point shoulder, Point elbow, Point hand, bool palm) {
  drawSleeve(pen, p, shoulder, elbow, hand);
  if (palm) {
    // An open hand held flat, fingers pointing outwards, the thumb up.
    const double out = hand.x < 20 ? -1 : 1;
    // The side of the centre line x = 20 on which the hand lies, not the arm it belongs to,
    // decides where the fingers point.
    pen.fill(unite(ellipse(hand.x + out * 1.2, hand.y - 0.8, 3.4, 1.5),
                   ellipse(hand.x - out * 0.6, hand.y - 2.4, 1.0, 1.4)),
             p.skin);
  } else {
    pen.fill(disc(hand.x, hand.y, 2.8), p.skin);
  }
}

void drawArms(Painter& pen, const Person& p, const FrontBody& b, const Posture& pose) {
  // Posture points count x from the body's centre and y for a person of tall 0. With tall = 2,
  // (12, 40) becomes (32, 38), so the arms rise with the shoulders.
  auto at = [&](Point q) { return Point{b.cx + q.x, q.y - p.tall}; };
  drawArm(pen, p, b.shoulder(-1), at(pose.leftElbow), at(pose.leftHand), pose.palms);
  drawArm(pen, p, b.shoulder(1), at(pose.rightElbow), at(pose.rightHand), pose.palms);
}

// Paints from back to front: hair behind the head, legs, neck, torso, head, then arms, so that
// raised hands pass in front of the face.
void drawFront(Painter& pen, const Person& p, const ArtSources& art, const Posture& pose,
               bool small, int armClipRow) {
  const FrontBody b(p);
  drawHair(pen, p, hairBehind(p, b.head, false), b.head, false);
  drawLegs(pen, p, b);
  pen.fill(box(b.cx - 2.3, b.head.y + 3, b.cx + 2.3, b.shoulderY + 1), p.skin);
  drawTorso(pen, p, b);
  drawHead(pen, p, art, b.head, pose, small);
  // Set only now, so that the limit applies to the arms and not to the body.
  pen.setClipRow(armClipRow);
  drawArms(pen, p, b, pose);
}

}  // namespace

// At 40 x 78 one figure unit is one pixel. With clipArms the arms stop at poseRows, so the rows
// below match the standing figure that stays on screen; 1 << 20 lies far below the bitmap and
// clips nothing.
formats::Bitmap standingFigure(const Person& person, const ArtSources& art,
                               const std::string& posture, bool clipArms) {
  formats::Bitmap bitmap(40, 78);
  Painter pen(bitmap, {});
  drawFront(pen, person, art, findPosture(art.postures, posture), false,
            clipArms ? poseRows : 1 << 20);
  return bitmap;
}

formats::Bitmap smallFigure(const Person& person, const ArtSources& art) {
  formats::Bitmap bitmap(40, 50);
  const double scale = 0.66;
  // The offsets keep the centre at column 20 and put the floor at the bottom edge: 20 * 0.66 + 6.8
  // = 20 and 78 * 0.66 - 1.48 = 50.
  Painter pen(bitmap, {20 - 20 * scale, 50 - 78 * scale, scale});
  drawFront(pen, person, art, findPosture(art.postures, "neutral-" + person.neutral), true,
            1 << 20);
  return bitmap;
}

}  // namespace people
