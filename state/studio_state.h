#pragma once
// What the studio's figure animation remembers between its steps.

#include <cstdint>

struct StudioState {
  std::uint16_t lastAnimatedPlace;  // the place moved by the last teamAnimationStep
};

extern StudioState studioState;
