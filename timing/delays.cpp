#include "platform/machine.h"
#include "timing/timer.h"

void waitTicks(std::uint16_t ticks) {
  const std::uint16_t target = timerState.tickCount + ticks;
  while (timerState.tickCount != target) platform::machine().idle();
}

void waitClock(std::uint16_t n) {
  auto& pc = platform::machine();
  const std::uint16_t target = std::uint16_t(pc.biosReadTickCount()) + n / 3;
  while (std::uint16_t(pc.biosReadTickCount()) != target) pc.idle();
}
