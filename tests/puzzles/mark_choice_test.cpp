#include "puzzles/mark_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"
#include "puzzles/puzzle_files.h"
#include "services/random.h"
#include "state/game_state.h"

namespace {

class MarkChoice : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::installMachine(&pc);
    resetGameState();
  }
  void TearDown() override { platform::installMachine(nullptr); }

  // Marks with every puzzle used except those listed; the reset image all unplayed.
  static std::vector<std::uint8_t> marksExcept(int total, std::set<int> unplayed) {
    std::vector<std::uint8_t> marks(2 * std::size_t(total), 0);
    for (int i = 0; i < total; ++i) marks[i] = unplayed.count(i) ? 0 : 1;
    return marks;
  }

  // pc is built from host and files, so both are declared before it.
  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine pc{host, files, 0x1234};
};

TEST_F(MarkChoice, SevenUnplayedSpeedPuzzlesAreAllChosenWithoutRestoring) {
  const std::set<int> seven = {0, 40, 41, 150, 200, 310, 311};
  auto marks = marksExcept(speedPuzzleTotal, seven);
  restoreSpeedMarksIfLow(marks.data());
  std::set<int> chosen;
  for (int k = 0; k < 7; ++k) chosen.insert(drawSpeedPuzzle(marks.data(), 0));
  EXPECT_EQ(chosen, seven);
  EXPECT_EQ(std::count(marks.begin(), marks.begin() + speedPuzzleTotal, 0), 0);
}

TEST_F(MarkChoice, SixUnplayedRestoreTheResetImageFirst) {
  auto marks = marksExcept(speedPuzzleTotal, {1, 2, 3, 4, 5, 6});
  for (int i = 0; i < speedPuzzleTotal; ++i) marks[speedPuzzleTotal + i] = i < 100 ? 1 : 0;
  restoreSpeedMarksIfLow(marks.data());
  std::set<int> chosen;
  for (int k = 0; k < 7; ++k) chosen.insert(drawSpeedPuzzle(marks.data(), 0));
  EXPECT_EQ(chosen.size(), 7u);
  EXPECT_GE(*chosen.begin(), 100) << "drawn from the restored marks";
}

TEST_F(MarkChoice, ASpeedDrawPastPuzzle311ContinuesFromPuzzle0) {
  for (int i = 0; i < 20; ++i) {
    auto marks = marksExcept(speedPuzzleTotal, {0});
    EXPECT_EQ(drawSpeedPuzzle(marks.data(), 0), 0);
    auto last = marksExcept(speedPuzzleTotal, {311});
    EXPECT_EQ(drawSpeedPuzzle(last.data(), 0), 311);
  }
  auto none = marksExcept(speedPuzzleTotal, {});
  EXPECT_EQ(drawSpeedPuzzle(none.data(), 0), -1);
}

TEST_F(MarkChoice, RefillingKeepsThisLoadsChoicesMarked) {
  // A reset image with nothing unplayed: every mark but the chosen ones is cleared.
  std::vector<std::uint8_t> marks(2 * speedPuzzleTotal, 1);
  const int chosen[] = {7, 8};
  // Puzzles 7 and 8 were already taken in this load, and clearing their marks would let them be
  // drawn a second time.
  refillSpeedMarks(marks.data(), chosen, 2);
  EXPECT_EQ(marks[7], 1);
  EXPECT_EQ(marks[8], 1);
  EXPECT_EQ(std::count(marks.begin(), marks.begin() + speedPuzzleTotal, 0), speedPuzzleTotal - 2);
}

