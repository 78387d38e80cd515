/*
 * Steps an 8-bit seed and mixes in the low byte of the BIOS tick count. n must be at least 1, and
 * no result exceeds 255.
 */
#include "services/random.h"

#include "platform/machine.h"

int randomBelow(int n) {
  randomState.randomSeed = std::uint8_t(5 * randomState.randomSeed + 13);
  int v = (platform::machine().readBiosWord(0x6C) & 0xFF) ^ randomState.randomSeed;
  while (v >= n) v -= n;
  return v;
}
