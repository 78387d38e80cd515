#include "frontends/sdl/spsc_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace {

using sdl_frontend::SpscQueue;

TEST(SpscQueue, HoldsItsCapacityInOrderAndRefusesMore) {
  SpscQueue<int, 3> queue;
  EXPECT_EQ(queue.front(), nullptr);
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(queue.push(i));
  EXPECT_FALSE(queue.push(4)) << "full";
  for (int round = 0; round < 5; ++round) {  // around the ring several times
    ASSERT_NE(queue.front(), nullptr);
    const int oldest = *queue.front();
    queue.pop();
    EXPECT_TRUE(queue.push(oldest + 3));
    EXPECT_EQ(*queue.front(), oldest + 1);
  }
}

// The audio thread's side and the game's side at once, as in the window; run under the thread
// sanitizer this also shows that every item is handed over without a data race.
TEST(SpscQueue, ATwoThreadHandOverLosesAndReordersNothing) {
  constexpr std::uint32_t items = 200'000;
  struct Change {
    std::uint64_t time;
    std::uint32_t divisor;
  };
  SpscQueue<Change, 64> queue;
  std::uint32_t received = 0;
  bool inOrder = true;
  std::thread consumer([&] {
    while (received < items) {
      const Change* next = queue.front();
      if (!next) {
        std::this_thread::yield();
        continue;
      }
      inOrder = inOrder && next->time == received && next->divisor == received * 3;
      queue.pop();
      ++received;
    }
  });
  for (std::uint32_t i = 0; i < items; ++i)
    while (!queue.push({i, i * 3})) std::this_thread::yield();
  consumer.join();
  EXPECT_EQ(received, items);
  EXPECT_TRUE(inOrder);
}

}  // namespace
