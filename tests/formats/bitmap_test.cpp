#include "formats/bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(PackedBlock, EvenRowsComeFirstLeftmostPixelInTopBits) {
  formats::Bitmap b(8, 4);
  b.set(0, 0, 3);  // row 0, first byte, top bits
  b.set(7, 1, 1);  // row 1, second byte, low bits
  b.set(4, 2, 2);
  const auto block = formats::packBlock(b);
  ASSERT_EQ(block.size(), 8u);
  EXPECT_EQ(block[0], 0xC0);  // row 0
  EXPECT_EQ(block[3], 0x80);  // row 2, second byte
  EXPECT_EQ(block[5], 0x01);  // row 1, second byte
  const auto back = formats::unpackBlock(block.data(), 4, 2);
  EXPECT_EQ(back.pixels, b.pixels);
}

TEST(ScreenImage, OddRowsLieInTheSecondBank) {
  formats::Bitmap s(320, 200);
  s.set(4, 1, 3);
  s.set(0, 199, 1);
  const auto image = formats::screenImage(s);
  EXPECT_EQ(image[8192 + 1], 0xC0);
  EXPECT_EQ(image[8192 + 99 * 80], 0x40);
  EXPECT_EQ(formats::fromScreenImage(image.data()).pixels, s.pixels);
}

}  // namespace
