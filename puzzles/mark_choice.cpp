#include "puzzles/mark_choice.h"

#include <cstring>

#include "puzzles/puzzle_files.h"
#include "services/random.h"

namespace {

// Probes upward from s for an unplayed mark, then once more from 0; `total` when there is none.
int probe(const std::uint8_t* marks, int s, int total) {
  while (s != total && marks[s] != 0) ++s;
  if (s == total) {
    s = 0;
    while (s != total && marks[s] != 0) ++s;
  }
  return s;
}

// An unplayed puzzle of a pack, or -1 when the pack has none left. Only a pack's draws take this
// path, so the game's own draw and its random sequence stay as they are without one.
int drawFromPack(const std::uint8_t* marks, int packCount) {
  if (packCount <= 0) return -1;
  const int s = probe(marks, randomBelow(packCount), packCount);
  return s == packCount ? -1 : s;
}

int unplayedCount(const std::uint8_t* marks, int total) {
  int count = 0;
  for (int i = 0; i < total; ++i) count += marks[i] == 0;
  return count;
}

}  // namespace

void restoreSpeedMarksIfLow(std::uint8_t* marks) {
  if (unplayedCount(marks, speedPuzzleTotal) < rules::speedPuzzlesPerRound)
    std::memcpy(marks, marks + speedPuzzleTotal, speedPuzzleTotal);
}

int drawSpeedPuzzle(std::uint8_t* marks, int packCount) {
  if (unplayedCount(marks, speedPuzzleTotal) == 0) return -1;
  int s = drawFromPack(marks, packCount);
  // Puzzle 311 is never a start value; it is reached only by probing from a used neighbour.
  if (s < 0) s = probe(marks, randomBelow(156) + randomBelow(156), speedPuzzleTotal);
  marks[s] = 1;
  return s;
}

void refillSpeedMarks(std::uint8_t* marks, const int* chosen, int chosenCount) {
  std::memcpy(marks, marks + speedPuzzleTotal, speedPuzzleTotal);
  for (int k = 0; k < chosenCount; ++k) marks[chosen[k]] = 1;
  if (unplayedCount(marks, speedPuzzleTotal) > 0) return;
  std::memset(marks, 0, speedPuzzleTotal);
  for (int k = 0; k < chosenCount; ++k) marks[chosen[k]] = 1;
}

int drawRoundPuzzle(std::uint8_t* marks, int packCount) {
  if (const int p = drawFromPack(marks, packCount); p >= 0) {
    marks[p] = 1;
    return p;
  }
  const int r = randomBelow(130) + randomBelow(130);
  int s = probe(marks, r, roundPuzzleTotal);
  if (s == roundPuzzleTotal) {
    // Deliberately the drawn value itself, whatever its restored mark says.
    std::memcpy(marks, marks + roundPuzzleTotal, roundPuzzleTotal);
    s = r;
  }
  marks[s] = 1;
  return s;
}

void SpeedDraws::start(std::uint8_t* loadMarks, int packPuzzles) {
  marks = loadMarks;
  packCount = packPuzzles;
  count = 0;
  noneLeft = false;
}

int SpeedDraws::next() {
  if (exhausted()) return -1;
  int s = drawSpeedPuzzle(marks, packCount);
  if (s < 0) {
    refillSpeedMarks(marks, drawn, count);
    s = drawSpeedPuzzle(marks, packCount);
  }
  if (s < 0) {
    noneLeft = true;
    return -1;
  }
  drawn[count++] = s;
  return s;
}
