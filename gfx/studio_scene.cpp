/*
 * Builds the studio set and the drawing view, and moves the figures in them. The compose and place
 * functions draw into the store screen, which shows nothing until it is copied to the video
 * memory; the show and animate functions draw straight on the screen over a scene already there.
 * Both find a figure by adding a picture offset to the store offset of its file, chosen by the
 * current team. The store and the file buffers must be loaded beforehand.
 */
#include "gfx/studio_scene.h"

#include <cstdint>

#include "frame/match_state.h"
#include "frame/resources.h"
#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "puzzles/random.h"
#include "timing/timer.h"

// While this is still 0, teamAnimationStep cannot choose place 0.
std::uint16_t lastAnimatedPlace = 0;

namespace {

constexpr int recordHeaderBytes = 4;

// Picture offsets inside a figure file (past the record header).
constexpr std::uint32_t standingFigure = 0 + recordHeaderBytes;
// Six poses, 0 to 5, of 344 bytes: a 4-byte header and 34 rows of 10. Pose 5 ends at 2848, where
// the easel figure begins.
constexpr std::uint32_t poseOffset(int pose) {
  return 784 + 344 * pose + recordHeaderBytes;
}
constexpr std::uint32_t easelFigure = 2848 + recordHeaderBytes;
// Three frames, 0 to 2, of 32 rows by 8 bytes plus the header.
constexpr std::uint32_t drawingFrameOffset(int frame) {
  return 3518 + 260 * frame + recordHeaderBytes;
}
constexpr std::uint32_t smallFigure = 4298 + recordHeaderBytes;
// The two seated figures exist in the contestants' files alone. The partners' files lie 4802 bytes
// apart in the store, so this offset from a partner's base would reach into the next file.
constexpr std::uint32_t seatedLeftFigure = 4802 + recordHeaderBytes;
constexpr std::uint32_t seatedRightFigure = 5826 + recordHeaderBytes;
constexpr std::uint32_t openpatsRecordBytes = 784;

constexpr int figureRow = 68;
// In bytes of four pixels: places 0, 1 and 2 start at columns 22, 35 and 48.
constexpr int placeColumn(int place) {
  return 22 + 13 * place;
}

// The figure file at each place of the set, by team.
constexpr std::uint32_t placeBase[2][3] = {
    {storeTeam0Contestant, storeM4, storeM5},
    {storeW4, storeW5, storeTeam1Contestant},
};
// The figure file of each member (0 and 1 the partners, 2 the contestant), by team.
constexpr std::uint32_t memberBase[2][3] = {
    {storeM5, storeM4, storeTeam0Contestant},
    {storeW4, storeW5, storeTeam1Contestant},
};

// A "setpats" record: its file offset and picture size.
struct SetPiece {
  // Counted to the record's header, which placeSetPiece skips.
  int fileOffset;
  int rows;
  int widthBytes;
};
// The index is the record number, so the empty entry 4 has to stay to keep later numbers right.
constexpr SetPiece setPieces[13] = {
    {0, 8, 80},     {644, 2, 80},   {808, 38, 47},  {2598, 12, 32}, {2986, 0, 0},
    {3458, 50, 30}, {4962, 18, 11}, {5164, 68, 10}, {5848, 48, 14}, {6524, 34, 14},
    {7004, 26, 13}, {7346, 60, 13}, {8130, 30, 15},
};

// Any value but 1 counts as team 0, which keeps the table indexes in range.
int team() {
  return matchState.currentTeam == 1 ? 1 : 0;
}

void placeSetPiece(int record, int y, int xByte) {
  const SetPiece& piece = setPieces[record];
  putBlockToImage(StoreScreen, stagingBuffer + piece.fileOffset + recordHeaderBytes, y, xByte,
                  piece.rows, piece.widthBytes);
}

void placeFromStore(std::uint32_t storeOffset, int y, int xByte, int rows, int widthBytes) {
  // Only the target is clipped here, so the source block must lie wholly inside the store, unlike
  // with putStoreBlock.
  putBlockToImage(StoreScreen, imageStore + storeOffset, y, xByte, rows, widthBytes);
}

void placeStandingFigure(std::uint32_t base, int place) {
  placeFromStore(base + standingFigure, figureRow, placeColumn(place), 78, 10);
}

// Redraws the top 34 of a standing figure's 78 rows; the legs stay as composed.
void showPose(int place, int pose) {
  putStoreBlock(placeBase[team()][place] + poseOffset(pose), figureRow, placeColumn(place), 34, 10);
}

}  // namespace

