// Strokes to pen commands and back: the commands the tool writes must draw exactly its strokes.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "puzzle_builder/pen_path.h"
#include "puzzle_builder/picture_trace.h"

using namespace puzzletool;

namespace {

std::vector<std::uint8_t> picture(const PenPath& path, int speedShiftX = 0, int speedShiftY = 0) {
  std::vector<std::uint8_t> bytes(4 + path.commands.size());
  bytes[0] = std::uint8_t(path.start.x);
  bytes[1] = std::uint8_t(path.start.y);
  bytes[2] = std::uint8_t(path.start.x + speedShiftX);
  bytes[3] = std::uint8_t(path.start.y + speedShiftY);
  std::copy(path.commands.begin(), path.commands.end(), bytes.begin() + 4);
  return bytes;
}

std::set<std::pair<int, int>> pixelsOf(const std::vector<PixelStroke>& strokes) {
  std::set<std::pair<int, int>> out;
  for (const auto& s : strokes)
    for (const Pixel& p : s) out.insert({p.x, p.y});
  return out;
}

std::set<std::pair<int, int>> plotted(const std::vector<std::uint8_t>& bytes, bool speed) {
  auto trace = tracePicture(bytes.data(), bytes.size(), speed);
  EXPECT_TRUE(trace.has_value());
  std::set<std::pair<int, int>> out;
  if (trace)
    for (const Pixel& p : trace->plotted) out.insert({p.x, p.y});
  return out;
}

}  // namespace

TEST(Rasterise, FillsGapsWithUnitStepsAndKeepsDots) {
  auto strokes = rasterise({{{10.2, 10.4}, {20.4, 14.6}}, {{30.1, 30.2}, {30.3, 30.1}}});
  ASSERT_EQ(strokes.size(), 2u);
  const PixelStroke& line = strokes[0];
  EXPECT_EQ(line.front(), (Pixel{10, 10}));
  EXPECT_EQ(line.back(), (Pixel{20, 15}));
  EXPECT_EQ(line.size(), 11u);
  for (std::size_t i = 1; i < line.size(); ++i) {
    EXPECT_LE(std::abs(line[i].x - line[i - 1].x), 1);
    EXPECT_LE(std::abs(line[i].y - line[i - 1].y), 1);
  }
  EXPECT_EQ(strokes[1], (PixelStroke{{30, 30}}));
}

TEST(PenPath, CommandsDrawExactlyTheStrokes) {
  // A long line (runs split at 16 steps), all eight directions, a closed loop, a far stroke
  // and a dot, drawn from both start points.
  std::vector<PixelStroke> strokes = rasterise({
      {{50, 60}, {90, 60}},
      {{60, 70}, {60, 80}, {65, 85}, {70, 80}, {70, 70}, {65, 65}, {60, 70}},
      {{100, 100}, {96, 104}, {96, 96}, {100, 92}},
      {{200, 20}, {210, 25}},
      {{150, 120}},
  });
  PenPath path = encodePenPath(strokes);
  EXPECT_EQ(path.start, (Pixel{50, 60}));  // the leftmost stroke end
  EXPECT_EQ(path.commands.back(), 0x0F);
  for (std::uint8_t c : path.commands) {
    int code = c & 15;
    if (code < 8) {
      EXPECT_LE((c >> 4) + 1, 16);
    }
  }
  auto expected = pixelsOf(strokes);
  expected.insert({151, 120});  // a dot takes two pixels: a run always steps
  auto bytes = picture(path, 7, -3);
  EXPECT_EQ(plotted(bytes, false), expected);
  std::set<std::pair<int, int>> shifted;
  for (auto [x, y] : expected) shifted.insert({x + 7, y - 3});
  EXPECT_EQ(plotted(bytes, true), shifted);
}

TEST(PenPath, JumpsOverMoreThan255ArePutTogether) {
  PenPath path = encodePenPath({{{0, 0}, {1, 0}}, {{301, 280}, {302, 280}}});
  // right 1, then down 255 + 25 and right 255 + 45, then right 1.
  std::vector<std::uint8_t> expected{0x03, 0x08, 255, 0x08, 25, 0x09, 255, 0x09, 45, 0x03, 0x0F};
  EXPECT_EQ(path.commands, expected);
}

TEST(PenPath, NearestStrokeComesNextAndMayBeDrawnBackwards) {
  // After the first stroke the pen is at (12, 10): the stroke ending at (19, 10) is nearer than
  // the one starting at (40, 10), and is drawn from that end.
  PenPath path = encodePenPath({{{10, 10}, {11, 10}, {12, 10}},
                                {{40, 10}, {41, 10}},
                                {{22, 10}, {21, 10}, {20, 10}, {19, 10}}});
  auto bytes = picture(path);
  auto trace = tracePicture(bytes.data(), bytes.size(), false);
  ASSERT_TRUE(trace);
  std::vector<Pixel> reached = trace->reached;
  // start, run to 12; jump to 19; run right to 22; jump to 40; run.
  EXPECT_EQ(reached[3], (Pixel{19, 10}));
  EXPECT_EQ(reached[6], (Pixel{22, 10}));
  EXPECT_EQ(reached[7], (Pixel{40, 10}));
}

TEST(PenPath, OfStrokesAsNearTheLowerNumberComesFirst) {
  // From (11, 10) the dot and the start of the short line lie on one pixel: the dot, stroke 1,
  // is drawn first, then the line from (30, 10); the far stroke comes last.
  PenPath path = encodePenPath(
      {{{10, 10}, {11, 10}}, {{30, 10}}, {{30, 10}, {30, 11}}, {{200, 150}, {201, 150}}});
  auto bytes = picture(path);
  auto trace = tracePicture(bytes.data(), bytes.size(), false);
  ASSERT_TRUE(trace);
  const std::vector<Pixel> expected = {{10, 10}, {11, 10},  {30, 10},   {31, 10},  {30, 10},
                                       {30, 11}, {30, 150}, {200, 150}, {201, 150}};
  EXPECT_EQ(trace->reached, expected);
}

TEST(PictureTrace, TicksFollowTheGamesPace) {
  // A run of 16 steps: 1 + 16; a vertical jump: 1 + 2; a no-op: 1; the end costs nothing.
  std::vector<std::uint8_t> bytes{100, 50, 100, 50, 0xF3, 0x18, 10, 0x0A, 0x03, 0x3F};
  auto trace = tracePicture(bytes.data(), bytes.size(), false);
  ASSERT_TRUE(trace);
  EXPECT_EQ(trace->ticks, 17 + 3 + 1 + 2);
  EXPECT_EQ(trace->bytes, bytes.size());
  EXPECT_EQ(trace->plotted.back(), (Pixel{117, 40}));
  // Without an end command, or with a jump that lacks its distance, there is no picture.
  std::vector<std::uint8_t> open{100, 50, 100, 50, 0x03};
  std::vector<std::uint8_t> cut{100, 50, 100, 50, 0x09};
  EXPECT_FALSE(tracePicture(open.data(), open.size(), false));
  EXPECT_FALSE(tracePicture(cut.data(), cut.size(), false));
}
