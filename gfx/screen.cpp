/*
 * Draws blocks, pixels and lines in CGA memory, either the machine's video memory or an off-screen
 * image laid out the same way, and passes mode, palette and cursor settings to the machine. The
 * packed-block calls take each run's screen and block offsets from forEachBlockRun and cut it with
 * clipRun; adding the same skip to both sides keeps the surviving bytes in their places. Clipping
 * works on offsets in the whole image, not on columns, so a run past the right edge continues in
 * the next row pair.
 */
#include "gfx/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "gfx/block_runs.h"
#include "gfx/image_store.h"
#include "platform/machine.h"
#include "rules/cga_screen.h"

std::uint8_t* screenMemory() {
  return platform::machine().videoMemory();
}

void putBlock(const std::uint8_t* src, int y, int xByte, int rows, int widthBytes) {
  putBlockToImage(screenMemory(), src, y, xByte, rows, widthBytes);
}

// Bytes of dst whose screen position falls outside the video memory keep their old values, so a
// caller that needs a defined block there must fill dst first. dst is indexed as a full block of
// rows * widthBytes even when part is clipped.
void getBlock(std::uint8_t* dst, int y, int xByte, int rows, int widthBytes) {
  const std::uint8_t* screen = screenMemory();
  forEachBlockRun(y, xByte, rows, widthBytes,
                  [&](std::int64_t offset, std::int64_t packed, std::int64_t count) {
                    const ClippedRun run = clipRun(offset, count, rules::screenBytes);
                    if (run.count > 0)
                      std::memcpy(dst + packed + run.skip, screen + offset + run.skip,
                                  std::size_t(run.count));
                  });
}

void fillRect(std::uint8_t byteValue, int y, int xByte, int rows, int widthBytes) {
  fillImageRect(screenMemory(), byteValue, y, xByte, rows, widthBytes);
}

// With y 8, xByte 10, 8 rows and 2 bytes a row, the bank 0 runs go to offsets 330, 410, 490 and
// 570 from src bytes 0, 2, 4 and 6; the bank 1 runs start at src byte 8.
void putBlockToImage(std::uint8_t* image, const std::uint8_t* src, int y, int xByte, int rows,
                     int widthBytes) {
  forEachBlockRun(y, xByte, rows, widthBytes,
                  [&](std::int64_t offset, std::int64_t packed, std::int64_t count) {
                    const ClippedRun run = clipRun(offset, count, rules::screenBytes);
                    if (run.count > 0)
                      std::memcpy(image + offset + run.skip, src + packed + run.skip,
                                  std::size_t(run.count));
                  });
}

void fillImageRect(std::uint8_t* image, std::uint8_t byteValue, int y, int xByte, int rows,
                   int widthBytes) {
  forEachBlockRun(y, xByte, rows, widthBytes,
                  [&](std::int64_t offset, std::int64_t, std::int64_t count) {
                    const ClippedRun run = clipRun(offset, count, rules::screenBytes);
                    if (run.count > 0)
                      std::memset(image + offset + run.skip, byteValue, std::size_t(run.count));
                  });
}

void putStoreBlock(std::uint32_t storeOffset, int y, int xByte, int rows, int widthBytes) {
  std::uint8_t* screen = screenMemory();
  forEachBlockRun(y, xByte, rows, widthBytes,
                  [&](std::int64_t offset, std::int64_t packed, std::int64_t count) {
                    // Both sides are clipped: the source may run off the end of the store.
                    const std::int64_t source = std::int64_t(storeOffset) + packed;
                    const ClippedRun onScreen = clipRun(offset, count, rules::screenBytes);
                    const ClippedRun inStore = clipRun(source, count, imageStoreBytes);
                    // Only bytes valid on both sides are copied. For a run of 10 that starts 2
                    // bytes before the screen and has 6 bytes left in the store, first is 2 and
                    // last is 6, so 4 bytes move. A side wholly outside gives last 0, and nothing
                    // is copied.
                    const std::int64_t first = std::max(onScreen.skip, inStore.skip);
                    const std::int64_t last =
                        std::min(onScreen.skip + onScreen.count, inStore.skip + inStore.count);
                    if (last > first)
                      std::memcpy(screen + offset + first, imageStore.bytes + source + first,
                                  std::size_t(last - first));
                  });
}

