// The elements of a stroke drawing: a small reader for the few tags the drawings use.
#include "puzzle_builder/svg_strokes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <map>
#include <numbers>

namespace puzzletool {
namespace {

using Attributes = std::map<std::string, std::string>;

// Front matter ("---" line, anything, "---" line) may stand before the markup.
std::size_t skipFrontMatter(const std::string& text) {
  // Returns the offset at which the markup is searched, 0 when the text does not open with "---"
  // after optional white space.
  std::size_t pos = 0;
  while (pos < text.size() && std::isspace(static_cast<unsigned char>(text[pos]))) ++pos;
  if (text.compare(pos, 3, "---") != 0) return 0;
  std::size_t close = text.find("\n---", pos + 3);
  if (close == std::string::npos) throw SvgError("front matter without its closing ---");
  // The search starts behind the newline and the three dashes, so the rest of the closing line is
  // skipped too. In "---\ntitle\n---\n<svg>" close is 9 and the result 14, the "<".
  std::size_t lineEnd = text.find('\n', close + 4);
  return lineEnd == std::string::npos ? text.size() : lineEnd + 1;
}

// Takes the tag's text behind its name. Whatever is not a letter is passed over between
// attributes, which also disposes of the slash of a self-closing tag. If a name occurs twice, the
// later value wins.
Attributes parseAttributes(const std::string& tag) {
  Attributes attributes;
  std::size_t pos = 0;
  while (pos < tag.size()) {
    while (pos < tag.size() && !std::isalpha(static_cast<unsigned char>(tag[pos]))) ++pos;
    std::size_t nameStart = pos;
    while (pos < tag.size() && (std::isalnum(static_cast<unsigned char>(tag[pos])) ||
                                tag[pos] == '-' || tag[pos] == ':' || tag[pos] == '_'))
      ++pos;
    std::string name = tag.substr(nameStart, pos - nameStart);
    while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos]))) ++pos;
    // A name without "=" is dropped; the loop still advances, because the name took at least one
    // character.
    if (pos >= tag.size() || tag[pos] != '=') continue;
    ++pos;
    while (pos < tag.size() && std::isspace(static_cast<unsigned char>(tag[pos]))) ++pos;
    if (pos >= tag.size() || (tag[pos] != '"' && tag[pos] != '\''))
      throw SvgError("attribute " + name + " without a quoted value");
    char quote = tag[pos++];
    // Only the kind of quote that opened the value closes it, so the other kind may stand inside.
    std::size_t end = tag.find(quote, pos);
    if (end == std::string::npos) throw SvgError("attribute " + name + " not closed");
    attributes[name] = tag.substr(pos, end - pos);
    pos = end + 1;
  }
  return attributes;
}

// A missing attribute gives the fallback, but one that is present must begin with a number. Text
// behind the number is ignored, so "24px" reads as 24.
double number(const Attributes& attributes, const std::string& name, double fallback = 0) {
  auto it = attributes.find(name);
  if (it == attributes.end()) return fallback;
  char* end = nullptr;
  double value = std::strtod(it->second.c_str(), &end);
  if (end == it->second.c_str()) throw SvgError("attribute " + name + " is not a number");
  // strtod also accepts words such as "inf" and "nan"; this check refuses them.
  return drawingNumber(value);
}

// Splits at white space and commas, and also wherever strtod stops by itself: "1-2" gives 1 and
// -2.
std::vector<double> numberList(const std::string& text) {
  std::vector<double> values;
  const char* p = text.c_str();
  while (*p) {
    while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
    if (!*p) break;
    char* end = nullptr;
    values.push_back(std::strtod(p, &end));
    // strtod has taken nothing, so p would never move on.
    if (end == p) throw SvgError("bad number in a points list");
    drawingNumber(values.back());
    p = end;
  }
  return values;
}

Polyline ellipse(double cx, double cy, double rx, double ry) {
  // Segments of a tenth of a unit; a drawing's own 24-unit box needs far fewer than the cap,
  // which keeps a huge radius from costing the memory of millions of points.
  constexpr double maxSegments = 10000;
  // One segment per tenth of a unit of the larger radius's circumference: radius 1 gives 63
  // segments and 64 points. Small shapes keep 16, and the cap takes over at a radius of about 159.
  int n =
      int(std::clamp(std::ceil(2 * std::numbers::pi * std::max(rx, ry) / 0.1), 16.0, maxSegments));
  Polyline line;
  for (int i = 0; i <= n; ++i) {
    // The remainder brings the last point back to angle 0, so the outline closes exactly on its
    // first point without a rounding gap.
    double a = 2 * std::numbers::pi * (i % n) / n;
    line.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
  }
  return line;
}

