#include "frontends/web/web_host.h"

#include <algorithm>
#include <string>

#include "frontends/web/browser_keys.h"
#include "frontends/web/page.h"

namespace web_frontend {

platform::MachineTime WebHost::clock() const {
  return platform::MachineTime(page::clockMs() * (platform::pitClockHz / 1000.0));
}

bool WebHost::sleepUntil(platform::MachineTime time) {
  flushSpeaker();
  return page::sleepUntil(double(time) * 1000.0 / platform::pitClockHz);
}

platform::MachineTime WebHost::lag() const {
  if (online_ || shown_.none() || time_ - lastPicture_ <= stillCycles) return 0;
  return !sounding_ && time_ - lastSound_ > stillCycles ? restingLagCycles : playingLagCycles;
}

void WebHost::waitUntil(platform::MachineTime deadline) {
  for (;;) {
    if (displayChanged()) {
      present();
      lastPicture_ = time_;
    }
    if (waitingKeyCount_ > 0 && waitingKeys_[0].time <= deadline) {
      // The game has reached the moment of the key: it finds the key before the next tick, as
      // it would have had it been awake then.
      time_ = std::max(time_, waitingKeys_[0].time);
      machine_->pressKey(waitingKeys_[0].key.character, waitingKeys_[0].key.scanCode);
      std::copy(waitingKeys_.begin() + 1, waitingKeys_.begin() + waitingKeyCount_,
                waitingKeys_.begin());
      --waitingKeyCount_;
      return;
    }
    if (deadline <= clock()) {
      // Due already (or owed from a rest): the game runs it at its own time.
      time_ = std::max(time_, deadline);
      return;
    }
    if (sleepUntil(deadline + lag())) {
      // News of the online server: the host above handles it now.
      time_ = std::max(time_, std::min(deadline, clock()));
      return;
    }
  }
}

void WebHost::speakerChanged(const platform::SpeakerChange& change) {
  // Below this divisor the tone is above hearing, and the synth renders silence.
  constexpr std::uint32_t inaudibleDivisor = platform::pitClockHz / 18'000;
  const bool audible = change.sounding && change.divisor >= inaudibleDivisor;
  if (sounding_ && !audible) lastSound_ = change.time;
  sounding_ = audible;
  if (!soundHeard_ && !online_) {
    // The browser plays sound only after the player has clicked or pressed a key: the game
    // waits for that at its first sound, so that no tune is lost.
    soundHeard_ = true;
    page::holdForStart();
  }
  if (queuedChanges_ == maxQueuedChanges) flushSpeaker();
  double* at = speakerChanges_.data() + 3 * queuedChanges_++;
  at[0] = double(change.time);
  at[1] = change.sounding ? 1 : 0;
  at[2] = change.divisor;
}

void WebHost::finish() {
  flushSpeaker();
  if (displayChanged()) present();
}

void WebHost::flushSpeaker() {
  if (queuedChanges_ == 0) return;
  page::playSpeaker(speakerChanges_.data(), queuedChanges_);
  queuedChanges_ = 0;
}

void WebHost::diagnostic(std::string_view line) {
  page::diagnostic(std::string(line).c_str());
}

bool WebHost::keyPressed(std::string_view key, std::string_view code) {
  const auto pc = pcKeyForBrowserKey(key, code);
  if (!pc || !machine_) return false;
  if (keyHandler_) {
    keyHandler_(*pc);
    return true;
  }
  if (waitingKeyCount_ < maxWaitingKeys)
    waitingKeys_[std::size_t(waitingKeyCount_++)] = {std::max(clock(), time_), *pc};
  return true;
}

bool WebHost::displayChanged() const {
  if (!machine_) return false;
  return shown_.differs(*machine_);
}

void WebHost::present() {
  shown_.take(*machine_);
  platform::renderDisplay(*machine_, frame_);
  const int pixels = frame_.width * platform::DisplayFrame::height;
  for (int i = 0; i < pixels; ++i) {
    const platform::Colour c = frame_.pixels[i];
    std::uint8_t* out = rgba_.data() + 4 * i;
    out[0] = std::uint8_t(c >> 16);
    out[1] = std::uint8_t(c >> 8);
    out[2] = std::uint8_t(c);
    out[3] = 0xFF;
  }
  page::drawFrame(rgba_.data(), frame_.width);
}

}  // namespace web_frontend
