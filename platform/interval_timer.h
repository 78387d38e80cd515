#pragma once
// The interval timer: channel 0, whose output is the timer interrupt, and channel 2, whose
// output is the speaker's tone, programmed through ports 0x40 to 0x43. Each channel counts down
// a divisor of the pitClockHz input clock; a divisor of 0 stands for 65,536.

#include <array>
#include <cstdint>
#include <optional>

#include "platform/host.h"

namespace platform {

class IntervalTimer {
 public:
  // The first interrupt falls due one BIOS period after start.
  explicit IntervalTimer(MachineTime start) : nextInterrupt_(start + divisors_[0]) {}

  // Port 0x43: selects how a channel's data port takes its divisor (low byte only, high byte
  // only, or low then high). Latch and read-back commands change nothing here.
  void writeCommand(std::uint8_t value);
  // Ports 0x40 to 0x42. True when the write completes a new divisor for the channel; a new
  // channel 0 divisor restarts the interrupt period at now.
  bool writeData(int channel, std::uint8_t value, MachineTime now);
  std::uint32_t divisor(int channel) const { return divisors_[channel]; }

  MachineTime nextInterrupt() const { return nextInterrupt_; }
  // When an interrupt has fallen due by now, the time it fell due, and the next is scheduled.
  // Interrupts more than a burst overdue (a front end that was stalled) are dropped rather than
  // replayed, as a PC loses ticks while its interrupts are masked.
  std::optional<MachineTime> takeDueInterrupt(MachineTime now);

 private:
  std::array<std::uint32_t, 3> divisors_{65'536, 65'536, 65'536};
  std::array<std::uint16_t, 3> latch_{};
  std::array<bool, 3> expectHighByte_{};
  std::array<std::uint8_t, 3> accessMode_{3, 3, 3};
  MachineTime nextInterrupt_;
};

}  // namespace platform
