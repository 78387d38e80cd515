#pragma once
// The choice of unplayed puzzles on a mark file's image: marks 0 .. N-1 (0 unplayed), then the
// reset image of those marks.

#include <cstdint>

#include "puzzles/puzzle_files.h"

// Restores the speed marks from their reset image when fewer than seven are unplayed.
void restoreSpeedMarksIfLow(std::uint8_t* marks);
// Draws one unplayed speed puzzle and marks it, or returns -1 when none is unplayed. The first
// packCount puzzles are a pack's: one of them is drawn while one is unplayed.
int drawSpeedPuzzle(std::uint8_t* marks, int packCount);
// When a draw finds nothing (puzzles passed over as damaged, or a reset image with few
// unplayed marks): the reset image comes back, or else every mark is cleared; the puzzles
// already chosen this time stay marked.
void refillSpeedMarks(std::uint8_t* marks, const int* chosen, int chosenCount);
// The speed puzzles drawn in one load; every one stays marked, the damaged ones passed over
// included. Once every puzzle has been drawn there is none left to draw.
struct SpeedDraws {
  static constexpr int maxDraws = maxSpeedDraws;
  std::uint8_t* marks = nullptr;
  int* drawn = puzzleMarks.speedDrawn;
  int packCount = 0;
  int count = 0;
  bool noneLeft = false;

  void start(std::uint8_t* loadMarks, int packPuzzles);
  bool exhausted() const { return noneLeft || count >= maxDraws; }
  // The next puzzle, refilling the marks when a draw finds none; -1 once exhausted.
  int next();
};
// Draws the regular puzzle, restoring the marks when every one is used, and marks it; a pack's
// puzzles, the first packCount, come first while one is unplayed.
int drawRoundPuzzle(std::uint8_t* marks, int packCount);
