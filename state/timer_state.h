#pragma once
// Variables shared by the 60 Hz tick handler and the main flow.

#include <cstdint>

struct TimerState {
  volatile std::uint16_t tickCount;
  volatile std::uint16_t biosTickDivider;
  volatile std::uint16_t clockPaused;
  volatile std::uint16_t clockExpired;
  volatile std::int16_t clockSeconds;
  volatile std::uint16_t clockTicksLeft;
  volatile std::uint16_t clockDigitOffset;
  volatile std::uint16_t animationTickArmed;
  volatile std::uint16_t animationCountdown;
  void (*savedTickVector)();
};

extern TimerState timerState;
