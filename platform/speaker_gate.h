#pragma once
// The speaker gate, port 0x61: the speaker sounds the timer's channel 2 tone while bits 0 (the
// channel's gate) and 1 (the speaker's data) are both set. The host hears of every change of
// what the speaker does, stamped with its time.

#include <cstdint>

#include "platform/host.h"

namespace platform {

class SpeakerGate {
 public:
  explicit SpeakerGate(Host& host) : host_(host) {}

  std::uint8_t port() const { return port_; }
  bool sounding() const { return (port_ & 3) == 3; }

  // Port 0x61 written, or channel 2 given a new divisor, at that time (a time earlier than the
  // last change's counts as the last's, so the host's changes never go back in time).
  void writePort(std::uint8_t value, std::uint32_t toneDivisor, MachineTime time);
  void toneChanged(std::uint32_t toneDivisor, MachineTime time);

 private:
  void report(std::uint32_t toneDivisor, MachineTime time);

  Host& host_;
  std::uint8_t port_ = 0;
  SpeakerChange last_{};
};

}  // namespace platform