// A rect path, its corners rounded with the path code's arcs.
std::string rectPathData(const Attributes& a) {
  double x = number(a, "x"), y = number(a, "y");
  double w = number(a, "width"), h = number(a, "height");
  bool hasRx = a.count("rx") != 0, hasRy = a.count("ry") != 0;
  double rx = number(a, "rx"), ry = number(a, "ry");
  // A radius given for one axis only holds for both.
  if (hasRx && !hasRy) ry = rx;
  if (hasRy && !hasRx) rx = ry;
  // Radii stop at half a side, where the two corners of that side meet: a width of 10 with rx 8
  // gives 5.
  rx = std::clamp(rx, 0.0, w / 2);
  ry = std::clamp(ry, 0.0, h / 2);
  auto s = [](double v) { return std::to_string(v); };
  // Goes round from the top edge, just right of the top left corner, to the right, down, left and
  // up. A 10 by 6 rect at 0, 0 with radii 2 runs through (2, 0), (8, 0), (10, 2), (10, 4), (8, 6),
  // (2, 6), (0, 4) and (0, 2).
  std::string d = "M" + s(x + rx) + " " + s(y) + "H" + s(x + w - rx);
  if (rx > 0) d += "A" + s(rx) + " " + s(ry) + " 0 0 1 " + s(x + w) + " " + s(y + ry);
  d += "V" + s(y + h - ry);
  if (rx > 0) d += "A" + s(rx) + " " + s(ry) + " 0 0 1 " + s(x + w - rx) + " " + s(y + h);
  d += "H" + s(x + rx);
  if (rx > 0) d += "A" + s(rx) + " " + s(ry) + " 0 0 1 " + s(x) + " " + s(y + h - ry);
  d += "V" + s(y + ry);
  if (rx > 0) d += "A" + s(rx) + " " + s(ry) + " 0 0 1 " + s(x + rx) + " " + s(y);
  return d + "Z";
}

bool invisible(const Attributes& a) {
  auto stroke = a.find("stroke");
  return stroke != a.end() && stroke->second == "none";
}

}  // namespace

// Scans from one "<" to the next without building a tree, so text between tags and the nesting of
// groups play no part. Each shape appends its strokes and is then counted against the limits.
std::vector<Polyline> parseSvgStrokes(const std::string& text) {
  std::vector<Polyline> strokes;
  std::size_t elements = 0, points = 0;
  std::size_t pos = skipFrontMatter(text);
  while ((pos = text.find('<', pos)) != std::string::npos) {
    // Skipped as a whole, so that tags inside a comment are not drawn.
    if (text.compare(pos, 4, "<!--") == 0) {
      std::size_t end = text.find("-->", pos);
      if (end == std::string::npos) throw SvgError("comment not closed");
      pos = end + 3;
      continue;
    }
    std::size_t end = text.find('>', pos);
    if (end == std::string::npos) throw SvgError("tag not closed");
    std::string tag = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    // Closing tags, XML declarations and doctypes draw nothing.
    if (tag.empty() || tag[0] == '/' || tag[0] == '?' || tag[0] == '!') continue;
    std::size_t nameEnd = 0;
    while (nameEnd < tag.size() &&
           (std::isalnum(static_cast<unsigned char>(tag[nameEnd])) || tag[nameEnd] == ':'))
      ++nameEnd;
    std::string name = tag.substr(0, nameEnd);
    Attributes a = parseAttributes(tag.substr(nameEnd));
    if (name == "svg" || name == "g" || name == "title" || name == "desc") {
      if (a.count("transform")) throw SvgError("transforms are not supported");
      continue;
    }
    if (a.count("transform")) throw SvgError("transforms are not supported");
    // Comes before the count and the test of the name, so an invisible element neither uses up the
    // limit nor throws for a name that cannot be drawn.
    if (invisible(a)) continue;
    if (++elements > maxDrawingElements)
      throw SvgError("the drawing has more than " + std::to_string(maxDrawingElements) + " shapes");
    // Marks where this shape's strokes begin, so that only their points are added below.
    std::size_t before = strokes.size();
    if (name == "path") {
      // Hands over only what is left of the point limit. The check at the end of each turn keeps
      // points within the limit, so the subtraction cannot wrap. A path without "d" reads as empty
      // text and adds nothing.
      for (auto& line : parsePathData(a["d"], maxDrawingPoints - points))
        strokes.push_back(std::move(line));
    } else if (name == "line") {
      strokes.push_back({{number(a, "x1"), number(a, "y1")}, {number(a, "x2"), number(a, "y2")}});
    } else if (name == "polyline" || name == "polygon") {
      std::vector<double> v = numberList(a["points"]);
      if (v.size() < 2 || v.size() % 2) throw SvgError(name + " needs pairs of coordinates");
      Polyline line;
      for (std::size_t i = 0; i + 1 < v.size(); i += 2) line.push_back({v[i], v[i + 1]});
      // Repeats the first point to close the outline.
      if (name == "polygon") line.push_back(line.front());
      // A polyline of one pair becomes a zero-length stroke, a dot; a polygon of one pair already
      // has its second point.
      if (line.size() == 1) line.push_back(line.front());
      strokes.push_back(std::move(line));
    } else if (name == "circle") {
      double r = number(a, "r");
      strokes.push_back(ellipse(number(a, "cx"), number(a, "cy"), r, r));
    } else if (name == "ellipse") {
      strokes.push_back(
          ellipse(number(a, "cx"), number(a, "cy"), number(a, "rx"), number(a, "ry")));
    } else if (name == "rect") {
      for (auto& line : parsePathData(rectPathData(a), maxDrawingPoints - points))
        strokes.push_back(std::move(line));
    } else {
      throw SvgError("cannot draw <" + name + ">");
    }
    for (std::size_t i = before; i < strokes.size(); ++i) points += strokes[i].size();
    // Needed for the shapes that do not go through parsePathData, which checks its own points as
    // it goes.
    if (points > maxDrawingPoints) throw tooManyPoints();
  }
  // Also reached when all shapes are invisible or the paths hold nothing but lone movetos.
  if (strokes.empty()) throw SvgError("the drawing has no strokes");
  return strokes;
}

}  // namespace puzzletool
