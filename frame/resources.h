#pragma once
// The fixed data files, their buffers and their loading.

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

extern std::uint8_t stagingBuffer[stagingBytes];
extern std::uint8_t sketchPadBuffer[sketchPadFileBytes];
extern std::uint8_t studioBackgroundBuffer[studioBackgroundBytes];
extern std::uint8_t couchBuffer[couchBytes];
extern std::uint8_t bannerBuffer[bannerBytes];
extern std::uint8_t scoreBoxBuffer[scoreBoxBytes];
extern std::uint8_t championListBuffer[championListBytes];

// Bytes read, or a negative number on a read error. A failed open shows "could not open %s" and
// waits for a key.
int loadFile(const char* name, std::uint8_t* buffer, int byteCount);
void loadResources();
void loadFont();
void loadContestantFigures();
// Before a new set-up dialogue: the six portraits back into the store, "setpats" into staging.
// Neither open is tested.
void reloadSetupPortraits();
