#pragma once
// A run's fingerprint for golden tests: a hash of the screen every second of game time, written
// where it differs from the second before, and one of the speaker's whole log. Two runs that
// show and sound the same give the same text, byte for byte.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/host.h"

namespace headless {

inline constexpr std::uint64_t hashEveryTicks = 60;

class RunHashes {
 public:
  // The screen's hash at `tick` (see frontends/replay/run_fingerprint.h).
  void screen(std::uint64_t tick, std::uint64_t hash);
  // The screen lines, then "speaker <changes> <hash>".
  std::string text(const std::vector<platform::SpeakerChange>& speakerLog) const;

 private:
  std::string lines_;
  std::uint64_t last_ = 0;
  bool any_ = false;
};

}  // namespace headless
