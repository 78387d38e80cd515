#pragma once
// The seed of the game's only random source.

#include <cstdint>

struct RandomState {
  std::uint8_t randomSeed;
};

extern RandomState randomState;
