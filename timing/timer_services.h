#pragma once
// The timer's rate, the tick handler and the services it runs.

#include <cstdint>

void setTimerRate(std::uint16_t divisor);  // 0 means 65536, the BIOS rate
void installTickHandler();
void restoreTickHandler();
void startTimerServices();
void stopTimerServices();
void tickHandler();  // the 1Ch handler
