#include "puzzles/picture_playback.h"

#include "formats/puzzle_format.h"
#include "gfx/screen.h"
#include "puzzles/answer_entry.h"
#include "state/match_state.h"
#include "timing/timer.h"

const std::uint8_t paceTable[10][5] = {
    {1, 3, 3, 1, 1}, {0, 1, 1, 1, 1}, {1, 2, 2, 1, 1}, {1, 1, 1, 1, 0}, {0, 2, 2, 1, 1},
    {4, 5, 5, 1, 1}, {0, 1, 1, 1, 1}, {3, 1, 1, 1, 1}, {0, 0, 0, 1, 1}, {3, 13, 13, 1, 1},
};

namespace {

enum PaceColumn { paceBefore, paceVertical, paceHorizontal, paceStep };

constexpr int penColour = 0;

std::uint8_t pace(PaceColumn column) {
  return paceTable[paceLevel % 10][column];
}

bool stopRequested() {
  return timerState.clockExpired || matchState.puzzleSolved || skipPicture;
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

}  // namespace

void playPicture(const std::uint8_t* picture) {
  if (picture == nullptr) return;
  const int start = speedRoundTurn == 1 ? 2 : 0;
  // The pen is a pair of signed 16-bit numbers; strokes may carry x beyond 255.
  std::int16_t x = picture[start];
  std::int16_t y = picture[start + 1];
  plotPoint(x, y);
  for (const std::uint8_t* p = picture + formats::strokeCommandsOffset;; ++p) {
    if (formats::isEndCommand(*p)) return;
    if (stopRequested()) return;
    handleTurnKey();
    const int code = formats::strokeCode(*p);
    const bool backwards = formats::strokeCount(*p) != 0;
    waitTicks(pace(paceBefore));
    if (code == int(formats::StrokeCode::verticalJump)) {
      ++p;
      y = std::int16_t(backwards ? y - *p : y + *p);
      waitTicks(pace(paceVertical));
      handleTurnKey();
    } else if (code == int(formats::StrokeCode::horizontalJump)) {
      ++p;
      x = std::int16_t(backwards ? x - *p : x + *p);
      waitTicks(pace(paceHorizontal));
      handleTurnKey();
    } else if (code < 8) {
      // The point a jump landed on is drawn by the run that follows it.
      if (onScreen(x, y) && readPixel(x, y) != penColour) plotPoint(x, y);
      const formats::StrokeStep step = formats::runSteps[code];
      for (int i = 0; i <= formats::strokeCount(*p) && !skipPicture; ++i) {
        x = std::int16_t(x + step.dx);
        y = std::int16_t(y + step.dy);
        handleTurnKey();
        plotPoint(x, y);
        waitTicks(pace(paceStep));
      }
    }
  }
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
