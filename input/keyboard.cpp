/*
 * Turns keystrokes into keyValues: pollKey looks before reading through DOS, readKey waits there,
 * and pollKeyChar asks the BIOS for a bare character.
 */
#include "input/keyboard.h"

#include "platform/machine.h"

namespace {

constexpr std::uint16_t keyBufferHead = 0x1A;
constexpr std::uint16_t keyBufferTail = 0x1C;

// DOS gives a key without a character as a 0 byte, then its scan code.
std::uint16_t readDosKey() {
  platform::Machine& pc = platform::machine();
  const std::uint8_t character = pc.dosReadCharNoEcho();
  if (character != 0) return character;
  return std::uint16_t(extendedKey + pc.dosReadCharNoEcho());
}

}  // namespace

std::uint16_t pollKey() {
  platform::Machine& pc = platform::machine();
  // Equal head and tail mean an empty buffer, where the DOS read would wait.
  if ((pc.readBiosWord(keyBufferHead) & 0xFF) == (pc.readBiosWord(keyBufferTail) & 0xFF)) return 0;
  return readDosKey();
}

std::uint16_t readKey() {
  return readDosKey();
}

std::uint8_t pollKeyChar() {
  platform::Machine& pc = platform::machine();
  if (!pc.dosInputStatus()) return 0;
  // A key without a character is consumed and gives 0, like no key.
  return std::uint8_t(pc.biosReadKey() & 0xFF);
}

void discardKeys() {
  while (pollKey() != 0) {
  }
}