// The image is read at the same offsets that are written on screen, so it must be a full screen
// image, not a packed block.
void copyImageRectToScreen(const std::uint8_t* image, int y, int xByte, int rows, int widthBytes) {
  if (widthBytes <= 0 || rows < 2) return;
  std::uint8_t* screen = screenMemory();
  const std::int64_t start = 40 * std::int64_t(y) + xByte;
  // Bank 0 row, then bank 1 row, pair by pair: the rectangle fills from the top down, which the
  // reveal transitions rely on.
  for (std::int64_t pair = 0; pair < rows / 2; ++pair) {
    for (const std::int64_t bank : {std::int64_t(0), std::int64_t(rules::bank1Offset)}) {
      const std::int64_t offset = start + bank + pair * 80;
      const ClippedRun run = clipRun(offset, widthBytes, rules::screenBytes);
      if (run.count > 0)
        std::memcpy(screen + offset + run.skip, image + offset + run.skip, std::size_t(run.count));
    }
    // Later pairs start higher still in both banks, so nothing more can be visible.
    if (start + pair * 80 >= rules::screenBytes) break;
  }
}

void fillImage(std::uint8_t* image, int colour) {
  // Multiplying by 0x55 repeats the two-bit colour in all four pixels of a byte: colour 2 gives
  // 0xAA.
  std::memset(image, 0x55 * (colour & 3), rules::screenBytes);
}

namespace {

struct PixelPlace {
  std::int64_t offset;  // outside 0 to 16,383 when the pixel is off the image
  int shift;
};

PixelPlace pixelPlace(int x, int y) {
  return {rules::cgaPixelOffset(x, y), rules::cgaPixelShift(x)};
}

void plotInImage(std::uint8_t* image, int colour, int x, int y) {
  const PixelPlace place = pixelPlace(x, y);
  if (place.offset < 0 || place.offset >= rules::screenBytes) return;
  std::uint8_t& byte = image[place.offset];
  // Clears this pixel's two bits before setting them, leaving the other three pixels of the byte
  // alone.
  byte = std::uint8_t((byte & ~(3 << place.shift)) | ((colour & 3) << place.shift));
}

}  // namespace

void plotPixel(int colour, int x, int y) {
  plotInImage(screenMemory(), colour, x, y);
}

int readPixel(int x, int y) {
  const PixelPlace place = pixelPlace(x, y);
  // Off the image reads as 0, the same as a black pixel.
  if (place.offset < 0 || place.offset >= rules::screenBytes) return 0;
  return (screenMemory()[place.offset] >> place.shift) & 3;
}

// Note the argument order: both x values, then both y values. Steps once per pixel along the
// longer axis and plots both ends, so equal ends give one pixel.
void drawLineInImage(std::uint8_t* image, int colour, int x0, int x1, int y0, int y1) {
  const int dx = std::abs(x1 - x0);
  const int dy = std::abs(y1 - y0);
  const int sx = x1 >= x0 ? 1 : -1;
  const int sy = y1 >= y0 ? 1 : -1;
  const bool alongX = dx >= dy;
  const int major = alongX ? dx : dy;
  const int minor = alongX ? dy : dx;
  const int straightX = alongX ? sx : 0;
  const int straightY = alongX ? 0 : sy;
  // The sign of e decides whether the next step is straight or diagonal, and a tie goes diagonal.
  // From (0,0) to (4,2) it plots (0,0), (1,1), (2,1), (3,2), (4,2); the reverse line passes
  // through (3,1) and (1,0) instead, so swapping the ends can change the pixels.
  int e = 2 * minor - major;
  int x = x0;
  int y = y0;
  for (int i = 0; i <= major; ++i) {
    plotInImage(image, colour, x, y);
    if (e < 0) {
      x += straightX;
      y += straightY;
      e += 2 * minor;
    } else {
      x += sx;
      y += sy;
      e += 2 * minor - 2 * major;
    }
  }
}

void copyToStore(const std::uint8_t* src, std::uint32_t storeOffset, int count) {
  // storeOffset is unsigned, so only the tail can be cut; a count of zero or less copies nothing.
  const ClippedRun run = clipRun(storeOffset, count, imageStoreBytes);
  if (run.count > 0)
    std::memcpy(imageStore.bytes + storeOffset + run.skip, src + run.skip, std::size_t(run.count));
}

void setGraphicsMode(int palette, int background) {
  platform::machine().biosSetVideoMode(platform::VideoMode::graphics320x200);
  // Comes after the mode call because a BIOS mode set loads its own colour select value.
  setColorSelect(palette, background);
}

void setColorSelect(int palette, int background) {
  // Port 0x3D9 is the CGA colour select register: bit 5 picks the palette and the low four bits
  // the background, so palette 1 on background 0 writes 0x20.
  platform::machine().outPort(0x3D9, std::uint8_t(background + 32 * palette));
}

void setTextMode() {
  platform::machine().biosSetVideoMode(platform::VideoMode::text80x25);
}

void setCursorPosition(int column, int row) {
  platform::machine().biosSetCursorRowColumn(std::uint8_t(row), std::uint8_t(column));
}
