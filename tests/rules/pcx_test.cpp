#include "rules/pcx.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules/cga_screen.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CgaScreen, RowsAlternateBetweenTheBanksAndPixelsFillBytesFromTheTop) {
  EXPECT_EQ(rules::cgaByteOffset(0, 0), 0);
  EXPECT_EQ(rules::cgaByteOffset(0, 1), 8192);
  EXPECT_EQ(rules::cgaByteOffset(5, 2), 85);
  EXPECT_EQ(rules::cgaPixelOffset(319, 199), 8192 + 99 * 80 + 79);
  EXPECT_EQ(rules::cgaPixelShift(0), 6);
  EXPECT_EQ(rules::cgaPixelShift(7), 0);
  EXPECT_LT(rules::cgaPixelOffset(0, -2), 0) << "a row above the image lands before it";
  EXPECT_GT(rules::cgaPixelOffset(0, 1 << 30), 1 << 30) << "no wrap back into the image";
}

TEST(Pcx, EncodedScreensDecodeToTheSameImage) {
  Bytes image(rules::screenBytes);
  for (int y = 0; y < rules::screenHeight; ++y)
    for (int xb = 0; xb < rules::screenRowBytes; ++xb) {
      // Long runs (longer than one code holds), bytes that need a run code to stand alone,
      // and lines that differ from their neighbours.
      std::uint8_t v = xb < 70 ? std::uint8_t(y) : std::uint8_t(0xC0 + xb % 3);
      image[rules::cgaByteOffset(xb, y)] = v;
    }
  const rules::PcxPalette palette{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}};
  const Bytes file = rules::encodePcx(image.data(), palette);
  ASSERT_GT(file.size(), std::size_t(rules::pcxHeaderBytes));
  EXPECT_EQ(file[0], 0x0A);
  EXPECT_EQ(file[3], 2) << "two bits a pixel";
  EXPECT_EQ(file[16], 1);
  EXPECT_EQ(file[27], 12);
  EXPECT_LT(file.size(), image.size()) << "runs are packed";

  Bytes decoded(rules::screenBytes, 0);  // the bytes past each bank's 100 rows stay as they are
  rules::decodePcx(file.data(), int(file.size()), decoded.data());
  EXPECT_EQ(decoded, image);
}

}  // namespace
