// The validator: every data file of the art has the size, headers and picture sizes the game
// reads it by.

#include <gtest/gtest.h>

#include <cstring>

#include "tests/tools/art_data_files.h"
#include "tools/art/data_files.h"

namespace {

using art::FileKind;

// The files this part of the tool writes; the people's files are checked when they are there.
bool drawnBySetTool(const std::string& name) {
  for (const char* n : {"smascii", "logo.pcx", "skpats", "setpats", "couches", "dview", "champban",
                        "sbox", "chmlist"})
    if (name == n) return true;
  return false;
}

int word(const std::vector<std::uint8_t>& b, int at) {
  return b[at] | b[at + 1] << 8;
}

// Walks the run-length data of a 320x200 two-bit PCX picture as the game's decoder does and
// returns the bytes it needs, or -1 if the data ends before the 200th line.
int encodedLength(const std::vector<std::uint8_t>& file) {
  std::size_t i = 128;
  long pixels = 0;
  while (pixels < 80L * 200) {
    if (i >= file.size()) return -1;
    const std::uint8_t b = file[i++];
    if (b >= 0xC0) {
      if (i >= file.size()) return -1;
      ++i;
      pixels += (b & 0x3F) == 0 ? 256 : b & 0x3F;
    } else {
      ++pixels;
    }
  }
  return int(i);
}

TEST(ArtFiles, EveryFileHasItsSizeHeadersAndPictureSizes) {
  for (const auto& layout : art::dataFileLayouts()) {
    SCOPED_TRACE(layout.name);
    if (!std::filesystem::exists(dataFile(layout.name))) {
      EXPECT_FALSE(drawnBySetTool(layout.name)) << "not built";
      continue;
    }
    const auto bytes = readDataFile(layout.name);
    if (layout.kind == FileKind::Pcx) {
      ASSERT_GT(bytes.size(), 128u);
      EXPECT_LE(int(bytes.size()), layout.bytes);
      EXPECT_EQ(bytes[0], 0x0A);  // a PCX file
      EXPECT_EQ(bytes[2], 1);     // run-length encoded
      EXPECT_EQ(bytes[3], 2);     // two bits a pixel
      EXPECT_EQ(word(bytes, 4), 0);
      EXPECT_EQ(word(bytes, 6), 0);
      EXPECT_EQ(word(bytes, 8), 319);
      EXPECT_EQ(word(bytes, 10), 199);
      EXPECT_EQ(bytes[65], 1);  // one plane
      EXPECT_EQ(word(bytes, 66), 80);
      // All 200 lines lie within the bytes the game reads, and nothing trails them.
      EXPECT_EQ(encodedLength(bytes), int(bytes.size()));
      continue;
    }
    EXPECT_EQ(int(bytes.size()), layout.bytes);
    int end = 0;
    for (const auto& r : layout.records) {
      SCOPED_TRACE(r.label);
      ASSERT_LE(r.offset + 4 + r.rows * r.widthBytes, int(bytes.size()));
      EXPECT_EQ(r.offset, end) << "records follow each other without gaps";
      EXPECT_EQ(bytes[r.offset], r.rows);
      EXPECT_EQ(bytes[r.offset + 1], r.widthBytes);
      EXPECT_EQ(bytes[r.offset + 2], 0);
      EXPECT_EQ(bytes[r.offset + 3], 0);
      end = r.offset + 4 + r.rows * r.widthBytes;
    }
    if (!layout.records.empty()) {
      EXPECT_EQ(end, layout.bytes);
    }
  }
}

TEST(ArtFiles, TheTableHoldsEveryRecordOfTheGame) {
  // The record counts and the files' ends as the game lays them out.
  const std::pair<const char*, int> counts[] = {{"setpats", 13}, {"couches", 2}, {"dview", 1},
                                                {"champban", 1}, {"sbox", 2},    {"openpats", 6},
                                                {"m1pats", 14},  {"w3pats", 14}, {"m4pats", 12}};
  for (const auto& [name, count] : counts) {
    const auto* layout = art::findLayout(name);
    ASSERT_NE(layout, nullptr) << name;
    EXPECT_EQ(int(layout->records.size()), count) << name;
  }
  EXPECT_EQ(art::findLayout("sbox")->records[1].offset, 388);
  EXPECT_EQ(art::findLayout("setpats")->records[12].offset, 8130);
  EXPECT_EQ(art::findLayout("m1pats")->records[13].offset, 5826);
}

TEST(ArtFiles, TheNewChampionListIsEmptyWithRoomForTwelve) {
  const auto list = readDataFile("chmlist");
  ASSERT_EQ(list.size(), 256u);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], 12);
  for (std::size_t i = 2; i < list.size(); ++i) ASSERT_EQ(list[i], 0) << "byte " << i;
}

TEST(ArtFiles, TheFontDrawsEveryCharacterAndACursorAtTheBottomOfItsCell) {
  const auto font = readDataFile("smascii");
  ASSERT_EQ(font.size(), 512u);
  const auto glyph = [&](char c) { return font.data() + (c - 0x20) * 8; };
  for (int code = 0x21; code <= 0x5F; ++code) {
    const std::uint8_t* g = glyph(char(code));
    int ink = 0;
    for (int r = 0; r < 8; ++r) ink |= g[r];
    EXPECT_NE(ink, 0) << "character " << code << " draws nothing";
  }
  for (int r = 0; r < 8; ++r) EXPECT_EQ(glyph(' ')[r], 0);
  // Letters and digits keep a clear bottom row, so lines 8 rows apart never touch.
  for (char c : std::string("ABCMWXZ0123456789")) EXPECT_EQ(glyph(c)[7], 0) << c;
  // The cursor: a solid bar across the bottom, nothing above it.
  const std::uint8_t* cursor = glyph('^');
  EXPECT_EQ(cursor[7], 0xFF);
  for (int r = 0; r < 5; ++r) EXPECT_EQ(cursor[r], 0);
  // No two characters look the same.
  for (int a = 0; a < 64; ++a)
    for (int b = a + 1; b < 64; ++b)
      EXPECT_NE(std::memcmp(font.data() + a * 8, font.data() + b * 8, 8), 0) << a << " " << b;
}

}  // namespace
