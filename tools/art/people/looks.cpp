// Hair, arms and faces, shared by the front and side drawings.

#include "tools/art/people/looks.h"

#include <cmath>
#include <stdexcept>

#include "tools/art/people/figures.h"
#include "tools/art/people/shapes.h"

namespace people {

namespace {

// Builds hair as shapes measured from the head's centre, and paints hair, sleeves and pixel marks
// through a Painter. Hair comes in two layers: the side drawing fills hairBehind first, then the
// neck and head over it, stamps the face, and adds hairInFront and the ties last. hairJoin hands
// the back layer to drawHair again so that the two layers merge without a contour between them.
// Styles are chosen by comparing p.hair with fixed words, and hairBehind is the function that
// rejects an unknown one.
Shape nothing() {
  return [](double, double) { return false; };
}

// Hair over the crown, down to the hairline above the forehead and over the ears at the sides.
Shape crown(const Head& h, bool side) {
  const Shape cap = ellipse(h.x - (side ? 0.5 : 0), h.y - 0.7, h.rx + 0.8, h.ry + 0.8);
  if (side)
    return intersect(cap, [=](double x, double y) {
      // The side view faces right, so smaller x is the back of the head. Hair covers everything
      // above the hairline, reaches 3.2 rows below the centre at the back, and steps up through a
      // short strip in front of the ear.
      return y < h.y - 2.6 || (x < h.x - 0.6 && y < h.y + 3.2) || (x < h.x + 1 && y < h.y - 1);
    });
  return intersect(cap, [=](double x, double y) {
    return y < h.y - 2.6 || (std::abs(x - h.x) > h.rx - 1.3 && y < h.y + 0.3);
  });
}

// A ring of count discs spaced evenly round an ellipse, which gives hair a scalloped rim. A count
// of 8 puts one every 45 degrees; a count of 0 leaves the empty shape.
Shape curls(double cx, double cy, double rx, double ry, int count, double r) {
  Shape s = nothing();
  for (int i = 0; i < count; ++i) {
    const double a = 2 * M_PI * i / count;
    s = unite(s, disc(cx + rx * std::cos(a), cy + ry * std::sin(a), r));
  }
  return s;
}

}  // namespace

// The head is painted over the middle of this shape, so only what sticks out past it shows. A new
// style has to be handled here as well as in hairInFront, or it ends in the throw.
Shape hairBehind(const Person& p, const Head& h, bool side) {
  const std::string& s = p.hair;
  const double back = side ? -1 : 0;  // the back of the head, seen from the side
  if (s == "afro") {
    // With the side head's rx of 7.8, arx is 10.4: the curls are centred 10.0 out and reach 12.5,
    // about 2 pixels beyond the solid ellipse.
    const double ax = side ? h.x - 2 : h.x, arx = side ? h.rx + 2.6 : h.rx + 3.0;
    return unite(ellipse(ax, h.y - 1.6, arx, h.ry + 2.2),
                 curls(ax, h.y - 1.6, arx - 0.4, h.ry + 1.6, 14, 2.5));
  }
  if (s == "long")
    return side ? unite(ellipse(h.x - 1.2, h.y - 0.5, h.rx + 1.2, h.ry + 1.2),
                        box(h.x - h.rx - 1.8, h.y - 1, h.x - 1.5, h.y + h.ry + 8.5))
                : unite(ellipse(h.x, h.y - 0.5, h.rx + 1.8, h.ry + 1.2),
                        intersect(ellipse(h.x, h.y + 5, h.rx + 2.2, h.ry + 9.5),
                                  box(h.x - 20, h.y, h.x + 20, h.y + h.ry + 8.5)));
  // The box cuts the hair straight 4.6 rows below the centre, the same level where hairInFront
  // ends the bob's side strips. From the side it also stops at h.x + 1.5, leaving the face open.
  if (s == "bob")
    return intersect(ellipse(h.x + back, h.y - 0.2, h.rx + 2.2, h.ry + 1.6),
                     box(h.x - 20, h.y - 20, side ? h.x + 1.5 : h.x + 20, h.y + 4.6));
  if (s == "curly") {
    const Shape volume = ellipse(h.x + 1.5 * back, h.y + 0.4, h.rx + 2.6, h.ry + 2.4);
    return intersect(
        unite(volume, curls(h.x + 1.5 * back, h.y + 0.4, h.rx + 2.4, h.ry + 2.2, 14, 1.9)),
        box(h.x - 20, h.y - 20, h.x + 20, h.y + 7.5));
  }
  if (s == "ponytail")
    return side ? unite(capsule(h.x - h.rx + 1, h.y - h.ry + 1, h.x - h.rx - 2.5, h.y + 5, 2.3),
                        disc(h.x - h.rx, h.y - h.ry + 1.5, 2.6))
                : unite(capsule(h.x + 4, h.y - h.ry - 0.5, h.x + h.rx + 3.2, h.y + 5, 2.3),
                        disc(h.x + 4, h.y - h.ry - 0.5, 2.6));
  if (s == "bun")
    return side ? ellipse(h.x - h.rx + 1.2, h.y - h.ry + 0.2, 4.0, 3.1)
                : ellipse(h.x, h.y - h.ry - 1.6, 4.4, 3.0);
  if (s == "pigtails") {
    if (side) return capsule(h.x - 3, h.y + 1, h.x - 5, h.y + 10, 2.7);
    const Shape one = unite(capsule(h.x - h.rx - 1.2, h.y, h.x - h.rx - 4.6, h.y + 9, 2.6),
                            disc(h.x - h.rx - 0.8, h.y - 1.5, 2.8));
    return unite(one, mirrored(one, h.x));
  }
  // These styles are drawn wholly by hairInFront. They are still listed so that a misspelt name
  // reaches the throw.
  if (s == "short" || s == "quiff" || s == "bald" || s == "flattop" || s == "sidepart")
    return nothing();
  throw std::runtime_error("unknown hair style '" + s + "'");
}

void drawHairTies(Painter& pen, const Person& p, const Head& h, bool side) {
  Shape ties = nothing();
  if (p.hair == "pigtails") {
    const Shape one = ellipse(h.x - h.rx - 1.7, h.y + 1.6, 2.0, 0.9);
    ties = side ? ellipse(h.x - 3.3, h.y + 2.4, 2.0, 0.9) : unite(one, mirrored(one, h.x));
  } else if (p.hair == "ponytail") {
    ties = side ? ellipse(h.x - h.rx + 0.2, h.y - h.ry + 2.2, 1.2, 1.4)
                : ellipse(h.x + 4.6, h.y - h.ry + 0.4, 1.3, 1.4);
  }
  // White hair gets magenta ties, other colours white. For styles without ties the shape is still
  // empty, so nothing is painted.
  pen.fill(ties, p.hairColour == 3 ? 2 : 3);
}

// An empty result for the bun lets the front hair keep its full contour where it crosses the bun.
Shape hairJoin(const Person& p, const Head& h, bool side) {
  return p.hair == "bun" ? nothing() : hairBehind(p, h, side);
}

// Most styles add to or cut from the crown cap; bald alone leaves it out. Styles with no branch
// here, such as short and afro, get the plain cap.
Shape hairInFront(const Person& p, const Head& h, bool side) {
  const std::string& s = p.hair;
  const Shape cap = crown(h, side);
  if (s == "quiff")
    return side ? unite(cap, ellipse(h.x + 2.5, h.y - h.ry - 0.3, 4.6, 2.6))
                : unite(cap, unite(ellipse(h.x + 1.5, h.y - h.ry - 0.2, h.rx - 0.5, 2.8),
                                   ellipse(h.x + 3, h.y - h.ry - 1.6, 3.6, 2)));
  if (s == "bald") {
    // A crescent of hair round the back and over the ears, thickest behind them.
    const Shape band = intersect(ellipse(h.x, h.y + 0.3, h.rx + 1.1, h.ry + 0.4),
                                 box(h.x - 20, h.y - 3.6, h.x + 20, h.y + 2.2));
    // The cut-out is shifted 2.2 towards the face. With rx 7.8 the band starts 8.9 behind the
    // centre and the cut 5.2 behind, leaving about 3.7 pixels at the back and nothing at the
    // front.
    if (side) return subtract(band, ellipse(h.x + 2.2, h.y - 0.6, h.rx - 0.4, h.ry + 0.4));
    const Shape tuft = ellipse(h.x - h.rx - 0.2, h.y - 0.6, 2.9, 3.1);
    return subtract(unite(tuft, mirrored(tuft, h.x)), ellipse(h.x, h.y - 0.4, h.rx - 0.7, h.ry));
  }
  if (s == "flattop")
    return unite(cap, intersect(box(h.x - h.rx + (side ? -0.4 : 0.4), h.y - h.ry - 1.9,
                                    h.x + h.rx - (side ? 1.6 : 0.4), h.y - 2.6),
                                ellipse(h.x, h.y - 1.5, h.rx + 0.9, h.ry + 1.2)));
  if (s == "sidepart")
    return side ? unite(cap, ellipse(h.x + 2, h.y - h.ry + 1.2, 4.8, 2.4))
                : unite(cap, polygon({{h.x - h.rx, h.y - 2},
                                      {h.x - 1.5, h.y - h.ry - 0.6},
                                      {h.x + h.rx - 0.5, h.y - h.ry + 1.5},
                                      {h.x + h.rx - 1, h.y - 3.2},
                                      {h.x - 2, h.y - 3.8}}));
  if (s == "long" || s == "bob") {
    // From the side, the hair behind already supplies the length.
    if (side) return cap;
    const Shape sides =
        box(h.x - h.rx - 1.2, h.y - 3, h.x - h.rx + 1.4, h.y + (s == "bob" ? 4.6 : 7));
    return unite(cap, unite(sides, mirrored(sides, h.x)));
  }
  if (s == "curly") {
    if (side)
      return unite(cap, intersect(curls(h.x + 0.5, h.y - 2.8, h.rx - 1, 2.4, 8, 1.6),
                                  box(-100, -100, h.x + 2.5, 100)));
    return unite(cap, curls(h.x, h.y - 3.2, h.rx - 0.6, 1.6, 10, 1.7));
  }
  // Cuts a parting one pixel wide into the top of the cap, in the front view only.
  if (s == "pigtails" && !side)
    return subtract(cap, box(h.x - 0.5, h.y - h.ry - 2, h.x + 0.5, h.y - h.ry + 1.5));
  return cap;
}

void drawHair(Painter& pen, const Person& p, const Shape& hair, const Head& h, bool side,
              const Shape& joined) {
  // This setting stays on the painter, so it is switched off again right after the fill; otherwise
  // later clothes and skin would get their contours by the same rule.
  pen.setEdgeOnBlackOnly(p.hairColour == 0);
  pen.fill(hair, p.hairColour, p.hairEdge, true, joined);
  pen.setEdgeOnBlackOnly(false);
  if (p.hairColour != 0) return;
  // Black hair is shaded with a sparse dither of its edge colour, so it reads as dark hair
  // rather than a hole, with a solid gleam over the crown towards the light at the upper left.
  pen.speckle(hair, p.hairEdge);
  // The inner ellipse is shifted right and down, so the ring is about 1.6 pixels thick on the left
  // and 0.8 on the right. The box below keeps only its upper part, so a beard drawn through here
  // gets no gleam.
  const Shape ring = subtract(ellipse(h.x, h.y, h.rx - 0.4, h.ry - 0.2),
                              ellipse(h.x + 0.4, h.y + 0.4, h.rx - 1.6, h.ry - 1.3));
  const double front = side ? h.x + 1 : h.x - 1.5;
  pen.fill(intersect(hair, intersect(ring, box(side ? h.x - 5 : h.x - h.rx, h.y - h.ry, front,
                                               h.y - 3.2))),
           p.hairEdge, 0, false);
}

// Upper arm and forearm are filled as one shape so that no contour crosses the elbow. The hand is
// left to the caller, to be drawn on top.
void drawSleeve(Painter& pen, const Person& p, Point shoulder, Point elbow, Point hand) {
  const Shape upper = capsule(shoulder.x, shoulder.y, elbow.x, elbow.y, 2.7);
  const Shape fore = capsule(elbow.x, elbow.y, hand.x, hand.y, 2.4);
  if (p.top == "tshirt" || p.top == "dress") {
    pen.fill(unite(fore, upper), p.skin);
    // A short sleeve ends 45% of the way to the elbow: from x 19.8 to 21.2 that is 20.43. Its
    // radius of 3.2 against the arm's 2.7 lets it cover the skin painted just before.
    const double mx = shoulder.x + (elbow.x - shoulder.x) * 0.45;
    const double my = shoulder.y + (elbow.y - shoulder.y) * 0.45;
    pen.fill(capsule(shoulder.x, shoulder.y, mx, my, 3.2), p.topColour);
  } else {
    pen.fill(unite(upper, fore), p.topColour);
  }
}

// Lipstick shows only on white skin, since magenta would vanish on a magenta face.
int mouthColour(const Person& p) {
  if (p.has("lipstick") && p.skin == 3) return 2;
  return 0;
}

void stampMark(Painter& painter, const PixelMark& mark, const Head& head, int left, int top,
               const Person& person) {
  const int mouth = mouthColour(person);
  // Each row must be at least as long as the first, because width() is taken from that one.
  for (std::size_t r = 0; r < mark.rows.size(); ++r)
    for (int c = 0; c < mark.width(); ++c) {
      // -1 leaves the pixel as it is, which is what '.' and any unlisted character do.
      int colour = -1;
      switch (mark.rows[r][c]) {
        case 'k':
          colour = 0;
          break;
        case 'c':
          colour = 1;
          break;
        case 'm':
          colour = 2;
          break;
        case 'W':
          colour = 3;
          break;
        case 'a':
          colour = mouth;
          break;
        case 'h':
          colour = person.hairColour;
          break;
        case 's':
          colour = person.skin == 3 ? 2 : 0;
          break;
        default:
          break;
      }
      if (colour >= 0) {
        const auto [px, py] = painter.pixelAt(head.x, head.y);
        const int dx = left + c;
        // Only the anchor point is scaled; offsets count whole bitmap pixels. In a mirrored
        // picture they run the other way, so an offset of -1 lands one pixel right of the anchor.
        // Writing straight to the bitmap skips the painter's contour and clip row.
        painter.bitmap().set(painter.placement().mirror ? px - dx : px + dx, py + top + int(r),
                             std::uint8_t(colour));
      }
    }
}

}  // namespace people
