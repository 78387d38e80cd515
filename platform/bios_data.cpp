#include "platform/bios_data.h"

namespace platform {

std::uint16_t BiosDataArea::word(std::uint16_t offset) const {
  return std::uint16_t(byte(offset) | byte(offset + 1) << 8);
}

void BiosDataArea::setWord(std::uint16_t offset, std::uint16_t value) {
  setByte(offset, value & 0xFF);
  setByte(offset + 1, value >> 8);
}

std::uint32_t BiosDataArea::tickCount() const {
  return std::uint32_t(word(tickCountHigh)) << 16 | word(tickCountLow);
}

void BiosDataArea::setTickCount(std::uint32_t ticks) {
  ticks %= ticksPerDay;
  setWord(tickCountLow, ticks & 0xFFFF);
  setWord(tickCountHigh, std::uint16_t(ticks >> 16));
}

void BiosDataArea::countTick() {
  // The game may have written any count; one at or past a day's wraps as the BIOS's does.
  std::uint32_t count = tickCount() + 1;
  if (count >= ticksPerDay) {
    count = 0;
    midnightPassed_ = true;
  }
  setWord(tickCountLow, count & 0xFFFF);
  setWord(tickCountHigh, std::uint16_t(count >> 16));
}

}  // namespace platform