TEST_F(MarkChoice, ALoadDrawsEverySpeedPuzzleOnceAndThenNoneWithoutWritingOutsideTheMarks) {
  // Every draw of a load whose puzzles are all damaged: the marks sit between two guard bytes.
  std::vector<std::uint8_t> guarded(2 * speedPuzzleTotal + 2, 0xEE);
  std::fill(guarded.begin() + 1, guarded.end() - 1, 0);
  static SpeedDraws draws;
  draws.start(guarded.data() + 1, 0);
  std::set<int> drawn;
  while (!draws.exhausted()) {
    const int s = draws.next();
    if (s < 0) break;
    EXPECT_TRUE(drawn.insert(s).second) << s << " drawn twice";
  }
  EXPECT_EQ(drawn.size(), std::size_t(speedPuzzleTotal));
  EXPECT_TRUE(draws.exhausted());
  EXPECT_EQ(draws.next(), -1);
  EXPECT_EQ(draws.next(), -1);
  EXPECT_EQ(guarded.front(), 0xEE);
  EXPECT_EQ(guarded.back(), 0xEE);
}

TEST_F(MarkChoice, AllRegularMarksUsedRestoreAndTakeTheDrawnValue) {
  const int r = randomBelow(130) + randomBelow(130);
  randomState.randomSeed = 0;
  // The reset image marks r used and leaves only another puzzle unplayed.
  const int other = r == 100 ? 101 : 100;
  std::vector<std::uint8_t> marks(2 * roundPuzzleTotal, 1);
  marks[roundPuzzleTotal + other] = 0;
  EXPECT_EQ(drawRoundPuzzle(marks.data(), 0), r);
  EXPECT_EQ(marks[r], 1);
  EXPECT_EQ(marks[other], 0);
}

TEST_F(MarkChoice, ARegularDrawProbesUpwardAndWraps) {
  for (int i = 0; i < 20; ++i) {
    std::vector<std::uint8_t> marks(2 * roundPuzzleTotal, 0);
    std::fill(marks.begin() + 1, marks.begin() + roundPuzzleTotal, 1);
    EXPECT_EQ(drawRoundPuzzle(marks.data(), 0), 0);
    EXPECT_EQ(marks[0], 1);
  }
}

TEST_F(MarkChoice, ADrawOnUnplayedMarksStartsAnywhereInItsRangeAndNowhereElse) {
  // Every tick count and random state. The two numbers of one draw come from one tick count and
  // from random states of opposite lowest bits, so their sum is odd: the regular draw starts at
  // the odd puzzles 1 to 255, the speed draw at 1 to 307, and the others are reached only by
  // probing from a used neighbour.
  std::set<int> regularStarts, speedStarts;
  for (std::uint32_t ticks = 0; ticks < 256; ++ticks) {
    platform::Machine at{host, files, ticks};
    platform::installMachine(&at);
    for (int seed = 0; seed < 256; ++seed) {
      std::vector<std::uint8_t> regular(2 * roundPuzzleTotal, 0), speed(2 * speedPuzzleTotal, 0);
      randomState.randomSeed = std::uint8_t(seed);
      regularStarts.insert(drawRoundPuzzle(regular.data(), 0));
      randomState.randomSeed = std::uint8_t(seed);
      speedStarts.insert(drawSpeedPuzzle(speed.data(), 0));
    }
  }
  platform::installMachine(&pc);
  const auto odd = [](int last) {
    std::set<int> all;
    for (int i = 1; i <= last; i += 2) all.insert(i);
    return all;
  };
  EXPECT_EQ(regularStarts, odd(255));
  EXPECT_EQ(speedStarts, odd(307));
}

// 0x34 ^ 13 is 52 ^ 13 = 57, so the first call gives 57. With the seed back at 0 the sequence
// starts again, and the call below 7 gives 57 % 7 = 1.
TEST_F(MarkChoice, RandomBelowStartsFromTheTickCountXorThirteen) {
  // Tick count 0x1234: low byte 0x34.
  EXPECT_EQ(randomBelow(1000), 0x34 ^ 13);
  randomState.randomSeed = 0;
  EXPECT_EQ(randomBelow(7), (0x34 ^ 13) % 7);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(randomBelow(1), 0);
}

}  // namespace
