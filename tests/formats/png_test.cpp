/*
 * Writes PNG files with the game's writers and reads them back with libpng itself, so the writers
 * are checked against an independent decoder. The fixture supplies a scratch folder and a test
 * picture; readBack() turns a file into plain RGBA pixels, which are compared with the palette
 * colours. Refused writes are tested by their return value alone.
 */
#include "formats/png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// What libpng reads back from a file, expanded to 8-bit RGBA.
struct Decoded {
  int width = 0, height = 0;
  std::vector<formats::Rgba> pixels;
  std::uintmax_t fileBytes = 0;
};

// On failure the result keeps its zero sizes, so the caller's size assertions fail before a pixel
// is indexed.
Decoded readBack(const fs::path& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Decoded out;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return out;
  // Set after the header is read, which fills in the file's own format; asking for RGBA makes
  // libpng expand palette files too.
  image.format = PNG_FORMAT_RGBA;
  std::vector<formats::Rgba> pixels(std::size_t(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return out;
  out.width = int(image.width);
  out.height = int(image.height);
  out.pixels = std::move(pixels);
  out.fileBytes = fs::file_size(path);
  return out;
}

class Png : public ::testing::Test {
 protected:
  // The process id in the folder name keeps test processes running at the same time apart.
  Png() : dir_(fs::temp_directory_path() / ("scribblot-png-" + std::to_string(::getpid()))) {
    fs::create_directories(dir_);
  }
  ~Png() override { fs::remove_all(dir_); }
  fs::path file(const char* name) const { return dir_ / name; }

  // A black ground with a row of every colour; a column past the last whole byte.
  static formats::Bitmap screen() {
    // 321 pixels at four to a byte leave one pixel over, in column 320.
    formats::Bitmap b(321, 200, 0);
    for (int x = 0; x < 321; ++x) b.set(x, 10, std::uint8_t(x % 4));
    b.set(320, 199, 2);
    return b;
  }

 private:
  fs::path dir_;
};

TEST_F(Png, EveryKindReadsBackAsWrittenAndCompressed) {
  const formats::Bitmap bitmap = screen();
  // Scales by 2 across and 3 down, so 321 x 200 becomes 642 x 600.
  ASSERT_TRUE(formats::writeBitmapPng(file("rgb.png"), bitmap, 2, 3));
  ASSERT_TRUE(formats::writeBitmapPngIndexed(file("indexed.png"), bitmap));
  std::vector<formats::Rgba> rgba(4 * 3, {10, 20, 30, 40});
  rgba[5] = {1, 2, 3, 255};
  ASSERT_TRUE(formats::writePng(file("rgba.png"), 4, 3, rgba));

  const Decoded rgb = readBack(file("rgb.png"));
  ASSERT_EQ(rgb.width, 642);
  ASSERT_EQ(rgb.height, 600);
  const Decoded indexed = readBack(file("indexed.png"));
  ASSERT_EQ(indexed.width, 321);
  ASSERT_EQ(indexed.height, 200);
  for (const auto& [x, y] : {std::pair{0, 0}, {1, 10}, {2, 10}, {3, 10}, {320, 10}, {320, 199}}) {
    const formats::Rgb want = formats::gamePalette[bitmap.at(x, y)];
    const formats::Rgba a = indexed.pixels[std::size_t(y) * 321 + x];
    EXPECT_EQ((std::array{a.r, a.g, a.b}), (std::array{want.r, want.g, want.b})) << x << "," << y;
    // Samples the last pixel of the 2 x 3 block that one source pixel becomes. For (320, 199) that
    // is (641, 599), the final pixel of the file, so a short last row or column would show.
    const formats::Rgba b = rgb.pixels[std::size_t(3 * y + 2) * 642 + 2 * x + 1];
    EXPECT_EQ((std::array{b.r, b.g, b.b}), (std::array{want.r, want.g, want.b})) << x << "," << y;
  }
  // Mostly black: far smaller than the pixels stored plain.
  EXPECT_LT(rgb.fileBytes, 642u * 600u * 3u / 20u);

  const Decoded small = readBack(file("rgba.png"));
  ASSERT_EQ(small.pixels.size(), 12u);
  // Index 5 is column 1 of row 1 in a picture 4 wide, so a mix-up of width and height would move
  // it.
  EXPECT_EQ(small.pixels[5].r, 1);
  EXPECT_EQ(small.pixels[5].a, 255);
  EXPECT_EQ(small.pixels[0].a, 40);
}

TEST_F(Png, AFileThatCannotBeWrittenOrTooFewPixelsIsRefused) {
  EXPECT_FALSE(formats::writePng(file("no-such-folder/x.png"), 1, 1, std::vector<formats::Rgb>(1)));
  // One pixel short of the 16 that 4 x 4 needs.
  EXPECT_FALSE(formats::writePng(file("short.png"), 4, 4, std::vector<formats::Rgb>(15)));
  EXPECT_FALSE(formats::writeBitmapPng(file("empty.png"), formats::Bitmap()));
}

}  // namespace
