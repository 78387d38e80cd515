#pragma once
// How the two studio scenes are put together from the data files: the studio set of a team and
// the drawing view of a team member, as an ordered list of blocks and lines. The game lays them
// out in its store screen; the art tool's contact sheet shows them the same way.

#include <cstdint>

namespace rules {

inline constexpr int recordHeaderBytes = 4;

// The figure files of the six people of a match.
enum class Person { team0Contestant, team1Contestant, m4, m5, w4, w5 };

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

// The person at each place of the set, by team.
inline constexpr Person placePerson[2][3] = {
    {Person::team0Contestant, Person::m4, Person::m5},
    {Person::w4, Person::w5, Person::team1Contestant},
};
// The person of each member (0 and 1 the partners, 2 the contestant), by team.
inline constexpr Person memberPerson[2][3] = {
    {Person::m5, Person::m4, Person::team0Contestant},
    {Person::w4, Person::w5, Person::team1Contestant},
};

// Where a block's packed picture lies: in "setpats", "dview" or "couches" at `offset`, or in a
// person's figure file at `offset`.
enum class SceneSource { setpats, dview, couches, figure };

struct SceneStep {
  enum Kind { block, line } kind = block;
  SceneSource source = SceneSource::setpats;
  Person person = Person::team0Contestant;
  std::uint32_t offset = 0;
  int y = 0, xByte = 0, rows = 0, widthBytes = 0;  // a block: top row, byte column, size
  int colour = 0;                                  // a line: across the screen at row y
};

inline constexpr int maxSceneSteps = 56;
struct Scene {
  SceneStep steps[maxSceneSteps];
  int count = 0;
};

// The set with team 0's or team 1's corner (any other team shows neither), with or without the
// contestant standing at his place.
Scene studioSet(int team, bool withContestant);
// The drawing view of member 0 to 2 of team 0 or 1 (any other team reads as 0); with a member
// outside 0 to 2 only the background.
Scene drawingView(int team, int member);

}  // namespace rules
