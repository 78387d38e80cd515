#pragma once
// The buffers that hold the fixed data files for the whole run, and the sizes the game reads.

#include <cstdint>

inline constexpr int stagingBytes = 8584;        // every store file passes through; then "setpats"
inline constexpr int sketchPadFileBytes = 4628;  // "skpats"
inline constexpr int studioBackgroundBytes = 12804;  // "logo.pcx" at start-up, then "dview"
inline constexpr int logoReadBytes = 6000;
inline constexpr int couchBytes = 1968;
inline constexpr int bannerBytes = 3172;
inline constexpr int scoreBoxBytes = 776;
inline constexpr int championListBytes = 256;
inline constexpr int openpatsBytes = 4704;
inline constexpr int partnerFigureBytes = 4802;
inline constexpr int contestantFigureBytes = 6820;

struct FileBuffers {
  std::uint8_t stagingBuffer[stagingBytes];
  std::uint8_t sketchPadBuffer[sketchPadFileBytes];
  std::uint8_t studioBackgroundBuffer[studioBackgroundBytes];
  std::uint8_t couchBuffer[couchBytes];
  std::uint8_t bannerBuffer[bannerBytes];
  std::uint8_t scoreBoxBuffer[scoreBoxBytes];
  std::uint8_t championListBuffer[championListBytes];
};

extern FileBuffers fileBuffers;
