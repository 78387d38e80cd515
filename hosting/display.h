#pragma once
// What the monitor shows: the CGA palette and the picture of the current video mode.

#include <array>
#include <cstdint>

#include "platform/machine.h"

namespace platform {

// 0xRRGGBB.
using Colour = std::uint32_t;

// The colours of pixel values 0 to 3 in mode 4 for a colour-select register value: bits 0-3 the
// colour of 0 (and the border), bit 4 the bright set, bit 5 the palette (1: cyan, magenta, white).
std::array<Colour, 4> graphicsPalette(std::uint8_t colorSelect);

// The picture of the display now: 320x200 in graphics mode, 640x200 (80x25 cells of 8x8) in text
// mode. Either way it fills a 4:3 screen.
struct DisplayFrame {
  static constexpr int maxWidth = 640;
  static constexpr int height = 200;
  int width = 320;
  std::array<Colour, maxWidth * height> pixels{};
  Colour at(int x, int y) const { return pixels[y * width + x]; }
};

void renderDisplay(const Machine& machine, DisplayFrame& frame);

// What a front end last showed of the machine's screen, to tell whether it has changed since:
// the video memory, the video mode, the colour select and the text screen.
class ShownScreen {
 public:
  // True too before anything was taken.
  bool differs(const Machine& machine) const;
  // Whether nothing was shown yet.
  bool none() const { return !taken_; }
  void take(const Machine& machine);

 private:
  bool taken_ = false;
  VideoMemory video_{};
  TextScreen text_{};
  std::uint8_t colorSelect_ = 0;
  VideoMode mode_ = VideoMode::text80x25;
};

}  // namespace platform
