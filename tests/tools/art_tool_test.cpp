// The art tool's own rules: the player's champion list is never replaced, and a source that is
// not well formed stops the build instead of drawing something else.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tools/art/font.h"
#include "tools/art/pixel_art.h"
#include "tools/art/write_data.h"

namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test programs running side by side apart, but two objects alive
// in one process would share, and delete, the same folder.
class TemporaryFolder {
 public:
  TemporaryFolder()
      : path_(fs::temp_directory_path() / ("scribblot-art-" + std::to_string(::getpid()))) {
    // Clears what a run that ended without its destructor may have left under the same process id.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TemporaryFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A file that cannot be opened reads as empty, so a missing file fails a comparison with expected
// content.
std::vector<std::uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PlayerState, AFreshListIsWrittenOnlyWhereThereIsNone) {
  TemporaryFolder folder;
  art::writePlayerState(folder.path());
  EXPECT_EQ(bytesOf(folder.path() / "chmlist"), art::emptyChampionList());

  // A player's list with one champion survives the next build unchanged.
  std::vector<std::uint8_t> players(256, 0);
  // The count and the letter make this list differ from a fresh one, so overwriting it would show.
  players[0] = 1;
  players[1] = 12;
  players[4] = 'A';
  art::writeFile(folder.path() / "chmlist", players);
  art::writePlayerState(folder.path());
  EXPECT_EQ(bytesOf(folder.path() / "chmlist"), players);
}

TEST(PixelArt, RowsBecomeColoursAndBadSourcesAreRefused) {
  // A dot and a space both give 0, c gives 1, m gives 2, and W and # both give 3.
  const auto b = art::parsePixelArt({".cmW", "# ..", "WWcc"});
  ASSERT_EQ(b.width, 4);
  ASSERT_EQ(b.height, 3);
  EXPECT_EQ(b.pixels, (std::vector<std::uint8_t>{0, 1, 2, 3, 3, 0, 0, 0, 3, 3, 1, 1}));
  EXPECT_THROW(art::parsePixelArt({"..x."}), std::runtime_error);
  EXPECT_THROW(art::parsePixelArt({"....", "..."}), std::runtime_error);
}

TEST(PixelArt, AFontWithAMissingOrMisshapenGlyphIsRefused) {
  TemporaryFolder folder;
  const auto font = folder.path() / "font.txt";
  // Each call replaces the file; only the last row of the last glyph takes lastRowLength.
  const auto write = [&](int glyphs, int lastRowLength) {
    std::ofstream out(font);
    for (int g = 0; g < glyphs; ++g) {
      char name[12];
      // Codes run in hex from 20, so 64 glyphs end at 5F.
      std::snprintf(name, sizeof name, "= %02X", 0x20 + g);
      out << name << "\n";
      for (int r = 0; r < 8; ++r)
        out << std::string(g == glyphs - 1 && r == 7 ? lastRowLength : 8, '.') << "\n";
    }
  };
  write(64, 8);
  EXPECT_NO_THROW(art::loadFont(font));
  // Leaves out the last glyph, 5F.
  write(63, 8);
  EXPECT_THROW(art::loadFont(font), std::runtime_error);
  write(64, 7);
  EXPECT_THROW(art::loadFont(font), std::runtime_error);
}

}  // namespace
