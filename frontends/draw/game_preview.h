#pragma once
// The maker's preview: the puzzle being made, played in the real game's guessing turn, on the
// game's own machine, in the maker's window. The puzzle goes into a pack of its own, which the
// game builds and checks as it would any pack.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/machine.h"
#include "tools/maker/maker_puzzle.h"

namespace draw_frontend {

struct PreviewEnd {
  bool windowClosed = false;
  std::string problem;  // why the game could not play the puzzle; empty when it did
};

// Plays the turn until it ends, F5 is pressed or the window is closed. `show` is called with
// the machine whenever its screen may have changed.
PreviewEnd playPreview(const puzzlemaker::MakerPuzzle& puzzle, const std::filesystem::path& data,
                       const std::function<void(const platform::Machine&)>& show);

}  // namespace draw_frontend
