#include "platform/bios_data.h"

#include <gtest/gtest.h>

namespace {

using platform::BiosDataArea;

TEST(BiosDataArea, TheCountStartsAgainAtMidnight) {
  struct Case {
    std::uint32_t start;
    std::uint32_t afterATick;
    bool midnight;
  } const cases[] = {
      {0xFFFF, 0x10000, false},  // a carry into the high word
      {BiosDataArea::ticksPerDay - 1, 0, true},
      {BiosDataArea::ticksPerDay + 5, 6, false},  // a start past a day is taken modulo a day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    BiosDataArea bios;
    bios.setTickCount(c.start);
    bios.countTick();
    EXPECT_EQ(bios.tickCount(), c.afterATick);
    EXPECT_EQ(bios.midnightPassed(), c.midnight);
  }
  // A count the game wrote past a day's also starts again.
  BiosDataArea bios;
  bios.setWord(BiosDataArea::tickCountHigh, 0x7FFF);
  bios.countTick();
  EXPECT_EQ(bios.tickCount(), 0u);
  EXPECT_TRUE(bios.midnightPassed());
}

}  // namespace
