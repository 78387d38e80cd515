#pragma once
// The turn clock: started, counted down by the tick, drawn.

#include <cstdint>

// startClock's positions: beside the prompt strip, where every turn has it; two more at the left.
inline constexpr int clockBottomRight = 0;
inline constexpr int clockUpperLeft = 1;
inline constexpr int clockTopLeft = 2;

void startClock(std::int16_t seconds, int position);
void clockTick();
void drawClockDigits();
