#include "services/random.h"

#include "platform/machine.h"

std::uint8_t randomSeed = 0;

int randomBelow(int n) {
  randomSeed = std::uint8_t(5 * randomSeed + 13);
  int v = (platform::machine().readBiosWord(0x6C) & 0xFF) ^ randomSeed;
  while (v >= n) v -= n;
  return v;
}
