// Path data: the commands M L H V C S Q T A Z, absolute and relative, with curves and arcs
// flattened into short straight pieces.
#include "puzzle_builder/svg_path.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

namespace puzzletool {
namespace {

// Pieces of about a tenth of a unit: at the largest picture size a unit is some five pixels,
// so a flattened curve stays within a pixel of the true one.
constexpr double pieceLength = 0.1;

// Counted in double: a length that is not finite must not reach the cast to int.
int pieceCount(double length) {
  constexpr int most = 200;
  // The count is the length over 0.1, rounded up: a length of 3.14 gives 32 pieces.
  double pieces = std::ceil(length / pieceLength);
  // Written as a negated test so that NaN, which fails every comparison, takes this branch too, as
  // do infinity and lengths of about 20 units or more.
  if (!(pieces < most)) return most;
  // A curve whose points all coincide has length 0 and still gets two pieces, so it leaves a
  // zero-length stroke, a dot.
  return std::max(2, int(pieces));
}

// A character of the path data as a message shows it: control bytes by their code.
std::string shown(char c) {
  // The cast matters where char is signed: a byte of 128 or more would otherwise be negative and
  // print a negative code.
  if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127)
    return "of code " + std::to_string(static_cast<unsigned char>(c));
  return std::string("'") + c + "'";
}

double distance(Point a, Point b) {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// A cursor over the path text. It keeps a reference, so the string must outlive the reader. Each
// reading method skips separators first and leaves the position just behind what it took.
class PathReader {
 public:
  explicit PathReader(const std::string& data) : data_(data) {}

  void skipSeparators() {
    while (pos_ < data_.size() &&
           (std::isspace(static_cast<unsigned char>(data_[pos_])) || data_[pos_] == ','))
      ++pos_;
  }
  bool atEnd() {
    skipSeparators();
    return pos_ >= data_.size();
  }
  // Tells whether another set of arguments follows without its command letter, as in "L1 1 2 2";
  // parsePathData repeats the command as long as it does.
  bool nextIsNumber() {
    skipSeparators();
    if (pos_ >= data_.size()) return false;
    char c = data_[pos_];
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.';
  }
  // Takes one character as a command. The caller asks atEnd first, so that a character is there to
  // take.
  char command() {
    skipSeparators();
    char c = data_[pos_++];
    // strchr finds the terminating NUL too, which is no command.
    if (c == 0 || !std::strchr("MmLlHhVvCcSsQqTtAaZz", c))
      throw SvgError("unknown path command " + shown(c));
    return c;
  }
  // A number as SVG writes them: "1.5.5" is 1.5 then .5, "1-2" is 1 then -2.
  double number() {
    skipSeparators();
    std::size_t start = pos_;
    if (pos_ < data_.size() && (data_[pos_] == '-' || data_[pos_] == '+')) ++pos_;
    bool digits = false, dot = false;
    while (pos_ < data_.size()) {
      char c = data_[pos_];
      if (std::isdigit(static_cast<unsigned char>(c))) {
        digits = true;
      } else if (c == '.' && !dot) {
        dot = true;
      } else {
        break;
      }
      ++pos_;
    }
    // An exponent counts only when a digit follows it, with or without a sign. Otherwise the
    // position goes back to the "e", which is then left for the next read.
    if (digits && pos_ < data_.size() && (data_[pos_] == 'e' || data_[pos_] == 'E')) {
      std::size_t save = pos_++;
      if (pos_ < data_.size() && (data_[pos_] == '-' || data_[pos_] == '+')) ++pos_;
      if (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) {
        while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) ++pos_;
      } else {
        pos_ = save;
      }
    }
    // A lone sign or dot, or no number at all, ends up here; the position given is where the
    // number should have begun.
    if (!digits) throw SvgError("expected a number in path data at " + std::to_string(start));
    // Only the scanned characters go to strtod, which by itself would also accept forms such as
    // hexadecimal: of "0x10" it gets just the "0".
    return drawingNumber(std::strtod(data_.substr(start, pos_ - start).c_str(), nullptr));
  }
  // An arc flag is a single digit and may stand right against the next number ("a1 1 0 011 1").
  bool flag() {
    skipSeparators();
    if (pos_ < data_.size() && (data_[pos_] == '0' || data_[pos_] == '1'))
      return data_[pos_++] == '1';
    throw SvgError("expected an arc flag in path data at " + std::to_string(pos_));
  }

 private:
  const std::string& data_;
  std::size_t pos_ = 0;
};

// Collects strokes point by point. current_ is the stroke being drawn and start_ the point its
// subpath began at; a stroke moves to strokes_ only when a moveto, a close or done() ends it.
class PathBuilder {
 public:
  explicit PathBuilder(std::size_t maxPoints) : maxPoints_(maxPoints) {}

