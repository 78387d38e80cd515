#include "frontends/web/web_host.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "frontends/web/browser_keys.h"
#include "frontends/web/page.h"

namespace web_frontend {

platform::MachineTime WebHost::clock() const {
  return platform::MachineTime(page::clockMs() * (platform::pitClockHz / 1000.0));
}

platform::MachineTime WebHost::now() {
  return std::max(clock(), lead_);
}

void WebHost::sleepUntil(platform::MachineTime time) {
  flushSpeaker();
  answering_ = false;
  page::sleepUntil(double(time) * 1000.0 / platform::pitClockHz);
}

void WebHost::waitUntil(platform::MachineTime deadline) {
  for (;;) {
    if (displayChanged()) {
      if (!answering_ && !inputArrived_ && clock() < lead_) {
        // Drawn ahead of the clock: it is shown when its moment comes.
        sleepUntil(lead_);
        continue;
      }
      present();
      // What follows the answer keeps its own times, so an animation does not jump ahead.
      answering_ = false;
    }
    if (inputArrived_) {
      inputArrived_ = false;
      answering_ = true;
      return;
    }
    const platform::MachineTime t = clock();
    if (deadline <= std::max(t, lead_)) return;
    if (deadline <= t + leadCycles) {
      // Nothing the game did since the last wake can be seen: let it go on at once.
      lead_ = deadline;
      return;
    }
    // Ahead as far as it may go: let the clock catch up before running the next ticks.
    sleepUntil(std::max(lead_, deadline - leadCycles));
  }
}

void WebHost::speakerChanged(const platform::SpeakerChange& change) {
  if (!soundHeard_) {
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
  machine_->pressKey(pc->character, pc->scanCode);
  inputArrived_ = true;
  return true;
}

bool WebHost::displayChanged() const {
  if (!machine_) return false;
  return firstFrame_ || machine_->videoMode() != shownMode_ ||
         machine_->colorSelect() != shownColorSelect_ ||
         std::memcmp(machine_->video(), shownVideo_.data(), shownVideo_.size()) != 0 ||
         machine_->textScreen() != shownText_;
}

void WebHost::present() {
  firstFrame_ = false;
  shownMode_ = machine_->videoMode();
  shownColorSelect_ = machine_->colorSelect();
  std::memcpy(shownVideo_.data(), machine_->video(), shownVideo_.size());
  shownText_ = machine_->textScreen();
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
