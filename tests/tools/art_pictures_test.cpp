// The pictures as the game shows them: decoded by the game's own PCX decoder (and by another
// reader, netpbm's pcxtoppm) and laid into scenes by the game's own composition.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "formats/bitmap.h"
#include "formats/png.h"
#include "formats/puzzle_format.h"
#include "gfx/image_store.h"
#include "rules/pad_geometry.h"
#include "state/file_buffers.h"
#include "state/game_state.h"
#include "state/match_state.h"
#include "studio/studio_scene.h"
#include "tests/support/temp_path.h"
#include "tests/tools/art_data_files.h"

namespace {

using formats::Bitmap;

Bitmap decodeWithGame(const std::string& name, int readBytes) {
  auto file = readDataFile(name);
  file.resize(std::max<std::size_t>(file.size(), 128));
  std::vector<std::uint8_t> image(formats::screenImageBytes, 0);
  rules::decodePcx(file.data(), std::min(int(file.size()), readBytes), image.data());
  return formats::fromScreenImage(image.data());
}

bool havePcxToPpm() {
  return std::system("pcxtoppm -version >/dev/null 2>&1") == 0;
}

// pcxtoppm's reading of the file, as colour numbers of the game's palette (-1 for a colour
// outside it).
std::vector<int> decodeWithNetpbm(const std::string& name) {
  const auto ppm = uniqueTempPath(name + ".ppm");
  const std::string command =
      "pcxtoppm '" + dataFile(name).string() + "' > '" + ppm.string() + "' 2>/dev/null";
  if (std::system(command.c_str()) != 0) return {};
  std::ifstream in(ppm, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxValue = 0;
  in >> magic >> w >> h >> maxValue;
  in.get();
  std::vector<int> colours;
  if (magic != "P6" || w != 320 || h != 200 || maxValue != 255) return colours;
  for (int i = 0; i < w * h; ++i) {
    unsigned char rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    int found = -1;
    for (int c = 0; c < 4; ++c)
      if (formats::gamePalette[c].r == rgb[0] && formats::gamePalette[c].g == rgb[1] &&
          formats::gamePalette[c].b == rgb[2])
        found = c;
    colours.push_back(found);
  }
  std::filesystem::remove(ppm);
  return colours;
}

TEST(PcxPictures, OtherReadersSeeWhatTheGameSees) {
  if (!havePcxToPpm()) GTEST_SKIP() << "pcxtoppm is not installed (apt-get install netpbm)";
  for (const char* name : {"logo.pcx", "skpats"}) {
    SCOPED_TRACE(name);
    const Bitmap game = decodeWithGame(name, 6000);
    const std::vector<int> other = decodeWithNetpbm(name);
    ASSERT_EQ(other.size(), game.pixels.size()) << "pcxtoppm did not read a 320x200 picture";
    int differences = 0;
    for (std::size_t i = 0; i < other.size(); ++i) differences += other[i] != game.pixels[i];
    EXPECT_EQ(differences, 0);
  }
}

TEST(PcxPictures, TheSketchPadIsWhiteWhereverAPuzzleDrawsAndBlackUnderThePrompts) {
  const Bitmap pad = decodeWithGame("skpats", sketchPadFileBytes);
  int notWhite = 0, notBlack = 0;
  for (int y = 8; y <= 131; ++y)
    for (int x = 40; x <= 279; ++x) notWhite += pad.at(x, y) != 3;
  for (int y = 160; y < 200; ++y)
    for (int x = 0; x < 320; ++x) notBlack += pad.at(x, y) != 0;
  EXPECT_EQ(notWhite, 0);
  EXPECT_EQ(notBlack, 0);

  // The partial answers' cells are white text cells; the last ends at the pad's right edge,
  // where the white must go on to the rim, or a long answer would cut a notch into it.
  const int lastRow = rules::partialAnswerRow(formats::maxPartialAnswers - 1) + 7;
  const int lastX = 4 * rules::partialAnswerEndColumn - 1;
  int notWhiteUnderAnswers = 0, rimGaps = 0;
  for (int y = rules::partialAnswerRow(0); y <= lastRow; ++y) {
    for (int x = rules::drawingArea.right + 1; x <= lastX; ++x)
      notWhiteUnderAnswers += pad.at(x, y) != 3;
    rimGaps += pad.at(lastX + 1, y) != 0;
  }
  EXPECT_EQ(notWhiteUnderAnswers, 0);
  EXPECT_EQ(rimGaps, 0);
}

TEST(PcxPictures, TheTitleShowsSomethingInEveryColour) {
  const Bitmap logo = decodeWithGame("logo.pcx", logoReadBytes);
  int count[4] = {};
  for (auto p : logo.pixels) ++count[p];
  for (int c = 0; c < 4; ++c) EXPECT_GT(count[c], 320 * 4) << "colour " << c;
}

// The studio scenes composed by the game from the built files, with nobody in the image store.
class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    resetGameState();
    const auto load = [](const char* name, std::uint8_t* buffer, std::size_t size) {
      const auto bytes = readDataFile(name);
      ASSERT_EQ(bytes.size(), size) << name;
      std::memcpy(buffer, bytes.data(), size);
    };
    load("setpats", fileBuffers.stagingBuffer, stagingBytes);
    load("dview", fileBuffers.studioBackgroundBuffer, studioBackgroundBytes);
    load("couches", fileBuffers.couchBuffer, couchBytes);
  }
  void TearDown() override { resetGameState(); }

