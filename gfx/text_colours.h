#pragma once
// The colour bytes of the game's texts: the high nibble the foreground, the low the background,
// each a colour of the palette (0 black, 1 cyan, 2 magenta, 3 white).

#include <cstdint>

inline constexpr std::uint8_t whiteOnBlack = 0x30;    // prompts in the bottom strip, names, titles
inline constexpr std::uint8_t magentaOnBlack = 0x20;  // the result lines of a turn and a round
inline constexpr std::uint8_t cyanOnMagenta = 0x12;  // the chosen side of a choice; the quit prompt
inline constexpr std::uint8_t blackOnMagenta = 0x02;  // a choice's line before the highlight
inline constexpr std::uint8_t whiteOnMagenta = 0x32;  // money; the chosen row of the champions
inline constexpr std::uint8_t blackOnWhite = 0x03;    // the champion list; partial answers
inline constexpr std::uint8_t blackOnCyan = 0x01;     // the champion screen's instructions
