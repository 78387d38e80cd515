/*
 * Feeds hand-built picture bytes to playPicture and checks the pixels on the screen, the ticks
 * spent and the small copy kept in matchState.easelPicture. A picture is four start bytes, x and y
 * for a regular turn and then x and y for the speed round, followed by commands up to an end
 * command. The low nibble of a command picks its kind and, for steps, the high nibble holds the
 * count less one. Turn flags and key presses are set up first, because control comes back only
 * when the picture ends or is stopped.
 */
#include <gtest/gtest.h>

#include <utility>

#include "formats/puzzle_format.h"
#include "puzzle_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

class PicturePlayback : public PuzzleTest {
 protected:
  // Screen and easel both start with all bits set, so readPixel gives 3 where nothing was drawn
  // and 0 where a point was.
  PicturePlayback() {
    fillRect(0xFF, 0, 0, 200, 80);  // a white pad
    std::memset(matchState.easelPicture, 0xFF, easelPictureBytes);
  }
  // Plays the picture and returns the ticks it took.
  int play(const Bytes& picture) {
    // The tick count is taken as 16 bits; casting the difference keeps it right across a wrap, so
    // 65530 to 4 gives 10.
    const std::uint16_t before = timerState.tickCount;
    playPicture(picture.data());
    return std::uint16_t(timerState.tickCount - before);
  }
  static bool drawn(const Points& points) {
    for (auto [x, y] : points)
      if (readPixel(x, y) != 0) return false;
    return true;
  }
  static bool blank(const Points& points) {
    for (auto [x, y] : points)
      if (readPixel(x, y) != 3) return false;
    return true;
  }
};

