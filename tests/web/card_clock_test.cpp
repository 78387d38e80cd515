#include "frontends/web/card_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using platform::pitClockHz;

// The page's main thread posts at every tick; the card's time it reads there moves on only once
// a burst of 23 ms has been rendered. Whichever way the card's clock drifts from the game's, the
// game's time on the card's clock stays within 2 ms of the truth (a reading alone may be 23 ms
// off).
TEST(CardClock, FollowsTheGameWithin2MillisecondsFromReadingsLateByUpToABurst) {
  for (double drift : {-1e-4, 0.0, 1e-4}) {
    SCOPED_TRACE(drift);
    constexpr double burst = 1024.0 / 44'100;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> wake(0, 0.002);
    web_frontend::CardClock clock;
    const double startCard = 5.0;  // the card's time when the game's clock was at 0
    for (int tick = 0; tick < 60 * 30; ++tick) {
      const double game = tick / 60.0 + wake(random);
      const double card = startCard + game * (1 + drift);
      const double seen = std::floor(card / burst) * burst;  // the last burst's end
      clock.note(game * pitClockHz, seen);
      const double estimate = clock.machineTime(card) / pitClockHz;
      if (tick > 60 * 2) {
        ASSERT_NEAR(estimate, game, 0.002) << "at tick " << tick;
      }
    }
  }
}

}  // namespace
