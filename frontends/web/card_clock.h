#pragma once
// Where the game's clock stands on the sound card's, for the page's audio thread. The page posts
// the game's time with the card's time as its main thread sees it, which the browser moves on
// only after each burst of blocks the card has rendered: a reading is late by up to a burst
// (23 ms), a different lateness each time. Each reading makes the game's time seem as late or
// later than it is, so the least offset seen is the truest; it is let rise slowly, as the two
// clocks may drift apart that way.

#include <algorithm>

#include "platform/host.h"

namespace web_frontend {

class CardClock {
 public:
  // How fast the offset may rise between readings: far more than two clocks drift.
  static constexpr double maxRise = 0.0005;

  // The game's time now, and the card's time as the main thread last saw it.
  void note(double machineNow, double cardSeconds) {
    const double offset = machineNow - cardSeconds * platform::pitClockHz;
    offset_ = known_ ? std::min(offset, offset_ + maxRise * (cardSeconds - lastCardSeconds_) *
                                                      platform::pitClockHz)
                     : offset;
    lastCardSeconds_ = cardSeconds;
    known_ = true;
  }
  // After the card or the game's clock stood still: the next reading starts afresh.
  void restart() { known_ = false; }

  double machineTime(double cardSeconds) const {
    return offset_ + cardSeconds * platform::pitClockHz;
  }

 private:
  bool known_ = false;
  double offset_ = 0;
  double lastCardSeconds_ = 0;
};

}  // namespace web_frontend