TEST_F(PicturePlayback, EachCommandKindDrawsAndWaitsByThePaceTable) {
  struct Case {
    const char* what;
    Bytes commands;  // from the start point (100, 100)
    // A run costs one tick more than its steps: 0xF3 is 15 + 1 = 16 steps and 17 ticks. A jump
    // costs 3 and its second byte is the distance, so {0x08, 10, 0x01} lands on (100, 110) and
    // then steps to (100, 111) for 2 more.
    int ticks;
    Points black;
    Points white;
  } const cases[] = {
      {"one step right", {0x03}, 2, {{100, 100}, {101, 100}}, {{102, 100}}},
      {"sixteen steps right", {0xF3}, 17, {{116, 100}}, {{117, 100}}},
      {"two steps up-left", {0x14}, 3, {{99, 99}, {98, 98}}, {{97, 97}}},
      {"three steps down-right", {0x27}, 4, {{103, 103}}, {{104, 104}}},
      {"a jump down, then a step", {0x08, 10, 0x01}, 3 + 2, {{100, 110}, {100, 111}}, {{100, 105}}},
      {"a jump up", {0x18, 10, 0x00}, 3 + 2, {{100, 90}, {100, 89}}, {{100, 95}}},
      {"a jump left", {0x19, 7, 0x02}, 3 + 2, {{93, 100}, {92, 100}}, {{96, 100}}},
      {"a jump right", {0x09, 7, 0x03}, 3 + 2, {{107, 100}, {108, 100}}, {{104, 100}}},
      {"codes 10 to 14 cost the wait before only", {0x0A, 0x1B, 0x2C, 0x3D, 0x4E}, 5, {}, {}},
      {"an end byte with a high nibble", {0x3F, 0x03}, 0, {{100, 100}}, {{101, 100}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Repainted for each case: the last one needs (101, 100) white, which the first one blackened.
    fillRect(0xFF, 0, 0, 200, 80);
    Bytes picture = {100, 100, 0, 0};
    picture.insert(picture.end(), c.commands.begin(), c.commands.end());
    picture.push_back(rules::endCommand);
    EXPECT_EQ(play(picture), c.ticks);
    EXPECT_TRUE(drawn(c.black));
    EXPECT_TRUE(blank(c.white));
  }
}

TEST_F(PicturePlayback, TheSpeedRoundStartsFromTheSecondStartPoint) {
  const Bytes picture = {100, 100, 50, 60, 0x03, rules::endCommand};
  turnState.speedRoundTurn = 1;
  play(picture);
  EXPECT_TRUE(drawn({{50, 60}, {51, 60}}));
  EXPECT_TRUE(blank({{100, 100}}));
}

TEST_F(PicturePlayback, TheEaselRecordsEachPointAtAThirdOfTheSize) {
  struct Case {
    int x, y;
    // The recorded area starts at (32, 6), so (283, 137) becomes (251 / 3, 131 / 3) = (83, 43). A
    // row is 21 bytes of four pixels; the 22 even rows come first, which puts the odd ones at 21 *
    // 22 = 462.
    int byte;
    std::uint8_t value;
  } const cases[] = {
      {32, 6, 0, 0x3F},                      // top-left pixel
      {34, 8, 0, 0x3F},                      // the same 3 x 3 block
      {35, 6, 0, 0xCF},                      // the next pixel to the right
      {32, 9, 462, 0x3F},                    // small row 1 lies in the odd half
      {283, 137, 21 * 21 + 462 + 20, 0xFC},  // bottom-right pixel (83, 43)
  };
  for (const auto& c : cases) {
    std::memset(matchState.easelPicture, 0xFF, easelPictureBytes);
    plotEaselPixel(0, c.x, c.y);
    EXPECT_EQ(matchState.easelPicture[c.byte], c.value) << c.x << "," << c.y;
  }
  std::memset(matchState.easelPicture, 0xFF, easelPictureBytes);
  // One point just outside each edge: left, right, top and bottom.
  for (auto [x, y] : Points{{31, 50}, {284, 50}, {100, 5}, {100, 138}}) plotEaselPixel(0, x, y);
  EXPECT_EQ(std::count(matchState.easelPicture, matchState.easelPicture + easelPictureBytes, 0xFF),
            easelPictureBytes);

  // A drawn point off the easel's area is on the screen but not recorded.
  const Bytes picture = {31, 50, 0, 0, rules::endCommand};
  play(picture);
  EXPECT_TRUE(drawn({{31, 50}}));
  EXPECT_EQ(std::count(matchState.easelPicture, matchState.easelPicture + easelPictureBytes, 0xFF),
            easelPictureBytes);
}

TEST_F(PicturePlayback, PointsOffTheScreenAreNeitherPlottedNorRecorded) {
  const Bytes video(screenMemory(), screenMemory() + rules::screenBytes);
  // From (255, 0) a jump to (318, 0), a run right past the edge, one up past the top, and
  // jumps back onto the screen.
  const Bytes picture = {0xFF, 0,    0,  0,    0x09, 63,   0x53,
                         0x20, 0x19, 10, 0x08, 5,    0x03, rules::endCommand};
  // The position keeps counting while off the screen: six steps right reach x = 324, three up
  // reach y = -3, and the jumps 10 left and 5 down return to (314, 2).
  play(picture);
  EXPECT_TRUE(drawn({{318, 0}, {319, 0}, {314, 2}, {315, 2}}));
  // Nothing wrapped onto the start of the next rows or elsewhere.
  int changed = 0;
  for (int i = 0; i < rules::screenBytes; ++i) changed += screenMemory()[i] != video[i];
  // The start point, the last byte of row 0, and the byte of (314, 2) and (315, 2).
  EXPECT_EQ(changed, 3);
}

TEST_F(PicturePlayback, APassDuringARunStopsThePicture) {
  turnState.speedRoundTurn = 1;
  const Bytes picture = {0, 0, 20, 30, 0xF3, 0xF3, 0x01, rules::endCommand};
  pressAt(frame() + 6, tabKey);
  // Played to its end, this picture would take 17 + 17 + 2 = 36 ticks and finish at (52, 31).
  const int ticks = play(picture);
  EXPECT_EQ(turnState.skipPicture, 1);
  EXPECT_LT(ticks, 10);
  EXPECT_TRUE(drawn({{21, 30}}));
  EXPECT_TRUE(blank({{36, 30}, {52, 30}, {52, 31}}));
}

TEST_F(PicturePlayback, ASolveOrTheEndOfTheClockTakesEffectAtTheNextCommand) {
  const Bytes picture = {10, 10, 0, 0, 0x33, 0x33, rules::endCommand};
  // Set before the picture starts, so not even its first run may be drawn.
  matchState.puzzleSolved = 1;
  play(picture);
  EXPECT_TRUE(blank({{11, 10}}));
  matchState.puzzleSolved = 0;
  timerState.clockExpired = 1;
  play(picture);
  EXPECT_TRUE(blank({{11, 10}}));
  EXPECT_TRUE(drawn({{10, 10}})) << "the start point is drawn first";
}

}  // namespace