  void moveTo(Point p) {
    finish();
    add(p);
    start_ = p;
  }
  void lineTo(Point p) {
    if (current_.empty()) add(start_);
    add(p);
  }
  void close() {
    // A triangle of three points becomes a stroke of four, ending where it began. A subpath of a
    // lone moveto and a close gets the same point twice and so draws a dot.
    if (!current_.empty()) {
      add(start_);
      finish();
    }
    // The pen stands on the start point after a close, so a line that follows without a moveto
    // begins there. If none follows, finish() drops this single point.
    add(start_);
  }
  Point last() const { return current_.empty() ? start_ : current_.back(); }
  std::vector<Polyline> done() {
    finish();
    // Moves the strokes out, so the builder is used up after this call.
    return std::move(strokes_);
  }

 private:
  void finish() {
    // A lone moveto draws nothing; a zero-length segment draws a dot.
    if (current_.size() >= 2) strokes_.push_back(std::move(current_));
    // Drops a lone point, and also brings a moved-from vector back to a known empty state.
    current_.clear();
  }
  // Counted as they come, so that a short text of many arcs stops before it costs the memory.
  void add(Point p) {
    if (++points_ > maxPoints_) throw tooManyPoints();
    current_.push_back(p);
  }
  std::size_t maxPoints_;
  std::size_t points_ = 0;
  std::vector<Polyline> strokes_;
  Polyline current_;
  Point start_;
};

// The three sides of the control polygon are never shorter than the curve, so their sum sets the
// piece count. p0 is not added, because the path already ends there.
void cubicTo(PathBuilder& path, Point p0, Point p1, Point p2, Point p3) {
  int n = pieceCount(distance(p0, p1) + distance(p1, p2) + distance(p2, p3));
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    // The cubic Bernstein weights, which add up to 1: at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    // At i = n only d is left, so the curve ends exactly on p3.
    double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    path.lineTo(
        {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y});
  }
}

// Works as cubicTo does, with the weights of a quadratic curve: 1/4, 1/2 and 1/4 at t = 0.5.
void quadTo(PathBuilder& path, Point p0, Point p1, Point p2) {
  int n = pieceCount(distance(p0, p1) + distance(p1, p2));
  for (int i = 1; i <= n; ++i) {
    double t = double(i) / n, u = 1 - t;
    path.lineTo({u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x,
                 u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y});
  }
}

// The signed angle from u to v, from their cross and dot products, within half a turn either way.
// The vectors need not have length 1: (1, 0) to (0, 2) gives a quarter turn.
double angleBetween(double ux, double uy, double vx, double vy) {
  return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
}

