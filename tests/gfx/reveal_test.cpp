/*
 * Runs each screen reveal on a virtual machine and checks the pictures it passes through and the
 * time it takes. The image store is filled with 0xFF, so a byte the reveal has copied stands out
 * from the dark screen. A recording host keeps a copy of the screen whenever the reveal waits, and
 * the tests then compare single steps with the rectangles or strips expected. Time comes from the
 * host's virtual clock.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "gfx/image_store.h"
#include "gfx/screen.h"
#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"
#include "platform/machine.h"

namespace {

using Screen = std::array<std::uint8_t, 16384>;

// Keeps the screen as it stands whenever the game lets time pass, one picture per step.
class RecordingHost : public platform::VirtualHost {
 public:
  // Must be set before the first wait, since waitUntil reads the screen through it.
  const platform::Machine* machine = nullptr;
  std::vector<Screen> steps;

  // The picture is taken before the time passes, so it shows what was drawn for this step. A wait
  // with an unchanged screen adds nothing, which makes the number of steps the number of visible
  // changes.
  void waitUntil(platform::MachineTime deadline) override {
    Screen now;
    std::memcpy(now.data(), machine->video(), now.size());
    if (steps.empty() || steps.back() != now) steps.push_back(now);
    VirtualHost::waitUntil(deadline);
  }
};

// The host and the files come before the machine because it is built from references to them. The
// host also points back at the machine, so a copy of this struct would still refer to the first
// one.
struct RevealRun {
  RecordingHost host;
  platform::MemoryStorage files;
  platform::Machine pc{host, files};

  explicit RevealRun(void (*reveal)()) {
    host.machine = &pc;
    // The reveals take no arguments and work on the installed machine, so it must be in place
    // before the call. It is taken out again afterwards, before this object can go away.
    platform::installMachine(&pc);
    std::memset(imageStore.bytes, 0xFF, rules::screenBytes);
    reveal();
    platform::installMachine(nullptr);
  }

  double seconds() { return double(host.now()) / platform::pitClockHz; }
};

// Even rows lie in the first 8192 bytes and odd rows in the second, 80 bytes a row. Row 101, byte
// 0 is 8192 + 50 * 80 = 12192.
int offsetOf(int row, int xByte) {
  return (row % 2) * 8192 + (row / 2) * 80 + xByte;
}

// Whether exactly the bytes of the rectangle are lit.
bool showsExactly(const Screen& screen, int y, int xByte, int rows, int widthBytes) {
  for (int row = 0; row < 200; ++row)
    for (int x = 0; x < 80; ++x) {
      const bool inside = row >= y && row < y + rows && x >= xByte && x < xByte + widthBytes;
      // Fails both for a dark byte inside the rectangle and for a lit one outside it.
      if ((screen[offsetOf(row, x)] == 0xFF) != inside) return false;
    }
  return true;
}

// The width grows by 2 bytes a step: 2, 4 and finally 80 at step 39. The height cannot keep
// growing by 4 rows, as 4 + 39 * 4 = 160 would fall short of the 200 expected.
TEST(Reveals, FromCenterGrowsFromTheMiddleToTheWholeScreen) {
  RevealRun run(revealFromCenter);
  ASSERT_EQ(run.host.steps.size(), 40u);
  EXPECT_TRUE(showsExactly(run.host.steps[0], 100, 39, 4, 2));
  EXPECT_TRUE(showsExactly(run.host.steps[1], 98, 38, 8, 4));
  EXPECT_TRUE(showsExactly(run.host.steps[39], 0, 0, 200, 80));
  EXPECT_NEAR(run.seconds(), 0.5, 0.02);
}

TEST(Reveals, TopRevealsLeaveThePromptStripAlone) {
  for (void (*reveal)() : {revealTopFromCenter, revealFromEdges}) {
    RevealRun run(reveal);
    ASSERT_EQ(run.host.steps.size(), 40u);
    EXPECT_TRUE(showsExactly(run.host.steps[39], 0, 0, 160, 80));
    EXPECT_NEAR(run.seconds(), 0.5, 0.02);
  }
  // The first four rows, 78 to 81, lie around the middle of the 160 revealed rows, not of the
  // whole screen.
  EXPECT_TRUE(showsExactly(RevealRun(revealTopFromCenter).host.steps[0], 78, 39, 4, 2));
}

TEST(Reveals, FromEdgesStartsWithTwoStripsAndTwoColumns) {
  RevealRun run(revealFromEdges);
  const Screen& first = run.host.steps[0];
  for (int row = 0; row < 200; ++row)
    for (int x = 0; x < 80; ++x) {
      // The lower strip starts at row 152, so rows 154 to 159 show only their two outer columns at
      // this step.
      const bool lit = row < 160 && (row < 2 || row == 152 || row == 153 || x == 0 || x == 79);
      ASSERT_EQ(first[offsetOf(row, x)] == 0xFF, lit) << row << "," << x;
    }
  // After step 5 only the strips and columns of steps 0 to 5 are shown.
  const Screen& sixth = run.host.steps[5];
  // Row 12 is the first below the top strips, two rows for each of six steps, so column 5 must
  // have lit this byte. Column 6 in the last check belongs to the next step.
  EXPECT_EQ(sixth[offsetOf(12, 5)], 0xFF);
  EXPECT_EQ(sixth[offsetOf(14, 4)], 0xFF);
  EXPECT_EQ(sixth[offsetOf(14, 6)], 0x00);
}

}  // namespace