  static Bitmap store() { return formats::fromScreenImage(StoreScreen); }
};

struct Rect {
  int row, column, rows, widthBytes;
};

// Pixels of the scene that are not black inside the rectangle.
int litPixels(const Bitmap& s, const Rect& r) {
  int lit = 0;
  for (int y = r.row; y < r.row + r.rows; ++y)
    for (int x = r.column * 4; x < (r.column + r.widthBytes) * 4; ++x) lit += s.at(x, y) != 0;
  return lit;
}

// Where the people stand the set is black, so that their pictures (drawn on black) sit in it
// without a seam. The set is checked piece by piece, as the game lays the pieces.
TEST_F(Scenes, PeopleStandOnBlackInTheStudio) {
  struct Piece {
    int record, row, column, team;  // team -1: both
  };
  const Piece pieces[] = {{2, 102, 17, -1}, {3, 146, 25, -1}, {5, 18, 26, 0}, {6, 60, 59, 0},
                          {7, 64, 70, 0},   {8, 84, 2, -1},   {9, 26, 2, 1},  {10, 32, 62, 1},
                          {11, 74, 65, 1},  {12, 34, 33, 1}};
  const int offsets[] = {0, 644, 808, 2598, 2986, 3458, 4962, 5164, 5848, 6524, 7004, 7346, 8130};
  for (int team = 0; team < 2; ++team) {
    Bitmap set(320, 200);
    for (int i = 0; i < 15; ++i)
      set.paste(formats::unpackBlock(fileBuffers.stagingBuffer + 4, 8, 80), 0, 4 + 8 * i);
    for (int i = 0; i < 20; ++i)
      set.paste(formats::unpackBlock(fileBuffers.stagingBuffer + 648, 2, 80), 0, 118 + 2 * i);
    for (int x = 0; x < 320; ++x) set.set(x, 4, 2), set.set(x, 117, 0), set.set(x, 158, 3);
    for (const auto& p : pieces) {
      if (p.team != -1 && p.team != team) continue;
      const std::uint8_t* rec = fileBuffers.stagingBuffer + offsets[p.record];
      set.paste(formats::unpackBlock(rec + 4, rec[0], rec[1]), p.column * 4, p.row);
    }
    for (int place = 0; place < 3; ++place)
      EXPECT_EQ(litPixels(set, {68, 22 + 13 * place, 78, 10}), 0)
          << "team " << team << ", place " << place;
  }
}

TEST_F(Scenes, TheDrawingViewLeavesTheEaselBoardWhiteAndThePeopleOnBlack) {
  composeDrawingView(10);
  const Bitmap empty = store();
  int board = 0;
  for (int y = 36; y < 80; ++y)
    for (int x = 29 * 4; x < 50 * 4; ++x) board += empty.at(x, y) != 3;
  EXPECT_EQ(board, 0) << "pixels of the small drawing's place that are not white";
  EXPECT_EQ(litPixels(empty, {160, 0, 40, 80}), 0);
  // The figure at the easel: down to the feet of the partners who stand two rows higher; the
  // others' pictures reach two rows further, over the top of the riser they stand on.
  const Rect people[] = {
      {32, 20, 74, 9}, {100, 30, 50, 10}, {100, 42, 50, 10}, {86, 4, 68, 15}, {86, 62, 66, 15}};
  for (const auto& r : people)
    EXPECT_EQ(litPixels(empty, r), 0) << "at row " << r.row << ", column " << r.column;
}

TEST_F(Scenes, EachTeamsEmptySeatShowsOnItsSideAndMatchesTheViewAroundIt) {
  composeDrawingView(10);
  const Bitmap empty = store();
  for (int team = 0; team < 2; ++team) {
    matchState.currentTeam = std::uint16_t(team);
    composeDrawingView(0);
    const Bitmap view = store();
    const int couchLeft = team == 0 ? 32 : 236;
    int couch = 0, outside = 0;
    for (int y = 66; y < 136; ++y)
      for (int x = 0; x < 320; ++x) {
        const bool inCouch = x >= couchLeft && x < couchLeft + 56;
        const int seatedLeft = team == 0 ? 248 : 16;
        const bool inPeople =
            (x >= 80 && x < 208) || (y >= 86 && x >= seatedLeft && x < seatedLeft + 60);
        if (inPeople) continue;
        if (view.at(x, y) != empty.at(x, y)) (inCouch ? couch : outside) += 1;
      }
    EXPECT_GT(couch, 56 * 70 / 8) << "team " << team << ": the seat shows";
    EXPECT_EQ(outside, 0) << "team " << team;
  }
}

}  // namespace
