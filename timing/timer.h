#pragma once
// Timer services, delays and the countdown clock.

#include <cstdint>

#include "state/timer_state.h"

void setTimerRate(std::uint16_t divisor);  // 0 means 65536, the BIOS rate
void installTickHandler();
void restoreTickHandler();
void startTimerServices();
void stopTimerServices();
void tickHandler();  // the 1Ch handler

void waitTicks(std::uint16_t ticks);
void waitClock(std::uint16_t n);  // n / 3 BIOS ticks

// startClock's positions: beside the prompt strip, where every turn has it; two more at the left.
inline constexpr int clockBottomRight = 0;
inline constexpr int clockUpperLeft = 1;
inline constexpr int clockTopLeft = 2;

void startClock(std::int16_t seconds, int position);
void clockTick();
void drawClockDigits();
