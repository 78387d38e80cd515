/*
 * Boils a run's screens and sounds down to a short text. A screen adds a line of tick and hash
 * unless its hash equals the last one kept, and text closes those lines with a hash of the speaker
 * log. Lines stay in call order, so screens must be given in time order.
 */
#include "frontends/headless/run_hashes.h"

#include <cstdio>

namespace headless {

namespace {

// 64-bit FNV-1a: small, and plenty to tell two screens apart.
class Fnv {
 public:
  void add(const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ bytes[i]) * 0x100000001B3ull;
  }
  // Shifts the value out low byte first, so the hash does not depend on the host's byte order.
  void add(std::uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      const std::uint8_t byte = std::uint8_t(value >> (8 * i));
      add(&byte, 1);
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

std::string hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace

void RunHashes::screen(std::uint64_t tick, const std::uint8_t* video, std::size_t bytes, int mode,
                       std::uint8_t colorSelect) {
  Fnv fnv;
  fnv.add(video, bytes);
  fnv.add(std::uint64_t(mode));
  fnv.add(colorSelect);
  // any_ lets the first screen through even if it hashes to the 0 that last_ starts with.
  if (any_ && fnv.value() == last_) return;
  any_ = true;
  last_ = fnv.value();
  lines_ += std::to_string(tick) + " " + hex(last_) + "\n";
}

std::string RunHashes::text(const std::vector<platform::SpeakerChange>& speakerLog) const {
  Fnv fnv;
  for (const platform::SpeakerChange& change : speakerLog) {
    fnv.add(change.time);
    fnv.add(change.sounding ? 1 : 0);
    fnv.add(change.divisor);
  }
  return lines_ + "speaker " + std::to_string(speakerLog.size()) + " " + hex(fnv.value()) + "\n";
}

}  // namespace headless
