/*
 * Tests the 60 Hz tick handler and the waits built on it, on virtual time, so that durations can
 * be compared to the exact cycle. The handler shares the BIOS tick count with the BIOS, which adds
 * one per interrupt; the handler takes back two of three to keep the count at 20 a second.
 * Stopping the services brings back the 18.2 Hz rate and the earlier vector.
 */
#include <array>
#include <string>

#include "tests/timing/timing_fixture.h"

namespace {

using Timer = TimingTest;

TEST_F(Timer, BiosCountRunsAtTwentyASecondWhileTheServicesRunAndExactAfterStop) {
  startTimerServices();
  waitTicks(600);
  EXPECT_EQ(pc.biosReadTickCount(), 1000u + 200u);
  stopTimerServices();
  const platform::MachineTime stopped = host.now();
  while (host.now() < stopped + 18 * 65536) pc.idle();
  // The 600 game ticks added a third of their number, 200; the 18 slow periods since then count in
  // full.
  EXPECT_EQ(pc.biosReadTickCount(), 1000u + 200u + 18u);
  EXPECT_NEAR(pc.interruptRateHz(), 18.2, 0.01);
}

TEST_F(Timer, BiosCorrectionBorrowsFromTheHighWord) {
  pc.writeBiosWord(0x6C, 0x0000);
  pc.writeBiosWord(0x6E, 0x0002);
  startTimerServices();
  waitTicks(2);  // the BIOS adds one each tick, the handler takes both back
  EXPECT_EQ(pc.biosReadTickCount(), 0x20000u);
  pc.writeBiosWord(0x6C, 0x0000);
  waitTicks(1);  // the BIOS keeps this one
  EXPECT_EQ(pc.biosReadTickCount(), 0x20001u);
  // The BIOS increment carries to 0x30000, so taking it back must borrow from the high word.
  pc.writeBiosWord(0x6C, 0xFFFF);
  pc.writeBiosWord(0x6E, 0x0002);
  waitTicks(1);  // 0x2FFFF + 1 - 1
  EXPECT_EQ(pc.biosReadTickCount(), 0x2FFFFu);
}

class TimerAtMidnight : public TimingTest {
 protected:
  // One tick short of the BIOS day length, 0x1800B0: the next interrupt turns the count to 0,
  // where there is nothing left to take back.
  TimerAtMidnight() : TimingTest(0x1800AF) {}
};

TEST_F(TimerAtMidnight, CountDoesNotFallBelowZeroWhenTheDayTurns) {
  startTimerServices();
  waitTicks(1);
  EXPECT_EQ(pc.biosReadTickCount(), 0u);
  waitTicks(1);
  EXPECT_EQ(pc.biosReadTickCount(), 0u);
}

TEST_F(Timer, WaitTicksCountsHandlerTicks) {
  startTimerServices();
  const platform::MachineTime start = host.now();
  waitTicks(0);
  EXPECT_EQ(host.now(), start);
  waitTicks(60);
  EXPECT_EQ(timerState.tickCount, 60);
  EXPECT_EQ(host.now(), start + 60 * gameTickCycles);
}

TEST_F(Timer, WaitTicksAcrossTheCounterWrap) {
  startTimerServices();
  timerState.tickCount = 65530;
  // 65530 + 10 passes 65536 and leaves 4, so the wait must cope with a 16-bit wrap.
  waitTicks(10);
  EXPECT_EQ(timerState.tickCount, 4);
}

TEST_F(Timer, WaitClockWaitsAThirdOfItsArgumentInBiosTicks) {
  struct Case {
    bool servicesRunning;
    std::uint16_t n;
    platform::MachineTime cycles;
  };
  const Case cases[] = {
      {true, 180, 180 * gameTickCycles},  // 3 s
      {true, 5, 3 * gameTickCycles},      // rounded down to one BIOS tick
      {true, 2, 0},
      {false, 180, 60 * 65536},  // about 3.3 s at the BIOS rate
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    if (c.servicesRunning) startTimerServices();
    // Start on an interrupt boundary so that the first BIOS tick is a whole one.
    while (pc.nextInterruptTime() != host.now() + (c.servicesRunning ? gameTickCycles : 65536))
      pc.idle();
    // Restarts the one-in-three phase; otherwise the case of 5 could end before three whole game
    // ticks.
    if (c.servicesRunning) timerState.biosTickDivider = 3;
    const platform::MachineTime start = host.now();
    waitClock(c.n);
    EXPECT_EQ(host.now() - start, c.cycles);
    if (c.servicesRunning) stopTimerServices();
  }
}

TEST_F(Timer, ServicesInstallAndRestoreTheTickVector) {
  EXPECT_EQ(pc.dosGetVector1C(), nullptr);
  startTimerServices();
  EXPECT_EQ(pc.dosGetVector1C(), &tickHandler);
  EXPECT_NEAR(pc.interruptRateHz(), 60.0, 0.01);
  EXPECT_EQ(timerState.clockPaused, 1);
  stopTimerServices();
  EXPECT_EQ(pc.dosGetVector1C(), nullptr);
}

TEST_F(Timer, AnimationTickEveryFortyFiveTicksWhenArmed) {
  startTimerServices();
  waitTicks(100);
  EXPECT_EQ(matchState.animationTick, 0);
  timerState.animationTickArmed = 1;
  waitTicks(44);
  EXPECT_EQ(matchState.animationTick, 0);
  waitTicks(1);
  EXPECT_EQ(matchState.animationTick, 1);
  // Clears just the result: the handler stays armed and raises it again 45 ticks later.
  matchState.animationTick = 0;
  waitTicks(45);
  EXPECT_EQ(matchState.animationTick, 1);
}

}  // namespace
