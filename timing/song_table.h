#pragma once
// The game's songs: each is a voice number byte followed by that voice's byte-code.

#include <array>
#include <cstdint>
#include <span>

#include "timing/music.h"

extern const std::array<std::span<const std::uint8_t>, songCount> songTable;

// PIT divisors of two octaves from 523.3 Hz up, and the durations of the short note codes.
inline constexpr std::uint16_t noteDivisors[24] = {2280, 2152, 2031, 1918, 1809, 1709, 1612, 1521,
                                                   1435, 1355, 1279, 1207, 1140, 1076, 1016, 959,
                                                   905,  855,  804,  761,  718,  678,  640,  604};
inline constexpr std::uint8_t durationTicks[15] = {96, 48, 24,  12, 6,  32, 16, 8,
                                                   4,  2,  154, 72, 36, 18, 9};

// Byte-code instructions.
namespace op {
inline constexpr std::uint8_t noteTableLength = 0x01;  // note, duration index
inline constexpr std::uint8_t rawDivisor = 0x03;       // high, low, ticks
inline constexpr std::uint8_t note = 0x04;             // note, ticks
inline constexpr std::uint8_t hold = 0x06;             // ticks
inline constexpr std::uint8_t holdTableLength = 0x07;  // duration index
inline constexpr std::uint8_t gapOn = 0x08;
inline constexpr std::uint8_t gapOff = 0x09;
inline constexpr std::uint8_t rest = 0x0A;       // ticks
inline constexpr std::uint8_t slide = 0x15;      // rate, low, high
inline constexpr std::uint8_t detune = 0x16;     // v
inline constexpr std::uint8_t transpose = 0x17;  // semitones
inline constexpr std::uint8_t loopSet = 0x19;    // count
inline constexpr std::uint8_t loopBack = 0x1A;   // target low, high
inline constexpr std::uint8_t jump = 0x1D;       // target low, high
inline constexpr std::uint8_t end = 0x18;        // any byte without a meaning ends the voice
}  // namespace op
