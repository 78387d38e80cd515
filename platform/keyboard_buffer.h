#pragma once
// The BIOS keyboard buffer: a ring of 16 two-byte slots in the BIOS data area, of which 15 can
// hold keys, with its head and tail pointers at 0x1A and 0x1C where the game reads them. The
// DOS character reads take a key without a character in two calls: 0, then its scan code.

#include <cstdint>
#include <optional>

#include "platform/bios_data.h"

namespace platform {

class KeyboardBuffer {
 public:
  static constexpr std::uint16_t headPointer = 0x1A;
  static constexpr std::uint16_t tailPointer = 0x1C;

  // Empties the buffer.
  explicit KeyboardBuffer(BiosDataArea& bios);

  // A key pressed while the buffer is full is dropped, and false returned.
  bool push(std::uint8_t character, std::uint8_t scanCode);
  bool empty() const;
  // The oldest key: scan code in the high byte, character low. The buffer must not be empty.
  std::uint16_t pop();

  // Whether a DOS character read would return at once, and whether with a scan code.
  bool dosCharacterWaiting() const { return scanCodePending() || !empty(); }
  bool scanCodePending() const { return pendingScanCode_.has_value(); }
  // The next character of the DOS reads, or nothing when the buffer is empty.
  std::optional<std::uint8_t> dosTakeCharacter();

 private:
  BiosDataArea& bios_;
  std::optional<std::uint8_t> pendingScanCode_;
};

}  // namespace platform
