#pragma once
// The off-screen image store: the store screen, where scenes are composed, and the figures of
// the six people of a match. Also the reveal transitions.

#include <cstdint>

#include "gfx/reveal_transitions.h"
#include "rules/pcx.h"
#include "state/image_store_record.h"

// Store offsets of the figure files.
inline constexpr std::uint32_t storeTeam0Contestant = 0x4006;  // "openpats" during set-up
inline constexpr std::uint32_t storeTeam1Contestant = 0x5AAA;
inline constexpr std::uint32_t storeM4 = 0x754E;
inline constexpr std::uint32_t storeM5 = 0x8810;
inline constexpr std::uint32_t storeW4 = 0x9AD2;
inline constexpr std::uint32_t storeW5 = 0xAD94;

inline std::uint8_t* const StoreScreen = imageStore.bytes;

// The game's PCX pictures are decoded by the rules' decoder.
void decodeSketchScreen();
