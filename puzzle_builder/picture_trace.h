#pragma once
// Follows a stroke picture's commands as the game's playback does, without a screen: the
// points its pen reaches and the ticks it takes at the pace of the guessing turns.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "puzzle_builder/pen_path.h"

namespace puzzletool {

inline constexpr int speedPictureTickLimit = 480;    // 8 seconds
inline constexpr int regularPuzzleTickLimit = 2400;  // 40 seconds, all pictures together

struct PictureTrace {
  std::vector<Pixel> plotted;  // every point the pen puts down, in order
  std::vector<Pixel> reached;  // every point the pen stands on, jump corners included
  int ticks = 0;
  std::size_t bytes = 0;  // up to and including the end command
};

// Nothing when the commands run past `bytes` before their end command.
std::optional<PictureTrace> tracePicture(const std::uint8_t* picture, std::size_t bytes,
                                         bool speedStart);

}  // namespace puzzletool
