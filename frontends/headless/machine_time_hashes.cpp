/*
 * Passes waits and speaker changes on to the inner host, hashing the screen for the sampled frames
 * a wait crosses and logging the changes for text(); start() comes before the first wait.
 */
#include "frontends/headless/machine_time_hashes.h"

#include "hosting/virtual_host.h"

namespace headless {

MachineTimeHashes::MachineTimeHashes(platform::Host& inner,
                                     std::function<std::uint64_t()> screenHash)
    : inner_(inner), screenHash_(std::move(screenHash)) {}

void MachineTimeHashes::start() {
  hashes_.screen(0, screenHash_());
  nextTick_ = hashEveryTicks;
}

void MachineTimeHashes::waitUntil(platform::MachineTime deadline) {
  const platform::MachineTime from = inner_.now();
  inner_.waitUntil(deadline);
  // The time reached, not the deadline, bounds the loop, so a wait that ends early leaves later
  // frames to the next one.
  const platform::MachineTime reached = inner_.now();
  // A frame at the very start of a wait was taken by the wait that ended there.
  for (; platform::VirtualHost::frameTime(nextTick_) <= reached; nextTick_ += hashEveryTicks)
    if (platform::VirtualHost::frameTime(nextTick_) > from)
      hashes_.screen(nextTick_, screenHash_());
  // Called last, so the callback finds this wait's frames already in text().
  if (afterWait) afterWait();
}

void MachineTimeHashes::speakerChanged(const platform::SpeakerChange& change) {
  speakerLog_.push_back(change);
  inner_.speakerChanged(change);
}

}  // namespace headless
