/*
 * Tests the countdown clock through its timer state and through the pixels it leaves in video
 * memory. The tests start the clock, let virtual time pass with waitTicks, then check the seconds,
 * the expiry flag or the picture. For the whole screen, expectClockShows takes the frame from
 * expectedFrameRow and the digits from digitArt. Where the countdown must run, startTimerServices
 * comes before startClock.
 */
#include <array>
#include <string>

#include "tests/timing/timing_fixture.h"

namespace {

using Clock = TimingTest;

// Even rows lie in the first 8192 bytes and odd rows after them, four pixels to a byte with the
// leftmost in the top bits. Pixel (5, 3) is in byte 8192 + 80 + 1, shifted down by 4.
int pixelAt(const std::uint8_t* video, int x, int y) {
  const std::uint8_t byte = video[(y % 2) * 8192 + (y / 2) * 80 + x / 4];
  return (byte >> (6 - 2 * (x % 4))) & 3;
}

// Frame colours of one row, from its left edge: runs of (colour, pixels).
std::string expectedFrameRow(int row) {
  struct Run {
    int colour, pixels;
  };
  const auto runs = [](std::initializer_list<Run> list) {
    std::string s;
    for (const Run& r : list) s.append(r.pixels, char('0' + r.colour));
    return s;
  };
  // The lower half mirrors the upper: row 31 becomes 0 and row 16 becomes 15.
  const int r = row < 16 ? row : 31 - row;
  if (r == 0) return runs({{0, 4}, {2, 24}, {0, 4}});
  if (r == 1) return runs({{0, 2}, {2, 28}, {0, 2}});
  if (r <= 3) return runs({{0, 1}, {2, 30}, {0, 1}});
  if (r <= 5) return runs({{2, 32}});
  if (r == 6) return runs({{2, 7}, {3, 18}, {2, 7}});
  return runs({{2, 6}, {3, 20}, {2, 6}});
}

// The digits as they must look: '#' black, '.' white.
const std::array<std::array<const char*, 14>, 10> digitArt = {{
    {".#####..", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.",
     "##...##.", "##...##.", "##...##.", "#######.", ".#####..", "........"},
    {"..###...", ".####...", "#####...", "...##...", "...##...", "...##...", "...##...", "...##...",
     "...##...", "...##...", "...##...", "#######.", "#######.", "........"},
    {".#####..", "##...##.", "##...##.", ".....##.", ".....##.", "....##..", "...##...", "..##....",
     ".##.....", "##......", "##......", "#######.", "#######.", "........"},
    {},
    {},
    {},
    {},
    {},
    {},
    {".#####..", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "#######.",
     ".#####..", "....##..", "...##...", "..##....", ".##.....", "........"},
}};

// Checks the whole screen: the frame at column 72, row 164 with the two digits in it, and
// nothing drawn anywhere else.
void expectClockShows(const std::uint8_t* video, int tens, int units) {
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      int expected = 0;
      if (x >= 288 && y >= 164 && y < 196) expected = expectedFrameRow(y - 164)[x - 288] - '0';
      const int digitX = x - 296, digitY = y - 174;
      if (digitX >= 0 && digitX < 16 && digitY >= 0 && digitY < 14) {
        const int digit = digitX < 8 ? tens : units;
        // Digits replace the frame colour here. digitArt has art for 0, 1, 2 and 9; the other
        // entries hold null pointers, so a test showing another digit must add its art first.
        expected = digitArt[digit][digitY][digitX % 8] == '#' ? 0 : 3;
      }
      ASSERT_EQ(pixelAt(video, x, y), expected) << "x " << x << " y " << y;
    }
  }
}

TEST_F(Clock, CountsDownFromTwentyToZeroInTwelveHundredTicks) {
  startTimerServices();
  startClock(20, 0);
  EXPECT_EQ(timerState.clockDigitOffset, 0x1B7A);
  expectClockShows(pc.video(), 2, 0);
  waitTicks(59);
  EXPECT_EQ(timerState.clockSeconds, 20);
  waitTicks(1);
  EXPECT_EQ(timerState.clockSeconds, 19);
  expectClockShows(pc.video(), 1, 9);
  // Brings the total to 1199 ticks, one short of the full twenty seconds.
  waitTicks(1200 - 60 - 1);
  EXPECT_EQ(timerState.clockSeconds, 1);
  EXPECT_EQ(timerState.clockExpired, 0);
  waitTicks(1);
  EXPECT_EQ(timerState.clockSeconds, 0);
  EXPECT_EQ(timerState.clockExpired, 1);
  expectClockShows(pc.video(), 0, 0);
  waitTicks(120);
  EXPECT_EQ(timerState.clockSeconds, 0);
}

TEST_F(Clock, PauseKeepsTheSecondsShown) {
  startTimerServices();
  startClock(60, 0);
  waitTicks(150);
  timerState.clockPaused = 1;
  waitTicks(300);
  // 150 ticks are two full seconds and half of a third; the 30 ticks after the pause complete that
  // third one.
  EXPECT_EQ(timerState.clockSeconds, 58);
  timerState.clockPaused = 0;
  waitTicks(30);
  EXPECT_EQ(timerState.clockSeconds, 57);
}

TEST_F(Clock, OtherPositionsPutTheDigitsAtTheirOffsets) {
  startClock(90, 1);
  // 0x0692 is 21 * 80 + 2, so row 42 and pixel 8: 10 rows below and 8 pixels right of the frame's
  // corner.
  EXPECT_EQ(timerState.clockDigitOffset, 0x0692);
  EXPECT_EQ(pixelAt(pc.video(), 0, 32), 0);   // frame corner
  EXPECT_EQ(pixelAt(pc.video(), 4, 32), 2);   // frame edge
  EXPECT_EQ(pixelAt(pc.video(), 9, 42), 0);   // top of the 9
  EXPECT_EQ(pixelAt(pc.video(), 16, 42), 3);  // left of the 0
  startClock(90, 2);
  EXPECT_EQ(timerState.clockDigitOffset, 0x0192);
}

TEST_F(Clock, OutOfRangeArgumentsStayInsideTheGlyphsAndTheScreen) {
  startTimerServices();
  startClock(150, 7);  // shows 99 at the usual place
  EXPECT_EQ(timerState.clockDigitOffset, 0x1B7A);
  expectClockShows(pc.video(), 9, 9);
  startClock(0, 0);
  expectClockShows(pc.video(), 0, 0);
  waitTicks(60);
  EXPECT_EQ(timerState.clockExpired, 1);
  EXPECT_EQ(timerState.clockSeconds, 0);
}

}  // namespace
