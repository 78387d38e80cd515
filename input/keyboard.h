#pragma once
// The key readers. A keyValue is 0 for no key, 1 to 255 a character, or 0x8000 plus the scan
// code of a key without a character.

#include <cstdint>

#include "platform/pc_keys.h"

inline constexpr std::uint16_t extendedKey = 0x8000;

// The keyValues of the keys the game asks for, from the layer's key table.
inline constexpr std::uint16_t keyEnter = platform::keys::enter.character;
inline constexpr std::uint16_t keyEsc = platform::keys::esc.character;
inline constexpr std::uint16_t keyTab = platform::keys::tab.character;
inline constexpr std::uint16_t keyBackspace = platform::keys::backspace.character;
inline constexpr std::uint16_t keySpace = platform::keys::space.character;
inline constexpr std::uint16_t keyUp = extendedKey + platform::keys::up.scanCode;
inline constexpr std::uint16_t keyDown = extendedKey + platform::keys::down.scanCode;
inline constexpr std::uint16_t keyLeft = extendedKey + platform::keys::left.scanCode;
inline constexpr std::uint16_t keyRight = extendedKey + platform::keys::right.scanCode;

// The low byte of a keyValue: where only it is compared, a key without a character matches the
// character of its scan code too (Up is also 'H').
constexpr std::uint8_t lowByte(std::uint16_t keyValue) {
  return std::uint8_t(keyValue & 0xFF);
}

std::uint16_t pollKey();
std::uint16_t readKey();
std::uint8_t pollKeyChar();
void discardKeys();
