/*
 * Drives the interval timer through port writes and due-time queries at hand-picked machine times,
 * so no real clock is involved. A command byte first picks a channel and its byte order; the data
 * bytes that follow build that channel's divisor. Channel 0's divisor sets the spacing of the
 * interrupts, which takeDueInterrupt hands out one at a time, while channel 2 carries the tone.
 */
#include "platform/interval_timer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::IntervalTimer;

TEST(IntervalTimer, EachAccessModeTakesItsBytesIntoTheDivisor) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> commands;  // written to port 0x43 before the data
    std::vector<std::uint8_t> data;      // written to channel 2's data port
    // The result expected from each writeData call: true for the byte that completes a divisor. In
    // the four-byte case 1, 2 gives 0x0201, and 3, 4 then replaces it with 0x0403.
    std::vector<bool> completes;
    std::uint32_t divisor;
  } const cases[] = {
      {"low then high", {0xB6}, {0xE8, 0x08}, {false, true}, 0x08E8},
      {"low byte only", {0x96}, {0x40}, {true}, 0x40},
      {"high byte only", {0xA6}, {0x10}, {true}, 0x1000},
      {"0 for 65,536", {0xB6}, {0, 0}, {false, true}, 65'536},
      {"a second pair", {0xB6}, {1, 2, 3, 4}, {false, true, false, true}, 0x0403},
      // Latch and read-back commands leave a channel's byte order alone.
      {"latch and read-back between", {0xB6, 0x80, 0xE2}, {0x34, 0x12}, {false, true}, 0x1234},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IntervalTimer timer(0);
    for (std::uint8_t command : c.commands) timer.writeCommand(command);
    std::vector<bool> completes;
    for (std::uint8_t byte : c.data) completes.push_back(timer.writeData(2, byte, 0));
    EXPECT_EQ(completes, c.completes);
    EXPECT_EQ(timer.divisor(2), c.divisor);
    EXPECT_EQ(timer.divisor(0), 65'536u) << "channel 0 untouched";
  }
}

TEST(IntervalTimer, ANewRateStartsItsPeriodWhenWritten) {
  IntervalTimer timer(1000);
  EXPECT_EQ(timer.nextInterrupt(), 1000u + 65'536);
  timer.writeCommand(0xB6);
  timer.writeData(2, 0x00, 5000);
  timer.writeData(2, 0x10, 5000);
  EXPECT_EQ(timer.nextInterrupt(), 1000u + 65'536) << "the tone does not move the interrupt";
  timer.writeCommand(0x36);
  // 19886 is 0x4DAE, so 0xAE goes first and 0x4D second. The new period counts from the write at
  // 7000, not from the old start at 1000.
  timer.writeData(0, 19886 & 0xFF, 7000);
  timer.writeData(0, 19886 >> 8, 7000);
  EXPECT_EQ(timer.nextInterrupt(), 7000u + 19886);
  EXPECT_FALSE(timer.takeDueInterrupt(7000 + 19885));
  EXPECT_EQ(timer.takeDueInterrupt(7000 + 19886), 7000u + 19886);
  EXPECT_EQ(timer.nextInterrupt(), 7000u + 2 * 19886);
}

TEST(IntervalTimer, AfterAStallOnlyAShortBurstOfInterruptsIsDelivered) {
  IntervalTimer timer(0);
  const platform::MachineTime now = 100 * 65'536ull;  // 100 periods due at once
  std::vector<platform::MachineTime> due;
  while (const auto t = timer.takeDueInterrupt(now)) due.push_back(*t);
  // The 30 overdue before the last one due, in order, one period apart; the rest are lost.
  ASSERT_EQ(due.size(), 31u);
  // An interrupt due exactly at now is delivered too: the list runs from period 70 to period 100.
  EXPECT_EQ(due.back(), now);
  for (std::size_t i = 1; i < due.size(); ++i) EXPECT_EQ(due[i] - due[i - 1], 65'536u);
  EXPECT_EQ(timer.nextInterrupt(), now + 65'536);
}

}  // namespace