// An elliptical arc from its end points to its centre form, then flattened.
void arcTo(PathBuilder& path, Point p1, double rx, double ry, double rotationDegrees, bool largeArc,
           bool sweep, Point p2) {
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // Without a radius there is no ellipse, and with equal end points den below would be 0, so both
  // cases become a straight line.
  if (rx == 0 || ry == 0 || (p1.x == p2.x && p1.y == p2.y)) {
    path.lineTo(p2);
    return;
  }
  double phi = rotationDegrees * std::numbers::pi / 180;
  double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  // Half the chord, then turned into the ellipse's own axes, where the centre is easier to solve
  // for.
  double hx = (p1.x - p2.x) / 2, hy = (p1.y - p2.y) / 2;
  double x1 = cosPhi * hx + sinPhi * hy;
  double y1 = -sinPhi * hx + cosPhi * hy;
  double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
  // Radii too small to reach both ends grow until they just do. Ends 10 apart with radius 3 give
  // lambda 25/9, and the radius becomes 5.
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  double num = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
  double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
  // Two ellipses pass through both ends, and the flags choose the centre by the sign. Rounding can
  // push num just below 0 when the radii barely reach, hence the max. From (0, 0) to (2, 2) with
  // radius 2, small arc and sweep set, root is 1 and the centre (0, 2).
  double root = std::sqrt(std::max(0.0, num / den)) * (largeArc == sweep ? -1 : 1);
  double cx1 = root * rx * y1 / ry, cy1 = -root * ry * x1 / rx;
  double cx = cosPhi * cx1 - sinPhi * cy1 + (p1.x + p2.x) / 2;
  double cy = sinPhi * cx1 + cosPhi * cy1 + (p1.y + p2.y) / 2;
  double theta = angleBetween(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
  double delta = angleBetween((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
  // The angle comes back as the shorter way round, so it is turned by a full circle when its
  // direction disagrees with sweep: without sweep, a quarter turn forward becomes three quarters
  // back.
  if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
  if (sweep && delta < 0) delta += 2 * std::numbers::pi;
  // Angle times the larger radius is at least the arc's length: a quarter turn at radius 2 gives
  // 3.14 and 32 pieces.
  int n = pieceCount(std::fabs(delta) * std::max(rx, ry));
  for (int i = 1; i < n; ++i) {
    double a = theta + delta * i / n;
    double ex = rx * std::cos(a), ey = ry * std::sin(a);
    path.lineTo({cosPhi * ex - sinPhi * ey + cx, sinPhi * ex + cosPhi * ey + cy});
  }
  path.lineTo(p2);  // exactly on the end point, so that joined strokes meet
}

}  // namespace

double drawingNumber(double value) {
  // Negated so that NaN is refused together with values out of range.
  if (!(std::fabs(value) <= maxDrawingNumber))
    throw SvgError("a number that is not finite or beyond " +
                   std::to_string(int(maxDrawingNumber)) + " either way");
  return value;
}

// Runs one command per outer turn and one set of its arguments per inner turn. Empty data gives no
// strokes and no error.
std::vector<Polyline> parsePathData(const std::string& data, std::size_t maxPoints) {
  PathReader in(data);
  PathBuilder path(maxPoints);
  Point pen, subpathStart, lastControl;
  char previous = 0;
  bool started = false;
  while (!in.atEnd()) {
    char cmd = in.command();
    bool relative = std::islower(static_cast<unsigned char>(cmd));
    char upper = char(std::toupper(static_cast<unsigned char>(cmd)));
    if (!started && upper != 'M') throw SvgError("path data must begin with a moveto");
    started = true;
    bool first = true;
    do {
      // Taken anew for each set of arguments, so a relative set starts where the last one ended:
      // "m1 1 2 2" goes to (1, 1) and then to (3, 3).
      Point base = relative ? pen : Point{0, 0};
      auto point = [&] {
        // Read in separate statements, because x has to be taken from the text before y.
        double x = in.number();
        double y = in.number();
        return Point{base.x + x, base.y + y};
      };
      switch (upper) {
        case 'M':
          if (first) {
            pen = point();
            subpathStart = pen;
            path.moveTo(pen);
          } else {
            pen = point();  // further pairs after a moveto are lines
            path.lineTo(pen);
          }
          break;
        case 'L':
          pen = point();
          path.lineTo(pen);
          break;
        case 'H':
          pen.x = base.x + in.number();
          path.lineTo(pen);
          break;
        case 'V':
          pen.y = (relative ? pen.y : 0) + in.number();
          path.lineTo(pen);
          break;
        case 'C': {
          // All three points are relative to the pen at the start of the curve; base is a copy,
          // and the pen moves only once the curve is drawn.
          Point c1 = point(), c2 = point(), end = point();
          cubicTo(path, pen, c1, c2, end);
          lastControl = c2;
          pen = end;
          break;
        }
        case 'S': {
          char prev = char(std::toupper(static_cast<unsigned char>(previous)));
          // Mirrors the last control point through the pen for a smooth join: pen (10, 0) and
          // control (8, 3) give (12, -3). After any other command lastControl is stale, so the pen
          // itself serves.
          Point c1 = (prev == 'C' || prev == 'S')
                         ? Point{2 * pen.x - lastControl.x, 2 * pen.y - lastControl.y}
                         : pen;
          Point c2 = point(), end = point();
          cubicTo(path, pen, c1, c2, end);
          lastControl = c2;
          pen = end;
          break;
        }
        case 'Q': {
          Point c = point(), end = point();
          quadTo(path, pen, c, end);
          lastControl = c;
          pen = end;
          break;
        }
        case 'T': {
          char prev = char(std::toupper(static_cast<unsigned char>(previous)));
          Point c = (prev == 'Q' || prev == 'T')
                        ? Point{2 * pen.x - lastControl.x, 2 * pen.y - lastControl.y}
                        : pen;
          Point end = point();
          quadTo(path, pen, c, end);
          // The mirrored point is kept as well, so that a run of T commands goes on mirroring from
          // one to the next.
          lastControl = c;
          pen = end;
          break;
        }
        case 'A': {
          double rx = in.number(), ry = in.number(), rotation = in.number();
          bool large = in.flag(), sweep = in.flag();
          Point end = point();
          arcTo(path, pen, rx, ry, rotation, large, sweep, end);
          pen = end;
          break;
        }
        // Takes no numbers, so the inner loop ends here; a number straight after it is read as a
        // command and throws.
        case 'Z':
          path.close();
          // Keeps the pen in step with the builder, which also goes back to the start point, so a
          // relative command after a close counts from there.
          pen = subpathStart;
          break;
      }
      previous = first ? cmd : (upper == 'M' ? (relative ? 'l' : 'L') : cmd);
      first = false;
    } while (upper != 'Z' && in.nextIsNumber());
  }
  return path.done();
}

}  // namespace puzzletool
