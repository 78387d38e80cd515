/*
 * Builds studio scenes as ordered lists of steps; nothing here draws. SceneBuilder appends picture
 * blocks, figures and lines in call order, backdrop first and people last. studioSet repeats
 * narrow strips for the background, then adds one team's pieces and people. drawingView starts
 * from a single full-width block and adds the other team's contestant, the drawer and the two
 * teammates.
 */
#include "rules/studio_scenes.h"

namespace rules {

namespace {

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

class SceneBuilder {
 public:
  void block(SceneSource source, std::uint32_t offset, int y, int xByte, int rows, int widthBytes) {
    SceneStep& step = next();
    step.source = source;
    step.offset = offset;
    step.y = y, step.xByte = xByte, step.rows = rows, step.widthBytes = widthBytes;
  }
  void setPiece(int record, int y, int xByte) {
    const SetPiece& piece = setPieces[record];
    block(SceneSource::setpats, std::uint32_t(piece.fileOffset + recordHeaderBytes), y, xByte,
          piece.rows, piece.widthBytes);
  }
  void figure(Person person, std::uint32_t offset, int y, int xByte, int rows, int widthBytes) {
    block(SceneSource::figure, offset, y, xByte, rows, widthBytes);
    // block() has already advanced the count, so the step just added is at count - 1.
    scene_.steps[scene_.count - 1].person = person;
  }
  void standing(Person person, int place) {
    figure(person, standingFigure, figureRow, placeColumn(place), 78, 10);
  }
  void line(int colour, int y) {
    SceneStep& step = next();
    step.kind = SceneStep::line;
    step.colour = colour;
    step.y = y;
  }
  const Scene& scene() const { return scene_; }

 private:
  // Resets the slot before use, so block() can leave kind and person at their defaults.
  // Scene::steps needs room for 49 steps, the longest scene here: team 1 with its contestant.
  SceneStep& next() { return scene_.steps[scene_.count++] = SceneStep{}; }
  Scene scene_;
};

}  // namespace

Scene studioSet(int team, bool withContestant) {
  SceneBuilder s;
  // These strips cover rows 4 to 123 and the next ones rows 118 to 157, so the two overlap on six
  // rows.
  for (int i = 0; i < 15; ++i) s.setPiece(0, 4 + 8 * i, 0);
  for (int i = 0; i < 20; ++i) s.setPiece(1, 118 + 2 * i, 0);
  s.line(3, 1);
  s.line(2, 4);
  s.line(0, 117);
  s.line(3, 158);
  s.setPiece(2, 102, 17);
  s.setPiece(3, 146, 25);
  if (team == 0) {
    s.setPiece(5, 18, 26);
    s.setPiece(6, 60, 59);
    s.setPiece(7, 64, 70);
    s.setPiece(8, 84, 2);
    s.standing(Person::m4, 1);
    s.standing(Person::m5, 2);
    if (withContestant) s.standing(Person::team0Contestant, 0);
  } else if (team == 1) {
    s.setPiece(9, 26, 2);
    s.setPiece(10, 32, 62);
    s.setPiece(11, 74, 65);
    s.setPiece(12, 34, 33);
    s.setPiece(8, 84, 2);
    s.standing(Person::w4, 0);
    s.standing(Person::w5, 1);
    if (withContestant) s.standing(Person::team1Contestant, 2);
  }
  return s.scene();
}

Scene drawingView(int team, int member) {
  SceneBuilder s;
  s.block(SceneSource::dview, recordHeaderBytes, 0, 0, 160, 80);
  if (member < 0 || member >= 3) return s.scene();
  // Any team but 1 counts as 0, which keeps the memberPerson index in range.
  const int t = team == 1 ? 1 : 0;
  if (t == 0) {
    s.block(SceneSource::couches, recordHeaderBytes, 66, 8, 70, 14);
    s.figure(Person::team1Contestant, seatedRightFigure, 86, 62, 66, 15);
  } else {
    s.block(SceneSource::couches, 984 + recordHeaderBytes, 66, 59, 70, 14);
    s.figure(Person::team0Contestant, seatedLeftFigure, 86, 4, 68, 15);
  }
  // The "m5pats" and "w5pats" people stand two rows higher at the easel.
  const bool tallDrawer = (t == 0 && member == 0) || (t == 1 && member == 1);
  s.figure(memberPerson[t][member], easelFigure, tallDrawer ? 32 : 34, 20, 74, 9);
  // The teammates fill these columns in member order: when member 1 draws, 0 stands at 30 and 2 at
  // 42.
  const int smallColumns[2] = {30, 42};
  int next = 0;
  for (int other = 0; other < 3; ++other) {
    if (other == member) continue;
    s.figure(memberPerson[t][other], smallFigure, 100, smallColumns[next++], 50, 10);
  }
  return s.scene();
}

}  // namespace rules
