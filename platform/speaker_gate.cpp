#include "platform/speaker_gate.h"

#include <algorithm>

namespace platform {

void SpeakerGate::writePort(std::uint8_t value, std::uint32_t toneDivisor, MachineTime time) {
  port_ = value;
  report(toneDivisor, time);
}

void SpeakerGate::toneChanged(std::uint32_t toneDivisor, MachineTime time) {
  report(toneDivisor, time);
}

void SpeakerGate::report(std::uint32_t toneDivisor, MachineTime time) {
  const SpeakerChange change{std::max(time, last_.time), sounding(), toneDivisor};
  // Only what can be heard counts: a silent speaker's divisor is nobody's business.
  if (change.sounding == last_.sounding && (!change.sounding || change.divisor == last_.divisor)) {
    last_.time = change.time;
    return;
  }
  last_ = change;
  host_.speakerChanged(change);
}

}  // namespace platform
