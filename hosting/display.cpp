/*
 * Turns the machine's video memory or its text screen into a frame of pixels, and remembers what
 * was last shown. The current video mode picks the source and sets the frame's width, which is
 * also the row stride in the pixel array. ShownScreen compares the machine with its own copy, so
 * differs goes on answering true after a change until take is called.
 */
#include "hosting/display.h"

#include <cstring>

#include "rules/cga_screen.h"
#include "rules/console_font.h"

namespace platform {

namespace {

// The sixteen colours of the CGA's RGBI outputs, as the usual monitor shows them (colour 6 is
// brown rather than dark yellow).
constexpr std::array<Colour, 16> rgbiColours{
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

constexpr Colour textForeground = rgbiColours[7];

}  // namespace

std::array<Colour, 4> graphicsPalette(std::uint8_t colorSelect) {
  const int bright = colorSelect & 0x10 ? 8 : 0;
  const bool cyanSet = colorSelect & 0x20;
  // The other two colours follow in steps of 2: with bits 4 and 5 both set, entries 11, 13 and 15.
  const int first = cyanSet ? 3 : 2;  // cyan, magenta, grey; or green, red, brown
  return {rgbiColours[colorSelect & 0x0F], rgbiColours[first + bright],
          rgbiColours[first + 2 + bright], rgbiColours[first + 4 + bright]};
}

void renderDisplay(const Machine& machine, DisplayFrame& frame) {
  if (machine.videoMode() == VideoMode::graphics320x200) {
    frame.width = 320;
    const auto palette = graphicsPalette(machine.colorSelect());
    const std::uint8_t* video = machine.video();
    for (int y = 0; y < DisplayFrame::height; ++y) {
      const std::uint8_t* row = video + rules::cgaByteOffset(0, y);
      Colour* out = frame.pixels.data() + y * 320;
      // Four pixels share a byte, the leftmost in its top two bits: x = 5 reads row[1] and shifts
      // it right by 4.
      for (int x = 0; x < 320; ++x) out[x] = palette[(row[x >> 2] >> (6 - 2 * (x & 3))) & 3];
    }
    return;
  }
  frame.width = 640;
  const auto& text = machine.textScreen();
  for (int y = 0; y < DisplayFrame::height; ++y) {
    Colour* out = frame.pixels.data() + y * 640;
    for (int column = 0; column < 80; ++column) {
      const unsigned code = static_cast<unsigned char>(text[(y / 8) * 80 + column]);
      // The font is indexed from the space, so 'A' (0x41) is entry 0x21; codes outside 0x20 to
      // 0x7E draw as blank cells.
      const std::uint8_t bits =
          code >= 0x20 && code < 0x7F ? rules::consoleFont[code - 0x20][y % 8] : 0;
      for (int b = 0; b < 8; ++b) out[column * 8 + b] = bits & (0x80 >> b) ? textForeground : 0;
    }
  }
}

bool ShownScreen::differs(const Machine& machine) const {
  return !taken_ || machine.videoMode() != mode_ || machine.colorSelect() != colorSelect_ ||
         std::memcmp(machine.video(), video_.data(), video_.size()) != 0 ||
         machine.textScreen() != text_;
}

void ShownScreen::take(const Machine& machine) {
  taken_ = true;
  mode_ = machine.videoMode();
  colorSelect_ = machine.colorSelect();
  std::memcpy(video_.data(), machine.video(), video_.size());
  text_ = machine.textScreen();
}

}  // namespace platform
