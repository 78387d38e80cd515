#pragma once
// The (character, scan code) pairs that the PC's keyboard BIOS puts in its buffer.

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

struct PcKey {
  std::uint8_t character = 0;  // 0 for a key without a character
  std::uint8_t scanCode = 0;
};

// A printable ASCII character (space included) as typed on the PC's own keyboard: the scan
// code is that of the key that carries it.
std::optional<PcKey> keyForCharacter(char c);

// Keys by name: enter, esc, tab, backspace, space, left, right, up, down, home, end, pgup, pgdn,
// ins, del, f1 to f12.
std::optional<PcKey> namedKey(std::string_view name);

}  // namespace platform
