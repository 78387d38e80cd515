/*
 * Plays the studio's figure animations on a test machine and reads the outcome from video memory.
 * SetUp fills the image store with one byte value per picture, so a single byte on the screen
 * tells which person and which pose or frame is drawn. Timing comes from the host's clock, and
 * passing pictures are caught by its onFrame hook.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/image_store.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "tests/support/test_machine.h"

namespace {

// Each pose and drawing frame of every person is one byte value: person * 16 + picture.
std::uint8_t poseValue(int person, int pose) {
  return std::uint8_t(person * 16 + pose);
}
std::uint8_t frameValue(int person, int frame) {
  // Frames start at 8, above poses 0 to 5: person 3 has poses 48 to 53 and frames 56 to 58.
  return std::uint8_t(person * 16 + 8 + frame);
}

class FigureAnimations : public ::testing::Test {
 protected:
  void SetUp() override {
    // This order sets the person numbers used below: 0 and 1 are the contestants, 2 to 5 are M4,
    // M5, W4 and W5.
    const std::uint32_t bases[6] = {
        storeTeam0Contestant, storeTeam1Contestant, storeM4, storeM5, storeW4, storeW5};
    for (int person = 0; person < 6; ++person) {
      std::uint8_t* file = imageStore.bytes + bases[person];
      // Pose records are 344 bytes long from offset 784. The first 4 bytes of each are skipped,
      // which leaves 340, or 34 rows of 10 bytes.
      for (int k = 0; k < 6; ++k) std::memset(file + 788 + 344 * k, poseValue(person, k), 340);
      for (int k = 0; k < 3; ++k) std::memset(file + 3522 + 260 * k, frameValue(person, k), 256);
    }
  }
  std::uint8_t shownAt(int place) { return m.video()[imageOffset(68, 22 + 13 * place)]; }
  double seconds() { return double(m.host.now()) / platform::pitClockHz; }

  TestMachine m;
};

TEST_F(FigureAnimations, ReactionEndsInTheLastPoseOfItsRow) {
  struct Case {
    int team, solved, finalPose;
    int people[3];
  };
  const Case cases[] = {
      {0, 1, 3, {0, 2, 3}},
      {0, 0, 4, {0, 2, 3}},
      {1, 1, 3, {4, 5, 1}},
      {1, 0, 4, {4, 5, 1}},
  };
  for (const Case& c : cases) {
    matchState.currentTeam = std::uint16_t(c.team);
    matchState.puzzleSolved = std::uint16_t(c.solved);
    teamReaction();
    for (int p = 0; p < 3; ++p)
      EXPECT_EQ(shownAt(p), poseValue(c.people[p], c.finalPose)) << c.team << c.solved << p;
  }
}

TEST_F(FigureAnimations, ReactionShowsTheFirstPoseAfterTheFirstWait) {
  matchState.puzzleSolved = 0;
  int poseAtQuarterSecond = -1;
  m.host.onFrame = [&] {
    if (m.host.frame() == 30) poseAtQuarterSecond = shownAt(0);
  };
  teamReaction();
  EXPECT_EQ(poseAtQuarterSecond, poseValue(0, 0));
  // Four times 20 + 15 + 15 thirds of a BIOS tick: about 3.7 seconds.
  EXPECT_NEAR(seconds(), 200.0 / 3 / 18.2065, 0.2);
}

TEST_F(FigureAnimations, ReadyPoseMovesPlacesZeroAndTwo) {
  matchState.currentTeam = 1;
  teamReadyPose();
  EXPECT_EQ(shownAt(0), poseValue(4, 1));
  // Place 1 is not drawn, so its byte on the screen stays 0.
  EXPECT_EQ(shownAt(1), 0);
  EXPECT_EQ(shownAt(2), poseValue(1, 2));
}

TEST_F(FigureAnimations, DrawerMovesThroughItsFramesAndEndsOnFrameOne) {
  matchState.currentTeam = 0;
  matchState.drawerIndex = 0;  // team 0's member 0 is "m5pats"
  std::vector<std::uint8_t> shown;
  auto look = [&] {
    const std::uint8_t now = m.video()[imageOffset(32, 21)];
    // Only changes are kept: the blank screen and repeats of the same frame are skipped.
    if (now != 0 && (shown.empty() || shown.back() != now)) shown.push_back(now);
  };
  m.host.onFrame = look;
  animateDrawer();
  // Catches the last drawing even if no frame passed after it.
  look();
  EXPECT_EQ(shown,
            (std::vector<std::uint8_t>{frameValue(3, 0), frameValue(3, 1), frameValue(3, 2),
                                       frameValue(3, 1), frameValue(3, 2), frameValue(3, 1)}));
  EXPECT_TRUE(blockOf(m.video(), 32, 21, 32, 8) ==
              std::vector<std::uint8_t>(256, frameValue(3, 1)));
}

}  // namespace
