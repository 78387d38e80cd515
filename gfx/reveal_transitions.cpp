// The three reveals that bring the store screen on screen in a growing pattern, 40 steps each.

#include "gfx/reveal_transitions.h"

#include <algorithm>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "platform/machine.h"

namespace {

constexpr int revealSteps = 40;
// The copies take no noticeable time, so each step is held on screen for a moment: a whole
// reveal takes about half a second while the clock and the music keep running.
constexpr std::uint32_t stepMicroseconds = 12500;

void show(int y, int xByte, int rows, int widthBytes) {
  copyImageRectToScreen(StoreScreen, y, xByte, rows, widthBytes);
}

void endStep() {
  platform::machine().paceVideo(stepMicroseconds);
}

}  // namespace

void revealFromCenter() {
  int a = 100;
  int b = 4;
  for (int i = 0; i < revealSteps; ++i) {
    if (i % 3 == 2 && a > 78) {
      a -= 2;
      b = std::min(b + 4, 44);
    }
    show(a - 2 * i, 39 - i, b + 4 * i, 2 * i + 2);
    endStep();
  }
}

void revealTopFromCenter() {
  for (int i = 0; i < revealSteps; ++i) {
    show(78 - 2 * i, 39 - i, 4 + 4 * i, 2 * i + 2);
    endStep();
  }
}

void revealFromEdges() {
  for (int i = 0; i < revealSteps; ++i) {
    // The strips run 80 bytes from column i, so their last i bytes land in columns 0 to i - 1
    // of the next row pair, which the left column has already shown.
    show(2 * i, i, 2, 80);
    show(0, 79 - i, 160, 1);
    show(152 - 2 * i, i, 2, 80);
    show(0, i, 160, 1);
    endStep();
  }
}
