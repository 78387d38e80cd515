#include "frontends/headless/run_hashes.h"

#include <cstdio>

#include "frontends/replay/run_fingerprint.h"

namespace headless {

namespace {

std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

void RunHashes::screen(std::uint64_t tick, std::uint64_t hash) {
  if (!screens_.empty() && hash == screens_.back().second) return;
  screens_.emplace_back(tick, hash);
}

std::string RunHashes::text(const std::vector<platform::SpeakerChange>& speakerLog) const {
  // The speaker's changes second by second, each at the tick that ends its second, after the
  // screen of that tick: the first line that differs is the earliest difference.
  std::string lines;
  std::size_t nextScreen = 0;
  auto screensUpTo = [&](std::uint64_t tick) {
    for (; nextScreen < screens_.size() && screens_[nextScreen].first <= tick; ++nextScreen)
      lines += std::to_string(screens_[nextScreen].first) + " " + hex(screens_[nextScreen].second) +
               "\n";
  };
  formats::FnvHash whole;
  for (std::size_t i = 0; i < speakerLog.size();) {
    const std::uint64_t second = speakerLog[i].time / platform::pitClockHz;
    formats::FnvHash ofSecond;
    for (; i < speakerLog.size() && speakerLog[i].time / platform::pitClockHz == second; ++i) {
      replays::addSpeakerChange(ofSecond, speakerLog[i]);
      replays::addSpeakerChange(whole, speakerLog[i]);
    }
    const std::uint64_t tick = (second + 1) * hashEveryTicks;
    screensUpTo(tick);
    lines += std::to_string(tick) + " sound " + hex(ofSecond.value()) + "\n";
  }
  screensUpTo(~std::uint64_t(0));
  return lines + "speaker " + std::to_string(speakerLog.size()) + " " + hex(whole.value()) + "\n";
}

}  // namespace headless
