#include "studio/studio_scene.h"

#include <cstdint>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "services/random.h"
#include "state/file_buffers.h"
#include "state/match_state.h"
#include "studio/figure_layout.h"

std::uint16_t lastAnimatedPlace = 0;

namespace {

constexpr std::uint32_t openpatsRecordBytes = 784;

// A "setpats" record: its file offset and picture size.
struct SetPiece {
  int fileOffset;
  int rows;
  int widthBytes;
};
constexpr SetPiece setPieces[13] = {
    {0, 8, 80},     {644, 2, 80},   {808, 38, 47},  {2598, 12, 32}, {2986, 0, 0},
    {3458, 50, 30}, {4962, 18, 11}, {5164, 68, 10}, {5848, 48, 14}, {6524, 34, 14},
    {7004, 26, 13}, {7346, 60, 13}, {8130, 30, 15},
};

void placeSetPiece(int record, int y, int xByte) {
  const SetPiece& piece = setPieces[record];
  putBlockToImage(StoreScreen, stagingBuffer + piece.fileOffset + recordHeaderBytes, y, xByte,
                  piece.rows, piece.widthBytes);
}

void placeFromStore(std::uint32_t storeOffset, int y, int xByte, int rows, int widthBytes) {
  putBlockToImage(StoreScreen, imageStore + storeOffset, y, xByte, rows, widthBytes);
}

void placeStandingFigure(std::uint32_t base, int place) {
  placeFromStore(base + standingFigure, figureRow, placeColumn(place), 78, 10);
}

}  // namespace

void composeStudioSet(int noContestant) {
  fillImage(StoreScreen, 0);
  for (int i = 0; i < 15; ++i) placeSetPiece(0, 4 + 8 * i, 0);
  for (int i = 0; i < 20; ++i) placeSetPiece(1, 118 + 2 * i, 0);
  drawLineInImage(StoreScreen, 3, 0, 319, 1, 1);
  drawLineInImage(StoreScreen, 2, 0, 319, 4, 4);
  drawLineInImage(StoreScreen, 0, 0, 319, 117, 117);
  drawLineInImage(StoreScreen, 3, 0, 319, 158, 158);
  placeSetPiece(2, 102, 17);
  placeSetPiece(3, 146, 25);
  if (matchState.currentTeam == 0) {
    placeSetPiece(5, 18, 26);
    placeSetPiece(6, 60, 59);
    placeSetPiece(7, 64, 70);
    placeSetPiece(8, 84, 2);
    placeStandingFigure(storeM4, 1);
    placeStandingFigure(storeM5, 2);
    if (noContestant == 0) placeStandingFigure(storeTeam0Contestant, 0);
  } else if (matchState.currentTeam == 1) {
    placeSetPiece(9, 26, 2);
    placeSetPiece(10, 32, 62);
    placeSetPiece(11, 74, 65);
    placeSetPiece(12, 34, 33);
    placeSetPiece(8, 84, 2);
    placeStandingFigure(storeW4, 0);
    placeStandingFigure(storeW5, 1);
    if (noContestant == 0) placeStandingFigure(storeTeam1Contestant, 2);
  }
}

void composeDrawingView(int member) {
  fillImage(StoreScreen, 0);
  putBlockToImage(StoreScreen, studioBackgroundBuffer + recordHeaderBytes, 0, 0, 160, 80);
  if (member < 0 || member >= 3) return;
  const int t = sceneTeam();
  if (t == 0) {
    putBlockToImage(StoreScreen, couchBuffer + recordHeaderBytes, 66, 8, 70, 14);
    placeFromStore(storeTeam1Contestant + seatedRightFigure, 86, 62, 66, 15);
  } else {
    putBlockToImage(StoreScreen, couchBuffer + 984 + recordHeaderBytes, 66, 59, 70, 14);
    placeFromStore(storeTeam0Contestant + seatedLeftFigure, 86, 4, 68, 15);
  }
  // The "m5pats" and "w5pats" people stand two rows higher at the easel.
  const bool tallDrawer = (t == 0 && member == 0) || (t == 1 && member == 1);
  placeFromStore(memberBase[t][member] + easelFigure, tallDrawer ? 32 : 34, 20, 74, 9);
  const int smallColumns[2] = {30, 42};
  int next = 0;
  for (int other = 0; other < 3; ++other) {
    if (other == member) continue;
    placeFromStore(memberBase[t][other] + smallFigure, 100, smallColumns[next++], 50, 10);
  }
}

void teamAnimationStep() {
  int place = 0;
  do {
    place = randomBelow(3);
  } while (place == lastAnimatedPlace);
  lastAnimatedPlace = std::uint16_t(place);
  constexpr int poses[3][2] = {{1, 0}, {1, 2}, {2, 0}};
  showPose(place, poses[place][randomBelow(2)]);
}

void stepTeamAnimationIfDue() {
  if (matchState.animationTick == 0) return;
  matchState.animationTick = 0;
  teamAnimationStep();
}

void showCandidateFigure(int figure) {
  if (figure < 0 || figure >= 6) return;
  putStoreBlock(storeTeam0Contestant + openpatsRecordBytes * figure + standingFigure, figureRow,
                22 + 26 * sceneTeam(), 78, 10);
}

void placeCandidateFigure(int figure) {
  if (figure < 0 || figure >= 6) return;
  placeFromStore(storeTeam0Contestant + openpatsRecordBytes * figure + standingFigure, figureRow,
                 22 + 26 * sceneTeam(), 78, 10);
}
