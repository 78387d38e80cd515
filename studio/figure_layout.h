#pragma once
// Where the pictures of the six people lie: the offsets inside a figure file, the figure file at
// each place of the set and of each team member, and the place of a pose on the set.

#include <cstdint>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "state/match_state.h"

inline constexpr int recordHeaderBytes = 4;

// Picture offsets inside a figure file (past the record header).
inline constexpr std::uint32_t standingFigure = 0 + recordHeaderBytes;
constexpr std::uint32_t poseOffset(int pose) {
  return 784 + 344 * pose + recordHeaderBytes;
}
inline constexpr std::uint32_t easelFigure = 2848 + recordHeaderBytes;
constexpr std::uint32_t drawingFrameOffset(int frame) {
  return 3518 + 260 * frame + recordHeaderBytes;
}
inline constexpr std::uint32_t smallFigure = 4298 + recordHeaderBytes;
inline constexpr std::uint32_t seatedLeftFigure = 4802 + recordHeaderBytes;
inline constexpr std::uint32_t seatedRightFigure = 5826 + recordHeaderBytes;

inline constexpr int figureRow = 68;
constexpr int placeColumn(int place) {
  return 22 + 13 * place;
}

// The figure file at each place of the set, by team.
inline constexpr std::uint32_t placeBase[2][3] = {
    {storeTeam0Contestant, storeM4, storeM5},
    {storeW4, storeW5, storeTeam1Contestant},
};
// The figure file of each member (0 and 1 the partners, 2 the contestant), by team.
inline constexpr std::uint32_t memberBase[2][3] = {
    {storeM5, storeM4, storeTeam0Contestant},
    {storeW4, storeW5, storeTeam1Contestant},
};

// The team on show; anything but 1 reads as team 0, so the tables are never overrun.
inline int sceneTeam() {
  return matchState.currentTeam == 1 ? 1 : 0;
}

// A pose of the person at a place, straight from the store to the screen.
inline void showPose(int place, int pose) {
  putStoreBlock(placeBase[sceneTeam()][place] + poseOffset(pose), figureRow, placeColumn(place), 34,
                10);
}
