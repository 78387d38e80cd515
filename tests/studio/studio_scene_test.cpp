/*
 * Checks where the studio code puts people, couches and set pieces by reading the finished screen
 * images back. The fixture fills the picture buffers with blocks of one byte value each, so a byte
 * found on the screen tells which picture was drawn there last. Tests set the current team where
 * it matters, call a composing or showing function, then compare rectangles or single bytes.
 * Composed views are expected in StoreScreen and shown ones in the machine's video memory, and
 * some tests also check that composing left the video memory alone.
 */
#include "studio/studio_scene.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "gfx/image_store.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "tests/support/test_machine.h"

namespace {

// Every picture of the fixture is one byte value: a person's number in the high nibble and the
// kind of picture in the low nibble; set pieces, couches and the background have their own.
enum Kind : std::uint8_t {
  standing = 1,
  pose0 = 2,  // to pose 5 = 7
  easel = 8,
  frame0 = 9,  // to frame 2 = 11
  small = 12,
  seatedLeft = 13,
  seatedRight = 14,
};
// Numbering from 1 keeps a person's picture from ever being 0, which the tests read as nothing
// drawn. The highest, w5 = 6, gives values below 0x70, clear of the background, couches and set
// pieces.
enum Person : std::uint8_t { contestant0 = 1, contestant1, m4, m5, w4, w5 };
constexpr std::uint8_t background = 0x80;
constexpr std::uint8_t couch0 = 0x90, couch1 = 0x91;
constexpr std::uint8_t setPiece(int record) {
  return std::uint8_t(0xE0 + record);
}
// The kind must fit in four bits or it would change the person: m4 at the easel is 3 << 4 | 8 =
// 0x38.
constexpr std::uint8_t picture(Person person, int kind) {
  return std::uint8_t(person << 4 | kind);
}

// The first four bytes of the record are left as they are, and `bytes` counts them. A standing
// figure of 784 bytes thus has 780 of picture, the 78 rows of 10 bytes that the tests look for.
void fillRecord(std::uint8_t* file, int offset, int bytes, std::uint8_t value) {
  std::memset(file + offset + 4, value, bytes - 4);
}

// The records lie end to end, so each offset is the sum of the sizes before it: the poses end at
// 784 + 6 * 344 = 2848, where the easel figure starts. Only a contestant's file goes on past 4802,
// with the two seated figures.
void storeFigureFile(std::uint32_t base, Person person, bool contestant) {
  std::uint8_t* file = imageStore.bytes + base;
  fillRecord(file, 0, 784, picture(person, standing));
  for (int k = 0; k < 6; ++k) fillRecord(file, 784 + 344 * k, 344, picture(person, pose0 + k));
  fillRecord(file, 2848, 670, picture(person, easel));
  for (int k = 0; k < 3; ++k) fillRecord(file, 3518 + 260 * k, 260, picture(person, frame0 + k));
  fillRecord(file, 4298, 504, picture(person, small));
  if (!contestant) return;
  fillRecord(file, 4802, 1024, picture(person, seatedLeft));
  fillRecord(file, 5826, 994, picture(person, seatedRight));
}

// Each test gets a new machine and reset game state from `m`, which is constructed before SetUp
// stores the pictures.
class StudioScene : public ::testing::Test {
 protected:
  void SetUp() override {
    storeFigureFile(storeTeam0Contestant, contestant0, true);
    storeFigureFile(storeTeam1Contestant, contestant1, true);
    storeFigureFile(storeM4, m4, false);
    storeFigureFile(storeM5, m5, false);
    storeFigureFile(storeW4, w4, false);
    storeFigureFile(storeW5, w5, false);
    // Thirteen records need fourteen offsets, since a record's size is the distance to the next
    // one; the last entry is only the end of record 12.
    const int setOffsets[14] = {0,    644,  808,  2598, 2986, 3458, 4962,
                                5164, 5848, 6524, 7004, 7346, 8130, 8584};
    for (int r = 0; r < 13; ++r)
      fillRecord(fileBuffers.stagingBuffer, setOffsets[r], setOffsets[r + 1] - setOffsets[r],
                 setPiece(r));
    fillRecord(fileBuffers.studioBackgroundBuffer, 0, studioBackgroundBytes, background);
    fillRecord(fileBuffers.couchBuffer, 0, 984, couch0);
    fillRecord(fileBuffers.couchBuffer, 984, 984, couch1);
  }

  // Whether the whole rectangle of the image is the one value.
  static bool isAll(const std::uint8_t* image, int y, int xByte, int rows, int widthBytes,
                    std::uint8_t value) {
    // blockOf reads rows / 2 lines from each bank and steps 40 bytes per row to y, so y and rows
    // must both be even.
    for (const std::uint8_t b : blockOf(image, y, xByte, rows, widthBytes))
      if (b != value) return false;
    return true;
  }

