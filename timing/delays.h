#pragma once
// Waits of so many ticks, and of the clock.

#include <cstdint>

void waitTicks(std::uint16_t ticks);
void waitClock(std::uint16_t n);  // n / 3 BIOS ticks
