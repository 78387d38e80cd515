#pragma once
// Puzzles drawn the way a player draws them: mouse events on the maker's editor.

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "tools/maker/puzzle_editor.h"

namespace maker_test {

using puzzlemaker::Pixel;

// A freehand circle, pressed, dragged point by point and released as a mouse would report it.
inline void drawCircle(puzzlemaker::PuzzleEditor& editor, int cx, int cy, int r) {
  editor.press({cx + r, cy}, false);
  for (int a = 1; a <= 48; ++a) {
    double t = a * 2 * 3.14159265358979 / 48;
    editor.drag(
        {int(std::lround(cx + r * std::cos(t) * 1.2)), int(std::lround(cy + r * std::sin(t)))});
  }
  editor.release({cx + int(std::lround(r * 1.2)), cy});
}

// A straight line with Shift held: the pointer wanders, the line goes from press to release.
inline void drawLine(puzzlemaker::PuzzleEditor& editor, Pixel from, Pixel to) {
  editor.press(from, true);
  editor.drag({(from.x + to.x) / 2, from.y + 7});
  editor.release(to);
}

class TempDir {
 public:
  explicit TempDir(const std::string& name)
      : path_(std::filesystem::temp_directory_path() /
              ("scribblot-maker-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace maker_test