  TestMachine m;
};

TEST_F(StudioScene, SetShowsTheTeamAtItsThreePlaces) {
  struct Case {
    int team, noContestant;
    std::uint8_t place[3];  // 0: the set shows through
  };
  // The contestant stands leftmost for team 0 and rightmost for team 1, so the place that
  // noContestant empties changes sides.
  const Case cases[] = {
      {0, 0, {picture(contestant0, standing), picture(m4, standing), picture(m5, standing)}},
      {0, 1, {0, picture(m4, standing), picture(m5, standing)}},
      {1, 0, {picture(w4, standing), picture(w5, standing), picture(contestant1, standing)}},
      {1, 1, {picture(w4, standing), picture(w5, standing), 0}},
  };
  for (const Case& c : cases) {
    matchState.currentTeam = std::uint16_t(c.team);
    composeStudioSet(c.noContestant);
    for (int p = 0; p < 3; ++p) {
      // The places start at byte columns 22, 35 and 48; figures are 10 bytes wide, which leaves 3
      // between them.
      const int column = 22 + 13 * p;
      if (c.place[p] != 0) {
        EXPECT_TRUE(isAll(StoreScreen, 68, column, 78, 10, c.place[p])) << c.team << " " << p;
      } else {
        // The empty place shows the set: a set piece where nothing else stands, no figure.
        for (const std::uint8_t b : blockOf(StoreScreen, 68, column, 78, 10))
          ASSERT_GE(b & 0xF0, 0xE0) << c.team << " place " << p;
      }
    }
    EXPECT_TRUE(isAll(StoreScreen, 160, 0, 40, 80, 0));
    EXPECT_EQ(StoreScreen[imageOffset(159, 0)], 0);
    // The team's own set pieces: team 0's record 7 and team 1's record 11, both with record 8.
    EXPECT_TRUE(isAll(StoreScreen, 84, 2, 48, 14, setPiece(8)));
    if (c.team == 0) {
      EXPECT_TRUE(isAll(StoreScreen, 64, 70, 68, 10, setPiece(7)));
    } else {
      EXPECT_TRUE(isAll(StoreScreen, 74, 65, 60, 13, setPiece(11)));
    }
    // This byte lies inside the middle figure, so it would not be 0 if composing drew to the
    // visible screen.
    EXPECT_EQ(m.video()[imageOffset(100, 40)], 0);  // nothing shown
  }
}

TEST_F(StudioScene, SetLinesAndStripes) {
  composeStudioSet(1);
  for (int x = 0; x < 80; ++x) {
    EXPECT_EQ(StoreScreen[imageOffset(1, x)], 0xFF);
    EXPECT_EQ(StoreScreen[imageOffset(4, x)], 0xAA);
    EXPECT_EQ(StoreScreen[imageOffset(158, x)], 0xFF);
  }
  // Row 117 is cleared, and the pieces placed after the lines cover it.
  for (const int x : {0, 1, 16}) EXPECT_EQ(StoreScreen[imageOffset(117, x)], 0x00);
  EXPECT_EQ(StoreScreen[imageOffset(117, 2)], setPiece(8));
  EXPECT_EQ(StoreScreen[imageOffset(0, 0)], 0);
  EXPECT_EQ(StoreScreen[imageOffset(116, 0)], setPiece(0));
  EXPECT_EQ(StoreScreen[imageOffset(118, 0)], setPiece(1));
  EXPECT_EQ(StoreScreen[imageOffset(157, 79)], setPiece(1));
  EXPECT_TRUE(isAll(StoreScreen, 146, 25, 12, 32, setPiece(3)));
}

TEST_F(StudioScene, DrawingViewPlacesDrawerCouchSeatedAndWaitingPeople) {
  struct Case {
    int team, member;
    Person drawer;
    int drawerRow;
    Person firstSmall, secondSmall;
  };
  // Member numbers run from right to left for team 0 (m5, m4, contestant) and from left to right
  // for team 1. Only m5 and w5 stand at row 32; the others are two rows lower.
  const Case cases[] = {
      {0, 0, m5, 32, m4, contestant0}, {0, 1, m4, 34, m5, contestant0},
      {0, 2, contestant0, 34, m5, m4}, {1, 0, w4, 34, w5, contestant1},
      {1, 1, w5, 32, w4, contestant1}, {1, 2, contestant1, 34, w4, w5},
  };
  for (const Case& c : cases) {
    matchState.currentTeam = std::uint16_t(c.team);
    composeDrawingView(c.member);
    const std::string where =
        "team " + std::to_string(c.team) + " member " + std::to_string(c.member);
    EXPECT_TRUE(isAll(StoreScreen, c.drawerRow, 20, 74, 9, picture(c.drawer, easel))) << where;
    EXPECT_TRUE(isAll(StoreScreen, 100, 30, 50, 10, picture(c.firstSmall, small))) << where;
    EXPECT_TRUE(isAll(StoreScreen, 100, 42, 50, 10, picture(c.secondSmall, small))) << where;
    // The 14-byte couch spans columns 8 to 21 and the easel figure starts at 20, so only 12
    // columns stay plain couch. The seated person is the other team's contestant, on the opposite
    // side of the screen.
    if (c.team == 0) {
      // The easel figure, drawn later, covers the couch's last two columns.
      EXPECT_TRUE(isAll(StoreScreen, 66, 8, 70, 12, couch0)) << where;
      EXPECT_EQ(StoreScreen[imageOffset(66, 20)], picture(c.drawer, easel)) << where;
      EXPECT_TRUE(isAll(StoreScreen, 86, 62, 66, 15, picture(contestant1, seatedRight))) << where;
    } else {
      EXPECT_TRUE(isAll(StoreScreen, 66, 59, 70, 14, couch1)) << where;
      EXPECT_TRUE(isAll(StoreScreen, 86, 4, 68, 15, picture(contestant0, seatedLeft))) << where;
    }
    EXPECT_TRUE(isAll(StoreScreen, 160, 0, 40, 80, 0)) << where;
  }
}

TEST_F(StudioScene, DrawingViewOfNobodyIsTheBareBackground) {
  for (const int member : {3, 10}) {
    // Other content goes in first, so that rows composeDrawingView failed to write would be
    // noticed.
    fillImage(StoreScreen, 3);
    composeDrawingView(member);
    EXPECT_TRUE(isAll(StoreScreen, 0, 0, 160, 80, background));
    EXPECT_TRUE(isAll(StoreScreen, 160, 0, 40, 80, 0));
  }
}

TEST_F(StudioScene, AnimationStepNeverMovesAPlaceTwiceRunning) {
  matchState.currentTeam = 1;
  const Person people[3] = {w4, w5, contestant1};
  // Indexed by place, these are the two poses each may take: w5 at place 1 shows pose 1 or 2, the
  // bytes 0x63 or 0x64.
  const int allowedPoses[3][2] = {{1, 0}, {1, 2}, {2, 0}};
  int previous = 0;  // the first step after start never moves place 0
  for (int step = 0; step < 60; ++step) {
    // Clearing the screen before each step makes any nonzero byte at a place's top left corner
    // mean that this step drew there.
    std::memset(m.video(), 0, rules::screenBytes);
    // Between 0 and 4 idle calls vary the time between steps.
    for (int t = 0; t < step % 5; ++t) m.pc.idle();  // let the BIOS count move on
    teamAnimationStep();
    int moved = -1;
    for (int p = 0; p < 3; ++p)
      if (m.video()[imageOffset(68, 22 + 13 * p)] != 0) {
        ASSERT_EQ(moved, -1) << "two places moved";
        moved = p;
      }
    ASSERT_NE(moved, -1);
    ASSERT_NE(moved, previous) << "step " << step;
    const std::uint8_t shown = m.video()[imageOffset(68, 22 + 13 * moved)];
    EXPECT_TRUE(shown == picture(people[moved], pose0 + allowedPoses[moved][0]) ||
                shown == picture(people[moved], pose0 + allowedPoses[moved][1]));
    EXPECT_TRUE(isAll(m.video(), 68, 22 + 13 * moved, 34, 10, shown));
    // A pose is 34 rows high, from 68 to 101, so row 102 must remain untouched.
    EXPECT_EQ(m.video()[imageOffset(102, 22 + 13 * moved)], 0);
    EXPECT_EQ(studioState.lastAnimatedPlace, moved);
    previous = moved;
  }
}

// The six records replace the start of the contestant file that SetUp stored. Figure 4 is shown
// directly on the screen at team 1's place, column 48, while figure 2 goes only into StoreScreen
// at team 0's, column 22. As the two places don't overlap, the last check still finds 0 in video
// memory.
TEST_F(StudioScene, CandidateFiguresStandAtTheContestantsPlace) {
  // "openpats" lies where team 0's contestant file will be: six standing figures.
  for (int k = 0; k < 6; ++k)
    fillRecord(imageStore.bytes + storeTeam0Contestant, 784 * k, 784, std::uint8_t(0x40 + k));
  matchState.currentTeam = 1;
  showCandidateFigure(4);
  EXPECT_TRUE(isAll(m.video(), 68, 48, 78, 10, 0x44));
  matchState.currentTeam = 0;
  placeCandidateFigure(2);
  EXPECT_TRUE(isAll(StoreScreen, 68, 22, 78, 10, 0x42));
  EXPECT_EQ(m.video()[imageOffset(68, 22)], 0);
}

}  // namespace
