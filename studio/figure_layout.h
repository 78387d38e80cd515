#pragma once
// Where the pictures of the six people lie: the offsets inside a figure file, the figure file at
// each place of the set and of each team member, and the place of a pose on the set.

#include <cstdint>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "rules/studio_scenes.h"
#include "state/match_state.h"

// Where each person's figure file lies in the image store.
constexpr std::uint32_t storeBase(rules::Person person) {
  constexpr std::uint32_t bases[6] = {
      storeTeam0Contestant, storeTeam1Contestant, storeM4, storeM5, storeW4, storeW5};
  return bases[int(person)];
}

// The figure file at each place of the set, by team.
inline constexpr std::uint32_t placeBase[2][3] = {
    {storeBase(rules::placePerson[0][0]), storeBase(rules::placePerson[0][1]),
     storeBase(rules::placePerson[0][2])},
    {storeBase(rules::placePerson[1][0]), storeBase(rules::placePerson[1][1]),
     storeBase(rules::placePerson[1][2])},
};
// The figure file of each member (0 and 1 the partners, 2 the contestant), by team.
inline constexpr std::uint32_t memberBase[2][3] = {
    {storeBase(rules::memberPerson[0][0]), storeBase(rules::memberPerson[0][1]),
     storeBase(rules::memberPerson[0][2])},
    {storeBase(rules::memberPerson[1][0]), storeBase(rules::memberPerson[1][1]),
     storeBase(rules::memberPerson[1][2])},
};

// The team on show; anything but 1 reads as team 0, so the tables are never overrun.
inline int sceneTeam() {
  return matchState.currentTeam == 1 ? 1 : 0;
}

// A pose of the person at a place, straight from the store to the screen.
inline void showPose(int place, int pose) {
  putStoreBlock(placeBase[sceneTeam()][place] + rules::poseOffset(pose), rules::figureRow,
                rules::placeColumn(place), 34, 10);
}
