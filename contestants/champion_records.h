#pragma once
// The records of the champion list image, for the list's own files.

#include <cstdint>

#include "state/champion_staging.h"
#include "state/file_buffers.h"

namespace champion {

inline constexpr int recordBytes = championRecordBytes;
inline constexpr int maxCapacity = 12;
inline constexpr int nameBytes = 9;
inline constexpr int figureAt = 9, visitsAt = 10, winningsAt = 11;

inline std::uint8_t* record(int i) {
  return fileBuffers.championListBuffer + 4 + recordBytes * i;
}
inline std::uint16_t winningsOf(const std::uint8_t* r) {
  return std::uint16_t(r[winningsAt] | r[winningsAt + 1] << 8);
}

// A damaged file can name more records than the 256-byte image holds: a capacity above 12 is
// taken as 12 and a count above the capacity as the capacity (the image is mended in place).
int capacity();
int count();

// The record's name as text for the screen: at most 8 characters, whatever the file holds;
// characters outside the font, and the two control characters, become spaces.
void nameOf(const std::uint8_t* r, char* out);

}  // namespace champion
