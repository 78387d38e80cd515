#include "timing/timer_services.h"

#include "platform/machine.h"
#include "state/match_state.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

constexpr std::uint16_t biosTickLow = 0x6C;
constexpr std::uint16_t biosTickHigh = 0x6E;
// 1,193,182 Hz / 19886 = 60.001 interrupts a second.
constexpr std::uint16_t gameTimerDivisor = 19886;
constexpr std::uint16_t animationPeriodTicks = 45;

// The BIOS adds one to its time of day on every interrupt; at 60 a second that runs 3.3 times
// too fast, so two increments in three are taken back.
void correctBiosCount() {
  auto& pc = platform::machine();
  timerState.biosTickDivider = timerState.biosTickDivider - 1;
  if (timerState.biosTickDivider == 0) {
    timerState.biosTickDivider = 3;
    return;
  }
  const std::uint16_t low = pc.readBiosWord(biosTickLow);
  const std::uint16_t high = pc.readBiosWord(biosTickHigh);
  // Just after midnight the count is 0: taking one back would leave it at 0xFFFFFFFF.
  if (low == 0 && high == 0) return;
  pc.writeBiosWord(biosTickLow, std::uint16_t(low - 1));
  if (low == 0) pc.writeBiosWord(biosTickHigh, std::uint16_t(high - 1));
}

}  // namespace

void setTimerRate(std::uint16_t divisor) {
  auto& pc = platform::machine();
  pc.outPort(0x43, 0x36);
  pc.outPort(0x40, divisor & 0xFF);
  pc.outPort(0x40, divisor >> 8);
}

void installTickHandler() {
  auto& pc = platform::machine();
  timerState.clockPaused = 1;
  timerState.animationTickArmed = 0;
  timerState.animationCountdown = animationPeriodTicks;
  timerState.biosTickDivider = 3;
  timerState.savedTickVector = pc.dosGetVector1C();
  pc.dosSetVector1C(tickHandler);
}

void restoreTickHandler() {
  platform::machine().dosSetVector1C(timerState.savedTickVector);
}

void startTimerServices() {
  setTimerRate(gameTimerDivisor);
  silenceSound();
  installTickHandler();
}

void stopTimerServices() {
  silenceSound();
  setTimerRate(0);
  restoreTickHandler();
}

void tickHandler() {
  correctBiosCount();
  timerState.tickCount = timerState.tickCount + 1;
  if (timerState.clockPaused == 0) {
    clockTick();
    // Kept as designed: the tick that ends a second has no music step, and neither has any tick
    // after the clock ran out until somebody pauses it.
    if (timerState.clockTicksLeft == 60) return;
  }
  musicTick();
  if (timerState.animationTickArmed != 0) {
    timerState.animationCountdown = timerState.animationCountdown - 1;
    if (timerState.animationCountdown == 0) {
      timerState.animationCountdown = animationPeriodTicks;
      matchState.animationTick = 1;
    }
  }
}
