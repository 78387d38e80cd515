// The figure animations that pace themselves with waitClock: the drawing movement at the easel,
// the team's cheer or groan, and the ready pose.

#include "studio/figure_animations.h"

#include "state/match_state.h"
#include "studio/figure_layout.h"
#include "studio/studio_scene.h"
#include "timing/timer.h"

void animateDrawer() {
  if (matchState.drawerIndex >= 3) return;
  const std::uint32_t base = memberBase[sceneTeam()][matchState.drawerIndex];
  constexpr int frames[7] = {0, 1, 2, 1, 2, 2, 1};
  for (const int frame : frames) {
    waitClock(30);
    putStoreBlock(base + rules::drawingFrameOffset(frame), 32, 21, 32, 8);
  }
}

void teamReaction() {
  constexpr int cheer[4] = {0, 4, 3, 3};
  constexpr int groan[4] = {0, 5, 5, 4};
  const int* row = matchState.puzzleSolved == 1 ? cheer : groan;
  for (int k = 0; k < 4; ++k) {
    waitClock(20);
    showPose(0, row[k]);
    waitClock(15);
    showPose(1, row[k]);
    waitClock(15);
    showPose(2, row[k]);
  }
}

void teamReadyPose() {
  showPose(0, 1);
  waitClock(35);
  showPose(2, 2);
}
