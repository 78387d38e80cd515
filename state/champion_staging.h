#pragma once
// The champion record being placed in the list by the end-of-match update.

#include <cstdint>

inline constexpr int championRecordBytes = 14;

struct ChampionStaging {
  std::uint8_t stagingRecord[championRecordBytes];
};

extern ChampionStaging championStaging;
