#pragma once

#include <cstdint>

#include "state/random_state.h"

// The game's only random source: 0 to n - 1, from a seed and the BIOS time-of-day count.
int randomBelow(int n);
