/*
 * Checks the drawing layer on the interleaved 320 by 200 screen: packed blocks, fills, the image
 * store, single pixels, lines and the display mode. Functions that draw on the screen run against
 * a fresh TestMachine and are checked through its video memory, while the image variants work on a
 * plain 16384-byte array. Most checks pair the expected bytes with a count of changed bytes or a
 * look at the neighbours, so that stray writes show up too.
 */
#include "gfx/screen.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

#include "gfx/image_store.h"
#include "tests/support/test_machine.h"

namespace {

// Gives byte i the value i + 1, so a wrong source offset shows as a wrong value. The first 255
// bytes are nonzero, which lets the tests count changed bytes on a black screen; only the last one
// wraps to 0.
std::array<std::uint8_t, 256> countingBytes() {
  std::array<std::uint8_t, 256> bytes{};
  std::iota(bytes.begin(), bytes.end(), std::uint8_t(1));
  return bytes;
}

// The source holds the four even rows in its first 8 bytes and the four odd rows in the next 8.
// For run 1, row 42 takes src[2] and src[3], and row 43 takes src[10] and src[11].
TEST(Blocks, PackedBlockPutsEvenRowsFirstThenOddRows) {
  TestMachine m;
  const auto src = countingBytes();
  putBlock(src.data(), 40, 10, 8, 2);
  for (int run = 0; run < 4; ++run) {
    const int evenRow = 40 + 2 * run;
    EXPECT_EQ(m.video()[imageOffset(evenRow, 10)], src[2 * run]);
    EXPECT_EQ(m.video()[imageOffset(evenRow, 11)], src[2 * run + 1]);
    EXPECT_EQ(m.video()[imageOffset(evenRow + 1, 10)], src[8 + 2 * run]);
    EXPECT_EQ(m.video()[imageOffset(evenRow + 1, 11)], src[8 + 2 * run + 1]);
  }
  // Exactly 16 bytes are consumed: nothing else on screen changed.
  int changed = 0;
  for (int i = 0; i < rules::screenBytes; ++i) changed += m.video()[i] != 0;
  EXPECT_EQ(changed, 16);
}

TEST(Blocks, OddRowsActAsOneFewerAndZeroWidthMovesNothing) {
  struct Case {
    int rows, widthBytes, bytesMoved;
  };
  // The bytes moved are the rows rounded down to even, times the width: 5 rows of 3 count as 4 * 3
  // = 12, and a single row moves nothing.
  for (const Case c : {Case{5, 3, 12}, Case{1, 4, 0}, Case{6, 0, 0}, Case{2, 1, 2}}) {
    TestMachine m;
    const auto src = countingBytes();
    putBlock(src.data(), 20, 30, c.rows, c.widthBytes);
    int changed = 0;
    for (int i = 0; i < rules::screenBytes; ++i) changed += m.video()[i] != 0;
    EXPECT_EQ(changed, c.bytesMoved) << c.rows << " rows of " << c.widthBytes;
    if (c.rows == 5) {
      // Four rows: the odd part starts right after the two even runs.
      EXPECT_EQ(m.video()[imageOffset(21, 30)], src[6]);
      // This would have been the fifth row, the one dropped.
      EXPECT_EQ(m.video()[imageOffset(24, 30)], 0);
    }
  }
}

// From byte 5 only 75 of the 80 bytes fit in row 50. The other 5 go to the next addresses in the
// same bank, which are the start of row 52, not 51. Row 51 runs on into row 53 in the same way.
TEST(Blocks, WideStripRunsOnIntoTheNextRowPair) {
  TestMachine m;
  fillRect(0xAA, 50, 5, 2, 80);
  for (int row = 50; row <= 53; ++row)
    for (int x = 0; x < 80; ++x) {
      const bool inStrip = row < 52 ? x >= 5 : x < 5;
      EXPECT_EQ(m.video()[imageOffset(row, x)], inStrip ? 0xAA : 0x00) << row << "," << x;
    }
}

// The same 24 bytes go through each route and must come back in the same packed order, even rows
// first. That order is what lets a block read from one place be put down in another.
TEST(Blocks, EveryMemberOfTheFamilyMovesTheSameRectangle) {
  TestMachine m;
  std::array<std::uint8_t, 16384> image{};
  const auto src = countingBytes();

  putBlockToImage(image.data(), src.data(), 100, 20, 6, 4);
  EXPECT_EQ(blockOf(image.data(), 100, 20, 6, 4),
            std::vector<std::uint8_t>(src.begin(), src.begin() + 24));

  // A round trip: into the store, from there to the screen, and back with getBlock.
  copyToStore(src.data(), 30000, 24);
  putStoreBlock(30000, 100, 20, 6, 4);
  std::array<std::uint8_t, 24> back{};
  getBlock(back.data(), 100, 20, 6, 4);
  EXPECT_TRUE(std::equal(back.begin(), back.end(), src.begin()));

  fillImageRect(image.data(), 0x55, 100, 20, 6, 4);
  EXPECT_EQ(blockOf(image.data(), 100, 20, 6, 4), std::vector<std::uint8_t>(24, 0x55));
  // The nearest bytes above, below and to the right of the rectangle must be untouched.
  EXPECT_EQ(image[imageOffset(99, 20)], 0);
  EXPECT_EQ(image[imageOffset(106, 20)], 0);
  EXPECT_EQ(image[imageOffset(100, 24)], 0);

  // copyImageRectToScreen copies that rectangle of the image and nothing around it.
  image.fill(0xFF);
  copyImageRectToScreen(image.data(), 100, 20, 6, 4);
  int changed = 0;
  // The screen still holds the values 1 to 24 from the store block, none of them 0xFF, so this
  // counts just the bytes copied from the image.
  for (int i = 0; i < rules::screenBytes; ++i) changed += m.video()[i] == 0xFF;
  EXPECT_EQ(changed, 24);
  EXPECT_EQ(blockOf(m.video(), 100, 20, 6, 4), std::vector<std::uint8_t>(24, 0xFF));
}

// A colour fills all four pixels of a byte: 1 is 01 four times, or 0x55, and 2 gives 0xAA. Bytes
// 8100 and 16383 lie behind the 8000 displayed bytes of their banks.
TEST(Blocks, FillImageCoversTheUndisplayedGapsToo) {
  std::array<std::uint8_t, 16384> image{};
  fillImage(image.data(), 1);
  for (const std::uint8_t b : image) ASSERT_EQ(b, 0x55);
  fillImage(image.data(), 2);
  EXPECT_EQ(image[8100], 0xAA);
  EXPECT_EQ(image[16383], 0xAA);
}

TEST(Blocks, NothingIsWrittenOutsideTheImageWhateverTheArguments) {
  // A screen image with guard bytes on both sides.
  constexpr int guard = 4096;
  std::vector<std::uint8_t> buffer(guard + 16384 + guard, 0);
  std::uint8_t* image = buffer.data() + guard;
  const std::vector<std::uint8_t> src(200 * 200, 0x77);  // the largest block below
  struct Case {
    int y, xByte, rows, widthBytes;
  };
  // The blocks hang off the bottom, the top, the right and the left, or miss the screen
  // altogether. In the first, only rows 198 and 199 of its 20 are on the screen.
  for (const Case c : {Case{198, 0, 20, 80}, Case{-40, 0, 10, 80}, Case{0, 79, 200, 200},
                       Case{190, 60, 40, 80}, Case{-1000, -5, 200, 80}, Case{400, 0, 2, 80}}) {
    putBlockToImage(image, src.data(), c.y, c.xByte, c.rows, c.widthBytes);
    fillImageRect(image, 0x99, c.y, c.xByte, c.rows, c.widthBytes);
    drawLineInImage(image, 3, c.xByte * 4, c.widthBytes * 4, c.y, c.y + c.rows);
  }
  // The guards are checked once after all the cases, so a failure names the byte offset but not
  // the case that wrote there.
  for (int i = 0; i < guard; ++i) {
    ASSERT_EQ(buffer[i], 0) << i;
    ASSERT_EQ(buffer[guard + 16384 + i], 0) << i;
  }
  // The parts inside are still drawn: the last row pair of a block hanging off the bottom.
  EXPECT_EQ(image[imageOffset(198, 0)], 0x99);
}

TEST(Blocks, StoreCopiesAreCutOffAtTheEndOfTheStore) {
  TestMachine m;
  const auto src = countingBytes();
  copyToStore(src.data(), imageStoreBytes - 10, 200);  // only 10 bytes fit
  EXPECT_EQ(imageStore.bytes[imageStoreBytes - 1], src[9]);
  EXPECT_EQ(imageStore.bytes[imageStoreBytes - 10], src[0]);
  // A block read from the end of the store gets only the bytes that are there.
  putStoreBlock(imageStoreBytes - 10, 0, 0, 2, 20);
  EXPECT_EQ(m.video()[0], src[0]);
  EXPECT_EQ(m.video()[9], src[9]);
  EXPECT_EQ(m.video()[10], 0);
  EXPECT_EQ(m.video()[rules::bank1Offset], 0);
}

TEST(Pixels, PlotChangesOnlyItsTwoBitsAndReadsBack) {
  TestMachine m;
  plotPixel(2, 5, 3);
  // Row 3 is the second row of the odd bank and x 5 is in byte 1, so the offset is 8192 + 80 + 1 =
  // 8273. Being the second pixel from the left, it is shifted by 4: 2 << 4 = 0x20.
  EXPECT_EQ(m.video()[8273], 0x20);  // bits 5-4
  int changed = 0;
  for (int i = 0; i < rules::screenBytes; ++i) changed += m.video()[i] != 0;
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(readPixel(5, 3), 2);
  EXPECT_EQ(readPixel(4, 3), 0);

  m.video()[8273] = 0xFF;
  plotPixel(0, 5, 3);
  // Colour 0 has to clear the old bits, not just add to them: 0xFF without 0x30 is 0xCF.
  EXPECT_EQ(m.video()[8273], 0xCF);
  plotPixel(1, 319, 199);
  EXPECT_EQ(readPixel(319, 199), 1);
  EXPECT_EQ(m.video()[imageOffset(199, 79)], 0x01);
  // Off-screen points are cut off, and read as black.
  plotPixel(3, 0, 200);
  plotPixel(3, -1, -1);
  EXPECT_EQ(readPixel(0, 5000), 0);
}

TEST(Lines, BresenhamPlotsTheStepsOfBothAxes) {
  // Collects the lit pixels row by row from the top, so the result does not depend on the
  // direction of drawing. That is why the backward line below is compared with a list in the same
  // order.
  auto pixelsOf = [](int x0, int x1, int y0, int y1) {
    std::array<std::uint8_t, 16384> image{};
    drawLineInImage(image.data(), 3, x0, x1, y0, y1);
    std::vector<std::pair<int, int>> lit;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x)
        if ((image[imageOffset(y, x / 4)] >> (2 * (3 - x % 4)) & 3) == 3) lit.emplace_back(x, y);
    return lit;
  };
  using Pixels = std::vector<std::pair<int, int>>;
  // The ideal line rises a third of a row per pixel: 0.33 at x 1 stays on row 0, and 0.67 at x 2
  // goes to row 1.
  EXPECT_EQ(pixelsOf(0, 3, 0, 1), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(pixelsOf(0, 1, 0, 3), (Pixels{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
  // Drawn backwards the steps mirror: e = 0 takes the diagonal step.
  EXPECT_EQ(pixelsOf(3, 0, 1, 0), (Pixels{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  // A line whose ends coincide still draws its one pixel.
  EXPECT_EQ(pixelsOf(7, 7, 9, 9), (Pixels{{7, 9}}));

  std::array<std::uint8_t, 16384> image{};
  // A value already in the image, to show that drawing a line leaves other rows as they were.
  image[imageOffset(0, 0)] = 0x12;
  drawLineInImage(image.data(), 2, 0, 319, 1, 1);
  for (int x = 0; x < 80; ++x) EXPECT_EQ(image[imageOffset(1, x)], 0xAA);
  EXPECT_EQ(image[imageOffset(0, 0)], 0x12);
  EXPECT_EQ(image[imageOffset(2, 0)], 0);
}

TEST(Display, GraphicsModeSetsTheColourSelectAndTextModeComesBack) {
  TestMachine m;
  // Starting from text mode makes the check after setGraphicsMode prove a real change of mode.
  m.pc.biosSetVideoMode(platform::VideoMode::text80x25);
  setGraphicsMode(1, 16);
  EXPECT_EQ(m.pc.videoMode(), platform::VideoMode::graphics320x200);
  // The second argument, 16, is 0x10, and choosing 1 as the first adds 0x20. With 0 and 5 below,
  // only the 5 remains.
  EXPECT_EQ(m.pc.colorSelect(), 0x30);
  setColorSelect(0, 5);
  EXPECT_EQ(m.pc.colorSelect(), 0x05);
  setTextMode();
  EXPECT_EQ(m.pc.videoMode(), platform::VideoMode::text80x25);
}

}  // namespace
