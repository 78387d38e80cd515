#pragma once
// The puzzle files, the choice of unplayed puzzles, and the loaded puzzle data.

#include <cstdint>

#include "puzzles/loaded_puzzle.h"
#include "puzzles/puzzle_loading.h"
#include "rules/category_names.h"
#include "rules/puzzle_area.h"
#include "state/loaded_puzzles.h"

inline constexpr int speedPuzzleTotal = 312;
inline constexpr int roundPuzzleTotal = 260;
