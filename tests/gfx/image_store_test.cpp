#include "gfx/image_store.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "gfx/screen.h"
#include "tests/support/test_machine.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A PCX file of the given encoded data after a 128-byte header.
Bytes pcxFile(const Bytes& data) {
  Bytes file(128 + data.size(), 0x0A);
  for (std::size_t i = 0; i < data.size(); ++i) file[128 + i] = data[i];
  return file;
}

// Run-length codes for count copies of value; a count of 256 is written as 0xC0.
void appendRun(Bytes& out, int count, std::uint8_t value) {
  while (count > 0) {
    const int n = count >= 256 ? 256 : std::min(count, 63);
    out.push_back(std::uint8_t(0xC0 | (n & 0x3F)));
    out.push_back(value);
    count -= n;
  }
}

// The picture line n as the decoder must lay it into the image.
std::uint8_t lineByte(int line, int x) {
  return std::uint8_t(line * 7 + x);
}

std::array<std::uint8_t, 16384> decoded(const Bytes& file, std::uint8_t background = 0x11) {
  std::array<std::uint8_t, 16384> image;
  image.fill(background);
  rules::decodePcx(file.data(), int(file.size()), image.data());
  return image;
}

TEST(Pcx, LinesAlternateBetweenTheBanksAndLiteralsAndRunsMix) {
  Bytes data;
  for (int line = 0; line < 200; ++line)
    for (int x = 0; x < 80; ++x) {
      const std::uint8_t v = lineByte(line, x);
      if (v >= 0xC0)
        appendRun(data, 1, v);  // bytes that look like run codes need a run
      else
        data.push_back(v);
    }
  const auto image = decoded(pcxFile(data));
  for (int line = 0; line < 200; ++line)
    for (int x = 0; x < 80; ++x)
      ASSERT_EQ(image[imageOffset(line, x)], lineByte(line, x)) << line << "," << x;
  EXPECT_EQ(image[8000], 0x11);  // the gaps between the banks are not written
  EXPECT_EQ(image[16383], 0x11);
}

TEST(Pcx, RunsAcrossLineEndsDecodeAsSplitRuns) {
  Bytes crossing, split;
  // Eight bands of 2,000 bytes of one value each, 25 lines a band.
  for (int band = 0; band < 8; ++band) {
    appendRun(crossing, 2000, std::uint8_t(band * 9));
    for (int line = 0; line < 25; ++line) appendRun(split, 80, std::uint8_t(band * 9));
  }
  EXPECT_LT(crossing.size(), split.size());
  const auto a = decoded(pcxFile(crossing));
  EXPECT_EQ(a, decoded(pcxFile(split)));
  EXPECT_EQ(a[imageOffset(24, 79)], 0);
  EXPECT_EQ(a[imageOffset(25, 0)], 9);
  EXPECT_EQ(a[imageOffset(199, 79)], 63);
}

TEST(Pcx, ARunPastTheLastLineIsCutOff) {
  Bytes data;
  appendRun(data, 199 * 80 + 40, 0x22);
  appendRun(data, 200, 0x33);  // 40 bytes end the picture, the rest is never stored
  data.push_back(0x44);
  const auto image = decoded(pcxFile(data));
  EXPECT_EQ(image[imageOffset(199, 39)], 0x22);
  EXPECT_EQ(image[imageOffset(199, 40)], 0x33);
  EXPECT_EQ(image[imageOffset(199, 79)], 0x33);
  for (int i = 8000; i < 8192; ++i) ASSERT_EQ(image[i], 0x11);
  for (int i = 16192; i < 16384; ++i) ASSERT_EQ(image[i], 0x11);
}

TEST(Pcx, ZeroDataAndShortSourcesGiveBlack) {
  // All zero bytes after the header: literal black.
  const auto zeros = decoded(pcxFile(Bytes(16000, 0)));
  EXPECT_EQ(zeros[imageOffset(0, 0)], 0);
  EXPECT_EQ(zeros[imageOffset(199, 79)], 0);

  // A source that ends early leaves the rest black, also when it ends inside a run code.
  for (const Bytes& data : {Bytes{0x05}, Bytes{0x05, 0xC3}}) {
    const auto image = decoded(pcxFile(data), 0x77);
    EXPECT_EQ(image[0], 0x05);
    EXPECT_EQ(image[imageOffset(0, 1)], 0);
    EXPECT_EQ(image[imageOffset(1, 0)], 0);
    EXPECT_EQ(image[imageOffset(199, 79)], 0);
    EXPECT_EQ(image[8000], 0x77);
  }
  const auto headerOnly = decoded(Bytes(50, 0xC5), 0x77);
  EXPECT_EQ(headerOnly[imageOffset(100, 40)], 0);
}

TEST(Pcx, CountZeroMeans256) {
  Bytes data{0xC0, 0x5A, 0x01};
  const auto image = decoded(pcxFile(data));
  EXPECT_EQ(image[imageOffset(3, 15)], 0x5A);  // byte 255 of the picture
  EXPECT_EQ(image[imageOffset(3, 16)], 0x01);
}

}  // namespace
