#include "platform/machine.h"

#include <gtest/gtest.h>

#include "platform/virtual_host.h"

namespace {

TEST(Machine, BiosCountAdvancesAtTheTimerRate) {
  platform::VirtualHost host;
  platform::Machine pc(host, ".", 100);
  for (int i = 0; i < 18; ++i) pc.idle();
  EXPECT_EQ(pc.biosReadTickCount(), 118u);
}

}  // namespace
