#pragma once
// The two strided loops shared by the block primitives, and the clipping that keeps every
// primitive inside its buffer whatever the arguments.

#include <algorithm>
#include <cstdint>

#include "gfx/screen.h"

struct ClippedRun {
  std::int64_t skip;   // bytes cut off the start of the run
  std::int64_t count;  // bytes left, 0 when the whole run is outside
};

// The part of a run of count bytes at offset that lies inside 0 to limit - 1.
inline ClippedRun clipRun(std::int64_t offset, std::int64_t count, std::int64_t limit) {
  const std::int64_t first = std::max<std::int64_t>(offset, 0);
  const std::int64_t end = std::min<std::int64_t>(offset + count, limit);
  if (end <= first) return {0, 0};
  return {first - offset, end - first};
}

// Calls run(imageOffset, packedOffset, widthBytes) for each run of a block in packed order:
// rows / 2 runs in bank 0, then as many in bank 1, each 80 bytes after the one before. Nothing
// wraps at the right edge, so a wide block runs on into the next row pair. Runs that start past
// the end of a screen image are not visited (nothing of them could be written).
template <typename RunFn>
void forEachBlockRun(int y, int xByte, int rows, int widthBytes, RunFn run) {
  if (widthBytes <= 0 || rows < 2) return;
  const std::int64_t pairs = rows / 2;
  const std::int64_t start = 40 * std::int64_t(y) + xByte;
  for (std::int64_t bank = 0; bank < 2; ++bank) {
    const std::int64_t base = start + bank * rules::bank1Offset;
    // Runs that end before offset 0 touch nothing either.
    const std::int64_t below = -base - widthBytes;
    for (std::int64_t i = below >= 0 ? below / 80 + 1 : 0; i < pairs; ++i) {
      const std::int64_t offset = base + i * 80;
      if (offset >= rules::screenBytes) break;
      run(offset, (bank * pairs + i) * widthBytes, std::int64_t(widthBytes));
    }
  }
}
