#pragma once
// The puzzle files, the choice of unplayed puzzles, and the loaded puzzle data.

#include <cstdint>

#include "rules/category_names.h"
#include "rules/puzzle_area.h"
#include "state/loaded_puzzles.h"

inline constexpr int speedPuzzleTotal = 312;
inline constexpr int roundPuzzleTotal = 260;

// Neither crashes on a missing or damaged file: the file is named on the screen (a key waits),
// a damaged puzzle is passed over for another unplayed one, and a puzzle that cannot be loaded
// has no picture and an empty key, which no try matches.
void loadSpeedPuzzles();
void loadRoundPuzzle();

// Unpacks the packed picture (packedBytes long) into destination, a place in puzzleArea.
// Returns its length, or -1 when the record is damaged or would not fit in puzzleArea.
int unpackPicture(const std::uint8_t* packed, int packedBytes, std::uint8_t* destination);
