#pragma once
// A run's fingerprint for golden tests: a hash of the screen every second of game time, written
// where it differs from the second before, one of what the speaker did in every second in which
// it did something, and one of the speaker's whole log. Two runs that show and sound the same
// give the same text, byte for byte.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/host.h"

namespace headless {

inline constexpr std::uint64_t hashEveryTicks = 60;

class RunHashes {
 public:
  // The screen's hash at `tick` (see frontends/replay/run_fingerprint.h).
  void screen(std::uint64_t tick, std::uint64_t hash);
  // "<tick> <hash>" for the screens and "<tick> sound <hash>" for the seconds ending at the
  // tick, in the order of their ticks, then "speaker <changes> <hash>".
  std::string text(const std::vector<platform::SpeakerChange>& speakerLog) const;

 private:
  std::vector<std::pair<std::uint64_t, std::uint64_t>> screens_;  // tick, hash
};

}  // namespace headless
