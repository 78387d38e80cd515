#pragma once
// Loading the chosen puzzles' keys and pictures into the puzzle area.

#include <cstdint>

// Neither crashes on a missing or damaged file: the file is named on the screen (a key waits),
// a damaged puzzle is passed over for another unplayed one, and a puzzle that cannot be loaded
// has no picture and an empty key, which no try matches.
void loadSpeedPuzzles();
void loadRoundPuzzle();
