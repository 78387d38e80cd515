#pragma once
// The off-screen image store: the store screen, where scenes are composed, then the figure
// files of the six people of a match (their offsets are in gfx/image_store.h, which also has the
// reveal transitions).

#include <cstdint>

inline constexpr int imageStoreBytes = 49248;

struct ImageStore {
  std::uint8_t bytes[imageStoreBytes];
};

extern ImageStore imageStore;
