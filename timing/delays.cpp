#include "timing/delays.h"

#include "platform/machine.h"
#include "timing/timer.h"

// Both waits end once their count has gone by, not only on its exact value: should a count
// ever move by two between two looks, a wait for the exact value would hold for a whole turn of
// the 16-bit counter (18 minutes, or an hour of BIOS ticks).
void waitTicks(std::uint16_t ticks) {
  const std::uint16_t start = timerState.tickCount;
  while (std::uint16_t(timerState.tickCount - start) < ticks) platform::machine().idle();
}

void waitClock(std::uint16_t n) {
  auto& pc = platform::machine();
  const std::uint16_t start = std::uint16_t(pc.biosReadTickCount());
  while (std::uint16_t(pc.biosReadTickCount() - start) < n / 3) pc.idle();
}
