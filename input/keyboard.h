#pragma once
// The key readers. A keyValue is 0 for no key, 1 to 255 a character, or 0x8000 plus the scan
// code of a key without a character.

#include <cstdint>

inline constexpr std::uint16_t extendedKey = 0x8000;

std::uint16_t pollKey();
std::uint16_t readKey();
std::uint8_t pollKeyChar();
void discardKeys();
