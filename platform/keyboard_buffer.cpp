/*
 * Runs a ring of key slots directly in the BIOS data area, where its head and tail are kept with
 * no second copy. push writes at the tail and pop reads at the head; the DOS read sits on top of
 * pop and holds back a scan code between two calls.
 */
#include "platform/keyboard_buffer.h"

#include <utility>

namespace platform {

namespace {

constexpr std::uint8_t bufferStart = 0x1E;
constexpr std::uint8_t bufferEnd = 0x3E;  // one past the last slot

std::uint8_t nextSlot(std::uint8_t slot) {
  return slot + 2 == bufferEnd ? bufferStart : std::uint8_t(slot + 2);
}

}  // namespace

KeyboardBuffer::KeyboardBuffer(BiosDataArea& bios) : bios_(bios) {
  bios_.setByte(headPointer, bufferStart);
  bios_.setByte(tailPointer, bufferStart);
}

bool KeyboardBuffer::empty() const {
  return bios_.byte(headPointer) == bios_.byte(tailPointer);
}

bool KeyboardBuffer::push(std::uint8_t character, std::uint8_t scanCode) {
  const std::uint8_t tail = bios_.byte(tailPointer);
  const std::uint8_t next = nextSlot(tail);
  // One slot stays unused, since a tail that caught up with the head would look like an empty
  // buffer.
  if (next == bios_.byte(headPointer)) return false;
  bios_.setByte(tail, character);
  bios_.setByte(tail + 1, scanCode);
  bios_.setByte(tailPointer, next);
  return true;
}

std::uint16_t KeyboardBuffer::pop() {
  const std::uint8_t head = bios_.byte(headPointer);
  const std::uint16_t key = bios_.word(head);
  bios_.setByte(headPointer, nextSlot(head));
  return key;
}

std::optional<std::uint8_t> KeyboardBuffer::dosTakeCharacter() {
  if (pendingScanCode_) return std::exchange(pendingScanCode_, std::nullopt);
  if (empty()) return std::nullopt;
  const std::uint16_t key = pop();
  const std::uint8_t character = key & 0xFF;
  // A key word of 0x4800 returns 0 now and 0x48 on the next call.
  if (character == 0) pendingScanCode_ = std::uint8_t(key >> 8);
  return character;
}

}  // namespace platform
