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
  if (any_ && hash == last_) return;
  any_ = true;
  last_ = hash;
  lines_ += std::to_string(tick) + " " + hex(last_) + "\n";
}

std::string RunHashes::text(const std::vector<platform::SpeakerChange>& speakerLog) const {
  formats::FnvHash fnv;
  for (const platform::SpeakerChange& change : speakerLog) replays::addSpeakerChange(fnv, change);
  return lines_ + "speaker " + std::to_string(speakerLog.size()) + " " + hex(fnv.value()) + "\n";
}

}  // namespace headless
