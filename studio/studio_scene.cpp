/*
 * Composes whole studio scenes in the store screen from lists of steps, and moves single figures
 * straight on the visible screen. The steps read from fileBuffers and imageStore, so the files
 * they name must be loaded first.
 */
#include "studio/studio_scene.h"

#include <cstdint>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "services/random.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "studio/figure_layout.h"

namespace {

// Six records of 784 bytes make up openpatsBytes, 4704, so figure 5 starts 3920 bytes after
// storeTeam0Contestant.
constexpr std::uint32_t openpatsRecordBytes = 784;

void placeFromStore(std::uint32_t storeOffset, int y, int xByte, int rows, int widthBytes) {
  putBlockToImage(StoreScreen, imageStore.bytes + storeOffset, y, xByte, rows, widthBytes);
}

// Where the loaded files of a scene step lie.
const std::uint8_t* sourceOf(const rules::SceneStep& step) {
  // The staging and background buffers hold other files earlier in the run, so a scene comes out
  // right only once setpats and dview are in them.
  switch (step.source) {
    case rules::SceneSource::setpats:
      return fileBuffers.stagingBuffer + step.offset;
    case rules::SceneSource::dview:
      return fileBuffers.studioBackgroundBuffer + step.offset;
    case rules::SceneSource::couches:
      return fileBuffers.couchBuffer + step.offset;
    case rules::SceneSource::figure:
      break;
  }
  return imageStore.bytes + storeBase(step.person) + step.offset;
}

// Steps are drawn in list order on a cleared store screen, so a later one lands on top of an
// earlier one.
void composeScene(const rules::Scene& scene) {
  fillImage(StoreScreen, 0);
  for (int i = 0; i < scene.count; ++i) {
    const rules::SceneStep& step = scene.steps[i];
    if (step.kind == rules::SceneStep::line)
      drawLineInImage(StoreScreen, step.colour, 0, 319, step.y, step.y);
    else
      putBlockToImage(StoreScreen, sourceOf(step), step.y, step.xByte, step.rows, step.widthBytes);
  }
}

}  // namespace

void composeStudioSet(int noContestant) {
  composeScene(rules::studioSet(matchState.currentTeam, noContestant == 0));
}

void composeDrawingView(int member) {
  composeScene(rules::drawingView(sceneTeam(), member));
}

void teamAnimationStep() {
  int place = 0;
  // Draws again until the place differs from the last one, so no figure is picked twice running;
  // after a reset, place 0 cannot come first.
  do {
    place = randomBelow(3);
  } while (place == studioState.lastAnimatedPlace);
  studioState.lastAnimatedPlace = std::uint16_t(place);
  constexpr int poses[3][2] = {{1, 0}, {1, 2}, {2, 0}};
  showPose(place, poses[place][randomBelow(2)]);
}

void stepTeamAnimationIfDue() {
  if (matchState.animationTick == 0) return;
  // Lowered before the drawing, so a tick raised meanwhile still brings the next step.
  matchState.animationTick = 0;
  teamAnimationStep();
}

void showCandidateFigure(int figure) {
  if (figure < 0 || figure >= 6) return;
  putStoreBlock(storeTeam0Contestant + openpatsRecordBytes * figure + rules::standingFigure,
                rules::figureRow, 22 + 26 * sceneTeam(), 78, 10);
}

void placeCandidateFigure(int figure) {
  if (figure < 0 || figure >= 6) return;
  placeFromStore(storeTeam0Contestant + openpatsRecordBytes * figure + rules::standingFigure,
                 rules::figureRow, 22 + 26 * sceneTeam(), 78, 10);
}