void composeStudioSet(int noContestant) {
  fillImage(StoreScreen, 0);
  // The wall fills rows 4 to 123 in strips of 8. The floor strips then cover rows 118 to 157, so
  // they must come second. Blocks are opaque, and later pieces overwrite earlier ones.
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
  // Any other member leaves the bare background.
  if (member < 0 || member >= 3) return;
  const int t = team();
  if (t == 0) {
    putBlockToImage(StoreScreen, couchBuffer + recordHeaderBytes, 66, 8, 70, 14);
    placeFromStore(storeTeam1Contestant + seatedRightFigure, 86, 62, 66, 15);
  } else {
    // 984 bytes is the first couch record, 4 + 70 * 14, so this is the second.
    putBlockToImage(StoreScreen, couchBuffer + 984 + recordHeaderBytes, 66, 59, 70, 14);
    placeFromStore(storeTeam0Contestant + seatedLeftFigure, 86, 4, 68, 15);
  }
  // The "m5pats" and "w5pats" people stand two rows higher at the easel.
  const bool tallDrawer = (t == 0 && member == 0) || (t == 1 && member == 1);
  placeFromStore(memberBase[t][member] + easelFigure, tallDrawer ? 32 : 34, 20, 74, 9);
  const int smallColumns[2] = {30, 42};
  int next = 0;
  for (int other = 0; other < 3; ++other) {
    // The two who are not drawing fill the columns in member order: if 1 draws, 0 stands at 30 and
    // 2 at 42.
    if (other == member) continue;
    placeFromStore(memberBase[t][other] + smallFigure, 100, smallColumns[next++], 50, 10);
  }
}

// Blocks the caller for seven waits of 30.
void animateDrawer() {
  if (matchState.drawerIndex >= 3) return;
  const std::uint32_t base = memberBase[team()][matchState.drawerIndex];
  constexpr int frames[7] = {0, 1, 2, 1, 2, 2, 1};
  for (const int frame : frames) {
    waitClock(30);
    putStoreBlock(base + drawingFrameOffset(frame), 32, 21, 32, 8);
  }
}

void teamAnimationStep() {
  int place = 0;
  // Draws again until the place differs from the last, so no figure moves twice running.
  do {
    place = randomBelow(3);
  } while (place == lastAnimatedPlace);
  lastAnimatedPlace = std::uint16_t(place);
  constexpr int poses[3][2] = {{1, 0}, {1, 2}, {2, 0}};
  showPose(place, poses[place][randomBelow(2)]);
}

void teamReaction() {
  constexpr int cheer[4] = {0, 4, 3, 3};
  constexpr int groan[4] = {0, 5, 5, 4};
  // Each place runs through the four poses, with place 0 leading and 2 trailing.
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

// Needs "openpats" in team 0's contestant slot. Columns 22 and 48 are the contestant's places, 0
// for team 0 and 2 for team 1.
void showCandidateFigure(int figure) {
  if (figure < 0 || figure >= 6) return;
  putStoreBlock(storeTeam0Contestant + openpatsRecordBytes * figure + standingFigure, figureRow,
                22 + 26 * team(), 78, 10);
}

// Draws the same figure into the store screen, to appear with the next reveal or copy.
void placeCandidateFigure(int figure) {
  if (figure < 0 || figure >= 6) return;
  placeFromStore(storeTeam0Contestant + openpatsRecordBytes * figure + standingFigure, figureRow,
                 22 + 26 * team(), 78, 10);
}
