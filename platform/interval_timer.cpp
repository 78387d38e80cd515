/*
 * Assembles each channel's divisor from port writes and works out from channel 0 when interrupts
 * fall due. A command sets how the data writes after it are taken; a finished divisor takes effect
 * at once, and the caller collects due interrupts one at a time.
 */
#include "platform/interval_timer.h"

namespace platform {

namespace {

// More interrupts than this overdue at once are dropped.
constexpr std::uint32_t maxCatchUpInterrupts = 30;

}  // namespace

void IntervalTimer::writeCommand(std::uint8_t value) {
  const int channel = value >> 6;
  if (channel == 3) return;  // read-back command: nothing to latch here
  const std::uint8_t access = (value >> 4) & 3;
  if (access == 0) return;  // counter latch command
  accessMode_[channel] = access;
  expectHighByte_[channel] = access == 2;
}

bool IntervalTimer::writeData(int channel, std::uint8_t value, MachineTime now) {
  const std::uint8_t access = accessMode_[channel];
  if (access == 1) {
    latch_[channel] = value;
  } else if (access == 2) {
    latch_[channel] = std::uint16_t(value << 8);
  } else if (!expectHighByte_[channel]) {
    // The low byte only waits in the latch; the old divisor stays in force until the high byte
    // arrives.
    latch_[channel] = (latch_[channel] & 0xFF00) | value;
    expectHighByte_[channel] = true;
    return false;
  } else {
    latch_[channel] = std::uint16_t((latch_[channel] & 0x00FF) | value << 8);
    expectHighByte_[channel] = false;
  }
  divisors_[channel] = latch_[channel] == 0 ? 65'536 : latch_[channel];
  if (channel == 0) nextInterrupt_ = now + divisors_[0];
  return true;
}

std::optional<MachineTime> IntervalTimer::takeDueInterrupt(MachineTime now) {
  if (nextInterrupt_ > now) return std::nullopt;
  const MachineTime period = divisors_[0];
  const MachineTime overdue = (now - nextInterrupt_) / period;
  // Whole periods are skipped, which keeps the phase: with overdue at 100, 70 are dropped, this
  // call returns the oldest one left and 30 more stay due.
  if (overdue > maxCatchUpInterrupts) nextInterrupt_ += (overdue - maxCatchUpInterrupts) * period;
  const MachineTime due = nextInterrupt_;
  nextInterrupt_ += period;
  return due;
}

}  // namespace platform
