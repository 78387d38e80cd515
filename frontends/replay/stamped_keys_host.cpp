/*
 * Keeps a machine clock that moves only inside waitUntil, and records or plays keys against it.
 * Recording follows the inner host's clock and stamps keys as they enter; playing ends each wait
 * at the next key, the deadline or the replay's end, whichever is first. Both ways close the
 * seconds passed, hashing screen and sound.
 */
#include "frontends/replay/stamped_keys_host.h"

#include <algorithm>

#include "frontends/replay/run_fingerprint.h"

namespace replays {

StampedKeysHost::StampedKeysHost(platform::Host& inner) : inner_(inner), origin_(inner.now()) {}

StampedKeysHost::~StampedKeysHost() {
  if (machine_) machine_->observeKeys(nullptr);
}

void StampedKeysHost::attach(platform::Machine& machine) {
  machine_ = &machine;
  machine.observeKeys(this);
}

void StampedKeysHost::play(std::vector<formats::ReplayKey> keys, platform::MachineTime endTime,
                           std::function<void()> atEnd) {
  keys_ = std::move(keys);
  endTime_ = endTime;
  atEnd_ = std::move(atEnd);
  next_ = 0;
  playing_ = true;
}

void StampedKeysHost::keyEntered(std::uint8_t character, std::uint8_t scanCode) {
  // Keys pressed by the playback come from the log itself and must not be added to it again.
  if (playing_) return;
  // A key that comes during a wait takes the time at which the wait ends, when the game sees it.
  keys_.push_back({now_, character, scanCode});
  if (!waiting_) unstamped_ = keys_.size();
}

void StampedKeysHost::waitUntil(platform::MachineTime deadline) {
  if (playing_) {
    // The recorded run went no further than its end, whatever the game was waiting for.
    if ((now_ >= endTime_ || stopped_) && atEnd_) atEnd_();
    deadline = std::min(deadline, endTime_);
    const bool keyDue = next_ < keys_.size() && keys_[next_].time <= deadline;
    // With the clock at 100, a deadline of 500 and a key at 300, this wait ends at 300. A key
    // whose stamp has passed enters now.
    const platform::MachineTime until = keyDue ? std::max(now_, keys_[next_].time) : deadline;
    waitPlaying(until);
    now_ = until;
    closeSeconds();
    if (keyDue && machine_)
      for (; next_ < keys_.size() && keys_[next_].time <= now_; ++next_)
        machine_->pressKey(keys_[next_].character, keys_[next_].scanCode);
    return;
  }
  waiting_ = true;
  inner_.waitUntil(origin_ + deadline);
  waiting_ = false;
  // From 100 with a deadline of 500, an inner clock at 620 gives 500, and an early wake at 300
  // gives 300.
  now_ = std::clamp(innerNow(), now_, std::max(now_, deadline));
  for (; unstamped_ < keys_.size(); ++unstamped_) keys_[unstamped_].time = now_;
  closeSeconds();
}

void StampedKeysHost::watcherKey(platform::PcKey key) {
  if (key.character == 0x1B) stop();
  if (key.character == ' ') setPace(pace_ == 0 ? chosenPace_ : 0);
  if (key.character == '\t') {
    chosenPace_ = chosenPace_ == 1 ? 8 : 1;
    if (pace_ != 0) setPace(chosenPace_);
  }
}

void StampedKeysHost::setPace(int pace) {
  paceInner_ = innerNow();
  paceMachine_ = now_;
  pace_ = pace;
}

platform::MachineTime StampedKeysHost::innerTimeOf(platform::MachineTime t) const {
  if (t <= paceMachine_) return paceInner_;
  // Rounds up so the wait is not cut short: at pace 8, 20 ticks take (20 + 7) / 8 = 3. The pace
  // must not be 0 here.
  return paceInner_ +
         (t - paceMachine_ + platform::MachineTime(pace_) - 1) / platform::MachineTime(pace_);
}

void StampedKeysHost::waitPlaying(platform::MachineTime until) {
  // The front end's clock may wake early (a key of its own, which may change the pace): the
  // game waits on regardless.
  while (!stopped_) {
    if (pace_ == 0) {
      // Paused, it sleeps a twentieth of a second at a time, then looks again at the pace and the
      // stop flag.
      inner_.waitUntil(inner_.now() + platform::pitClockHz / 20);
      continue;
    }
    const platform::MachineTime at = innerTimeOf(until);
    if (innerNow() >= at) return;
    inner_.waitUntil(origin_ + at);
  }
}

void StampedKeysHost::closeSeconds() {
  if (!machine_) return;
  // A long wait may close several seconds at once; they share one screen, and only the first holds
  // the speaker's changes.
  while (platform::MachineTime(seconds_.size() + 1) * platform::pitClockHz <= now_) {
    formats::FnvHash second = second_;
    second.add(screenHash(*machine_));
    seconds_.push_back(std::uint16_t(second.value()));
    second_ = {};
  }
}

void StampedKeysHost::speakerChanged(const platform::SpeakerChange& change) {
  // Hashes take the machine's time, before the conversion below, so the watcher's pace does not
  // alter them.
  addSpeakerChange(second_, change);
  addSpeakerChange(speaker_, change);
  ++speakerChanges_;
  platform::SpeakerChange onInnerClock = change;
  onInnerClock.time = origin_ + (playing_ && pace_ > 0 ? innerTimeOf(change.time) : change.time);
  inner_.speakerChanged(onInnerClock);
}

}  // namespace replays
