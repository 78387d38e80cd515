// The delays on a host that wakes the game late, as a window does when a frame takes long: two
// or more interrupts are due by the time the game looks again.

#include <gtest/gtest.h>

#include <stdexcept>

#include "hosting/memory_storage.h"
#include "platform/machine.h"
#include "state/game_state.h"
#include "state/match_state.h"
#include "timing/music.h"
#include "timing/timer.h"

namespace {

class LateHost : public platform::Host {
 public:
  platform::MachineTime now() override { return now_; }
  void waitUntil(platform::MachineTime deadline) override {
    // Oversleep by one to three interrupt periods of the game's 60 Hz timer.
    now_ = std::max(now_, deadline) + 19886 * (1 + waits_ % 3);
    if (++waits_ > 100'000) throw std::runtime_error("a wait never ended");
  }
  void diagnostic(std::string_view) override {}

 private:
  platform::MachineTime now_ = 0;
  long waits_ = 0;
};

TEST(LateHost, DelaysEndEvenWhenInterruptsComeInBursts) {
  LateHost host;
  platform::MemoryStorage files;
  platform::Machine pc(host, files);
  platform::installMachine(&pc);
  resetGameState();
  startTimerServices();
  for (int i = 0; i < 50; ++i) {
    const std::uint16_t before = timerState.tickCount;
    ASSERT_NO_THROW(waitTicks(1));
    ASSERT_NO_THROW(waitTicks(7));
    ASSERT_NO_THROW(waitClock(3));
    // No tick is skipped by the game: every one of them was seen.
    EXPECT_GE(std::uint16_t(timerState.tickCount - before), 8);
  }
  stopTimerServices();
  platform::installMachine(nullptr);
}

}  // namespace
