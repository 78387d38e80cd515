/*
 * Checks how the colour select byte becomes four RGB colours, and how renderDisplay turns a
 * machine's video memory into a frame in graphics and in text mode.
 */
#include "hosting/display.h"

#include <gtest/gtest.h>

#include "formats/png.h"
#include "hosting/memory_storage.h"
#include "hosting/virtual_host.h"

namespace {

TEST(Display, ColourSelectGivesTheFourColours) {
  struct Case {
    std::uint8_t colorSelect;
    std::array<platform::Colour, 4> colours;
  };
  const Case cases[] = {
      {0x30, {0x000000, 0x55FFFF, 0xFF55FF, 0xFFFFFF}},  // the game's palette
      {0x20, {0x000000, 0x00AAAA, 0xAA00AA, 0xAAAAAA}},
      {0x01, {0x0000AA, 0x00AA00, 0xAA0000, 0xAA5500}},
      {0x1F, {0xFFFFFF, 0x55FF55, 0xFF5555, 0xFFFF55}},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::graphicsPalette(c.colorSelect), c.colours);
  for (int i = 0; i < 4; ++i) {
    // The file formats keep their own copy of the palette, which must agree with the display's.
    const auto& rgb = formats::gamePalette[i];
    EXPECT_EQ(platform::graphicsPalette(0x30)[i],
              platform::Colour(rgb.r << 16 | rgb.g << 8 | rgb.b));
  }
}

TEST(Display, ShowsTheInterleavedBanksInGraphicsModeAndTextInTextMode) {
  platform::VirtualHost host;
  platform::MemoryStorage files;
  platform::Machine pc(host, files);
  pc.biosSetVideoMode(platform::VideoMode::graphics320x200);
  // Odd rows start at 8192 with 80 bytes each, so row 3 is the second of them, and byte 1 holds
  // pixels 4 to 7. 0x1B is 00 01 10 11.
  pc.videoMemory()[8192 + 80 + 1] = 0x1B;  // pixel row 3, pixels 4 to 7: colours 0, 1, 2, 3
  platform::DisplayFrame frame;
  platform::renderDisplay(pc, frame);
  EXPECT_EQ(frame.width, 320);
  EXPECT_EQ(frame.at(4, 3), 0x000000u);
  EXPECT_EQ(frame.at(5, 3), 0x55FFFFu);
  EXPECT_EQ(frame.at(6, 3), 0xFF55FFu);
  EXPECT_EQ(frame.at(7, 3), 0xFFFFFFu);
  EXPECT_EQ(frame.at(7, 2), 0x000000u);

  pc.biosSetVideoMode(platform::VideoMode::text80x25);
  // The same frame is rendered again, so its width must change from 320 to 640.
  pc.dosWriteConsole("load error");
  platform::renderDisplay(pc, frame);
  EXPECT_EQ(frame.width, 640);
  int lit = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 640; ++x) lit += frame.at(x, y) != 0;
  EXPECT_GT(lit, 60);
  for (int y = 8; y < 200; ++y) EXPECT_EQ(frame.at(0, y), 0u);
}

}  // namespace
