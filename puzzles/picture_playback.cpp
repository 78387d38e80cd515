#include "puzzles/picture_playback.h"

#include <cstdint>

#include "gfx/screen.h"
#include "puzzles/answer_entry.h"
#include "rules/strokes.h"
#include "state/match_state.h"
#include "timing/timer.h"

namespace {

constexpr int penColour = 0;

std::uint8_t pace(rules::PaceColumn column) {
  return rules::paceTable[turnState.paceLevel % 10][column];
}

bool stopRequested() {
  return timerState.clockExpired || matchState.puzzleSolved || turnState.skipPicture;
}

bool onScreen(int x, int y) {
  return x >= 0 && x < 320 && y >= 0 && y < 200;
}

// A point off the screen is neither plotted nor recorded on the easel.
void plotPoint(int x, int y) {
  if (!onScreen(x, y)) return;
  plotPixel(penColour, x, y);
  plotEaselPixel(penColour, x, y);
}

// The pen on the pad and the easel, at the pace of the turn, keys handled on the way.
struct Playback : rules::StrokeVisitor {
  void start(rules::Pen pen) { plotPoint(pen.x, pen.y); }
  bool command() {
    if (stopRequested()) return false;
    handleTurnKey();
    waitTicks(pace(rules::paceBefore));
    return true;
  }
  void jumped(rules::Pen, rules::StrokeCode code) {
    waitTicks(pace(code == rules::StrokeCode::verticalJump ? rules::paceVertical
                                                           : rules::paceHorizontal));
    handleTurnKey();
  }
  void runStarts(rules::Pen pen) {
    // The point a jump landed on is drawn by the run that follows it.
    if (onScreen(pen.x, pen.y) && readPixel(pen.x, pen.y) != penColour) plotPoint(pen.x, pen.y);
  }
  bool nextStep() { return !turnState.skipPicture; }
  void stepped(rules::Pen pen) {
    handleTurnKey();
    plotPoint(pen.x, pen.y);
    waitTicks(pace(rules::paceStep));
  }
};

}  // namespace

void playPicture(const std::uint8_t* picture) {
  if (picture == nullptr) return;
  Playback playback;
  // Loading has checked that every picture ends inside its bytes.
  rules::walkStrokes(picture, SIZE_MAX, turnState.speedRoundTurn == 1, playback);
}
void plotEaselPixel(int colour, int x, int y) {
  if (x < 32 || y < 6 || x > 283 || y > 137) return;
  const int tx = (x - 32) / 3;
  const int ty = (y - 6) / 3;
  const int byte = 21 * (ty / 2) + (ty % 2 ? 462 : 0) + tx / 4;
  const int shift = 2 * (3 - tx % 4);
  std::uint8_t& target = matchState.easelPicture[byte];
  target = std::uint8_t((target & ~(3 << shift)) | (colour & 3) << shift);
}
