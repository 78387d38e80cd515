#pragma once
// The BIOS data area (segment 0x40): 256 bytes that the game reads and writes by word, holding
// among others the keyboard buffer and the time-of-day count.

#include <array>
#include <cstdint>

namespace platform {

class BiosDataArea {
 public:
  static constexpr std::uint16_t tickCountLow = 0x6C;
  static constexpr std::uint16_t tickCountHigh = 0x6E;
  static constexpr std::uint32_t ticksPerDay = 0x1800B0;

  // Offsets wrap round within the area.
  std::uint8_t byte(std::uint16_t offset) const { return bytes_[offset & 0xFF]; }
  void setByte(std::uint16_t offset, std::uint8_t value) { bytes_[offset & 0xFF] = value; }
  std::uint16_t word(std::uint16_t offset) const;
  void setWord(std::uint16_t offset, std::uint16_t value);

  // The time-of-day count, in ticks since midnight, as the two words at 0x6C and 0x6E.
  std::uint32_t tickCount() const;
  void setTickCount(std::uint32_t ticks);  // taken modulo a day
  // One tick of the timer interrupt: at a day's count it starts again from 0 and notes
  // that midnight passed.
  void countTick();
  bool midnightPassed() const { return midnightPassed_; }
  void clearMidnight() { midnightPassed_ = false; }

 private:
  std::array<std::uint8_t, 256> bytes_{};
  bool midnightPassed_ = false;
};

}  // namespace platform
