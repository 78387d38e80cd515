#pragma once
// Where the 4:3 picture goes in a window, and the integer prescale that keeps it sharp: the
// source is first enlarged by whole pixels (nearest), then the small remainder is scaled
// bilinearly, so edges stay crisp without uneven pixel widths.

#include <algorithm>

namespace sdl_frontend {

struct ViewRect {
  int x, y, width, height;
};

struct ViewGeometry {
  ViewRect destination;
  int prescaleX, prescaleY;  // whole-pixel factors of the source
};

// The largest 4:3 rectangle that fits the window, centred, and prescale factors that reach at
// least its size (so the bilinear step only ever shrinks a little).
inline ViewGeometry fitView(int windowWidth, int windowHeight, int sourceWidth, int sourceHeight,
                            int maxTextureSize = 8192) {
  int width = std::min(windowWidth, windowHeight * 4 / 3);
  int height = width * 3 / 4;
  width = std::max(width, 1);
  height = std::max(height, 1);
  const auto factor = [&](int target, int source) {
    const int whole = (target + source - 1) / source;
    return std::clamp(whole, 1, std::max(1, maxTextureSize / source));
  };
  return {{(windowWidth - width) / 2, (windowHeight - height) / 2, width, height},
          factor(width, sourceWidth),
          factor(height, sourceHeight)};
}

}  // namespace sdl_frontend
