// The SVG reader: path commands in both forms, arcs, the shapes, and what it skips.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle_builder/svg_strokes.h"

using puzzletool::parsePathData;
using puzzletool::parseSvgStrokes;
using puzzletool::Point;
using puzzletool::Polyline;
using puzzletool::SvgError;

namespace {

void expectNear(Point p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-6);
  EXPECT_NEAR(p.y, y, 1e-6);
}

double maxDistanceFrom(const Polyline& line, Point centre, double radius) {
  double worst = 0;
  for (const Point& p : line)
    worst = std::max(worst, std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius));
  return worst;
}

}  // namespace

TEST(SvgPath, LineCommandsAbsoluteAndRelativeEndWhereExpected) {
  struct Case {
    const char* d;
    std::size_t points;
    double endX, endY;
  };
  const Case cases[] = {
      {"M1 2L5 2", 2, 5, 2},           {"m1 2l4 0", 2, 5, 2},     {"M1 2H5V7", 3, 5, 7},
      {"M1 2h4v5h-2", 4, 3, 7},        {"M1 2 5 2 5 6", 3, 5, 6},  // pairs after a moveto are lines
      {"m1 2 4 0 0 4", 3, 5, 6},                                   // relative too
      {"M1.5.5l-1-.25", 2, 0.5, 0.25},  // numbers written against each other
      {"M0 0L1e1 0", 2, 10, 0},        {"M0 0h4v4h-4z", 5, 0, 0},  // closepath returns to the start
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.d);
    auto lines = parsePathData(c.d);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].size(), c.points);
    expectNear(lines[0].back(), c.endX, c.endY);
  }
}

TEST(SvgPath, SubpathsSplitAtMovetoAndAfterClosepath) {
  auto lines = parsePathData("M0 0h2m3 3h2M10 10h1z l2 0");
  ASSERT_EQ(lines.size(), 4u);
  expectNear(lines[1].front(), 5, 3);
  expectNear(lines[2].back(), 10, 10);
  // A command after closepath starts from the closed subpath's start.
  expectNear(lines[3].front(), 10, 10);
  expectNear(lines[3].back(), 12, 10);
  EXPECT_TRUE(parsePathData("M3 3").empty());  // a lone moveto draws nothing
}

TEST(SvgPath, ZeroLengthSegmentIsADot) {
  auto lines = parsePathData("M12 9h.01M15 10l.01 0");
  ASSERT_EQ(lines.size(), 2u);
  expectNear(lines[0].front(), 12, 9);
  expectNear(lines[1].back(), 15.01, 10);
}

TEST(SvgPath, ArcsFollowTheirCircle) {
  // Tabler's circle idiom: two half arcs from the left end of the circle.
  auto lines = parsePathData("M12 12m-9 0a9 9 0 1 0 18 0a9 9 0 1 0 -18 0");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_LT(maxDistanceFrom(lines[0], {12, 12}, 9), 1e-6);
  expectNear(lines[0].back(), 3, 12);
  // The sweep flag picks the side: sweep 1 from (4,12) to (20,12) goes through the top.
  auto top = parsePathData("M4 12a8 8 0 0 1 16 0")[0];
  auto bottom = parsePathData("M4 12a8 8 0 0 0 16 0")[0];
  expectNear(top[top.size() / 2], 12, 4);
  expectNear(bottom[bottom.size() / 2], 12, 20);
  // The large-arc flag picks the long way round a small circle through the same points.
  auto small = parsePathData("M0 0a5 5 0 0 1 6 0")[0];
  auto large = parsePathData("M0 0a5 5 0 1 1 6 0")[0];
  EXPECT_GT(large.size(), small.size() * 2);
  // Radii too small for the end points are scaled up until they fit: a half circle.
  auto scaled = parsePathData("M0 0a1 1 0 0 1 10 0")[0];
  EXPECT_LT(maxDistanceFrom(scaled, {5, 0}, 5), 1e-6);
  // Flags written against the next number.
  auto compact = parsePathData("M4 12a8 8 0 0116 0")[0];
  expectNear(compact.back(), 20, 12);
  expectNear(compact[compact.size() / 2], 12, 4);
}

TEST(SvgPath, CurvesReflectTheirControlPoints) {
  // S after C mirrors the last control point: a symmetric S-curve passes its middle point.
  auto s = parsePathData("M0 0C0 -4 4 -4 4 0S8 4 8 0")[0];
  expectNear(s.back(), 8, 0);
  double lowest = 0;
  for (const Point& p : s) lowest = std::max(lowest, p.y);
  EXPECT_NEAR(lowest, 3, 1e-6);
  // T after Q likewise; a relative t continues from the pen.
  auto t = parsePathData("M0 0q2 -4 4 0t4 0")[0];
  expectNear(t.back(), 8, 0);
  double deepest = 0;
  for (const Point& p : t) deepest = std::max(deepest, p.y);
  EXPECT_NEAR(deepest, 2, 1e-6);
  // S without a cubic before it uses the pen as its first control point.
  auto plain = parsePathData("M0 0S4 0 4 0")[0];
  for (const Point& p : plain) EXPECT_NEAR(p.y, 0, 1e-9);
}

