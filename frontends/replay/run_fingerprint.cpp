/*
 * Feeds the screen's state and the speaker's changes into FNV hashes, where the order of the adds
 * is part of the result.
 */
#include "frontends/replay/run_fingerprint.h"

#include "hosting/display.h"

namespace replays {

std::uint64_t screenHash(const std::uint8_t* video, int mode, std::uint8_t colorSelect) {
  formats::FnvHash fnv;
  fnv.add(video, platform::videoMemoryBytes);
  fnv.add(std::uint64_t(mode));
  fnv.add(colorSelect);
  return fnv.value();
}

// Hashes the screen as it stands at the call, so the caller chooses the moment.
std::uint64_t screenHash(const platform::Machine& machine) {
  return screenHash(machine.video(), int(machine.videoMode()), machine.colorSelect());
}

void addSpeakerChange(formats::FnvHash& hash, const platform::SpeakerChange& change) {
  hash.add(change.time);
  hash.add(change.sounding ? 1 : 0);
  hash.add(change.divisor);
}

}  // namespace replays
