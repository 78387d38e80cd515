#pragma once

#include <cstdint>

// The game's only random source: 0 to n - 1, from a seed and the BIOS time-of-day count.
int randomBelow(int n);

extern std::uint8_t randomSeed;
