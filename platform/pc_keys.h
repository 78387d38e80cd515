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

// The keys that are not typed as text, as the PC's keyboard gives them.
namespace keys {
inline constexpr PcKey enter{13, 28};
inline constexpr PcKey esc{27, 1};
inline constexpr PcKey tab{9, 15};
inline constexpr PcKey backspace{8, 14};
inline constexpr PcKey space{32, 57};
inline constexpr PcKey up{0, 72};
inline constexpr PcKey left{0, 75};
inline constexpr PcKey right{0, 77};
inline constexpr PcKey down{0, 80};
inline constexpr PcKey home{0, 71};
inline constexpr PcKey end{0, 79};
inline constexpr PcKey pageUp{0, 73};
inline constexpr PcKey pageDown{0, 81};
inline constexpr PcKey insert{0, 82};
inline constexpr PcKey del{0, 83};
// F1 to F10 run on from here; F11 and F12 came later and lie elsewhere.
inline constexpr PcKey f1{0, 59};
inline constexpr PcKey f11{0, 133};
inline constexpr PcKey f12{0, 134};
// Function key n, 1 to 12.
constexpr PcKey functionKey(int n) {
  return n >= 11 ? PcKey{0, std::uint8_t(f11.scanCode + (n - 11))}
                 : PcKey{0, std::uint8_t(f1.scanCode + (n - 1))};
}
}  // namespace keys

// A printable ASCII character (space included) as typed on the PC's own keyboard: the scan
// code is that of the key that carries it.
std::optional<PcKey> keyForCharacter(char c);

// Keys by name: enter, esc, tab, backspace, space, left, right, up, down, home, end, pgup, pgdn,
// ins, del, f1 to f12.
std::optional<PcKey> namedKey(std::string_view name);

}  // namespace platform
