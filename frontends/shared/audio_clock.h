#pragma once
// Which machine time the sound card's next block should start at. Blocks follow each other
// without a gap, a fixed delay behind the game; since the card's clock and the game's drift
// apart, each block moves the join by a hair towards where it belongs, too little to change any
// tone's length.

#include <algorithm>
#include <cmath>

#include "platform/machine.h"

namespace frontend {

class AudioClock {
 public:
  // The game must have queued a change before its sample is rendered. Callbacks may come two at
  // once, so stay two blocks and a margin behind the game, and 20 ms at least.
  static constexpr double minDelaySeconds = 0.020;
  static constexpr double marginSeconds = 0.005;
  // The join moves at most this share of a block per block: a tone's pitch changes by no more
  // (1 % is a sixth of a semitone).
  static constexpr double defaultMaxSlew = 0.01;

  // bufferSamples: the samples of each block. A device that asks for several blocks at once (a
  // browser's audio thread renders a burst of them) names its burst, which then sets the delay.
  // A device told the game's time less precisely (the page's) moves the join at a smaller
  // maxSlew, so that the wander is not heard as a change of pitch.
  AudioClock(int sampleRate, int bufferSamples, int burstSamples = 0,
             double maxSlew = defaultMaxSlew)
      : block_(double(bufferSamples) / sampleRate * platform::pitClockHz),
        delay_(std::max(
            minDelaySeconds * platform::pitClockHz,
            2 * double(std::max(burstSamples, bufferSamples)) / sampleRate * platform::pitClockHz +
                marginSeconds * platform::pitClockHz)),
        resync_(delay_ + 0.1 * platform::pitClockHz),
        maxStep_(maxSlew * block_) {}

  double delayCycles() const { return delay_; }

  // The next block starts afresh where the sound belongs, as at the start (after a rest of the
  // device, whose silence need not be continued).
  void restart() { started_ = false; }

  // now: the machine time at the callback; continuation: where the last block ended.
  double nextBlockStart(double now, double continuation) {
    const double target = now - delay_;
    const double error = target - continuation;
    if (!started_ || std::fabs(error) > resync_) {
      // At the start, or after a stall of the device: jump to where the sound belongs.
      started_ = true;
      averageError_ = 0;
      return target;
    }
    // Callbacks come irregularly: follow their average, not each one.
    averageError_ += (error - averageError_) * 0.1;
    const double step = std::clamp(averageError_, -maxStep_, maxStep_);
    averageError_ -= step;
    return continuation + step;
  }

 private:
  double block_;
  double delay_;
  double resync_;
  double maxStep_;
  bool started_ = false;
  double averageError_ = 0;
};

}  // namespace frontend