TEST(SvgPath, MalformedDataIsRefused) {
  // A NUL is no command letter (it once made the reader loop for ever without reading).
  using namespace std::string_literals;
  for (const std::string& d : {"L1 1"s, "M1"s, "M0 0 X"s, "M0 0a1 1 0 2 1 3 3"s, "M0 0\0 1"s}) {
    SCOPED_TRACE(d);
    EXPECT_THROW(parsePathData(d), SvgError);
  }
}

TEST(SvgShapes, ADrawingBeyondItsLimitsIsRefusedNamingTheLimit) {
  std::string manyArcs = "<svg><path d='M0 0";
  for (int i = 0; i < 150; ++i) manyArcs += "a9 9 0 1 0 18 0a9 9 0 1 0 -18 0";
  std::string manyDots = "<svg>";
  for (int i = 0; i < 2001; ++i) manyDots += "<line x1='1' y1='1' x2='1' y2='1'/>";
  std::string manyCircles = "<svg>";
  for (int i = 0; i < 50; ++i) manyCircles += "<circle r='9'/>";
  struct Case {
    std::string text;
    const char* message;
  };
  const Case cases[] = {
      {"<svg><path d='M0 0L1e400 0'/></svg>", "not finite"},
      {"<svg><path d='M0 0L100001 0'/></svg>", "beyond 100000"},
      {"<svg><path d='M0 0a1e300 1e300 0 0 1 1e300 0'/></svg>", "beyond 100000"},
      {"<svg><circle r='inf'/></svg>", "not finite"},
      {"<svg><circle r='1e9'/></svg>", "beyond 100000"},
      {"<svg><polyline points='0 0 nan 1'/></svg>", "not finite"},
      {"<svg><rect width='1' height='1e7'/></svg>", "beyond 100000"},
      {manyArcs + "'/></svg>", "more than 20000 points"},
      {manyCircles + "</svg>", "more than 20000 points"},
      {manyDots + "</svg>", "more than 2000 shapes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    try {
      parseSvgStrokes(c.text);
      ADD_FAILURE() << "taken";
    } catch (const SvgError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(SvgShapes, IconWithFrontMatterFrameAndShapes) {
  const char* icon = R"(---
tags: [a, b]
---
<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" stroke="currentColor">
  <!-- <path d="M0 0h1"/> is only a comment -->
  <path stroke="none" d="M0 0h24v24H0z" fill="none"/>
  <line x1="1" y1="2" x2="3" y2="4" />
  <polyline points="1,1 5,1 5,5" />
  <polygon points="1 1 5 1 5 5" />
  <circle cx="12" cy="12" r="3" />
  <ellipse cx="12" cy="12" rx="4" ry="2" />
  <rect x="2" y="2" width="10" height="6" rx="2" />
</svg>)";
  auto strokes = parseSvgStrokes(icon);
  ASSERT_EQ(strokes.size(), 6u);  // the frame is skipped
  EXPECT_EQ(strokes[0].size(), 2u);
  EXPECT_EQ(strokes[1].size(), 3u);
  ASSERT_EQ(strokes[2].size(), 4u);  // a polygon closes
  expectNear(strokes[2].back(), 1, 1);
  EXPECT_LT(maxDistanceFrom(strokes[3], {12, 12}, 3), 1e-6);
  for (const Point& p : strokes[4])
    EXPECT_NEAR(std::pow((p.x - 12) / 4, 2) + std::pow((p.y - 12) / 2, 2), 1, 1e-6);
  // The rounded rect keeps to its box and cuts its corners.
  for (const Point& p : strokes[5]) {
    EXPECT_GE(p.x, 2 - 1e-9);
    EXPECT_LE(p.x, 12 + 1e-9);
    EXPECT_GE(p.y, 2 - 1e-9);
    EXPECT_LE(p.y, 8 + 1e-9);
    EXPECT_GT(std::hypot(p.x - 2, p.y - 2), 0.5);
  }
}

TEST(SvgShapes, WhatCannotBeDrawnIsRefused) {
  const char* cases[] = {
      "<svg><text x='1' y='1'>A</text></svg>",
      "<svg><path d='M0 0h1' transform='rotate(45)'/></svg>",
      "<svg><path stroke='none' d='M0 0h24v24H0z'/></svg>",  // nothing visible
      "<svg><line x1='1' y1='1' x2='2' y2='2'",              // tag not closed
      "---\nno end\n<svg></svg>",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    EXPECT_THROW(parseSvgStrokes(text), SvgError);
  }
}
