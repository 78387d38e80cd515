// Packs: puzzles drawn with the mouse are saved in the puzzle source format, pass the puzzle
// tool's build and checks as the built-in puzzles do, and open again as they were drawn.
#include "tools/maker/puzzle_pack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/maker/maker_test_support.h"
#include "tools/maker/puzzle_limits.h"
#include "tools/puzzles/puzzle_build.h"
#include "tools/puzzles/puzzle_checks.h"

using namespace puzzlemaker;
namespace fs = std::filesystem;

namespace {

// Reads in binary so that line endings are compared as they were written. A file that cannot be
// opened gives an empty string, which the comparisons then show as a difference.
std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// One speed puzzle without a key and one regular puzzle with a key, an accepted naming, partial
// answers and two pictures, so that a saved pack goes through both file layouts.
Pack drawnPack() {
  Pack pack;
  PuzzleEditor sun;
  sun.texts().shown = "THE SUN";
  maker_test::drawCircle(sun, 150, 70, 18);
  // Eight short slanting strokes below the circle, starting at x 120, 128 and so on to 176, give
  // the picture many separate strokes to save and read back.
  for (int i = 0; i < 8; ++i) maker_test::drawLine(sun, {120 + 8 * i, 100}, {124 + 8 * i, 110});
  pack.puzzles.push_back(sun.puzzle());

  PuzzleEditor door;
  door.setKind(PuzzleKind::regular);
  door.texts().shown = "FRONT DOOR";
  door.texts().key = "FRONT DOOR";
  door.texts().accepts = {"FRONT DOORS"};
  door.texts().category = 14;
  door.texts().partials = {"FRONT", "DOOR"};
  maker_test::drawLine(door, {60, 40}, {60, 110});
  door.selectPicture(1);
  maker_test::drawLine(door, {120, 40}, {160, 40});
  // Starts where the line before it ended, yet stays a stroke of its own. The reopened pack is
  // compared stroke by stroke, so joining the two would show.
  maker_test::drawLine(door, {160, 40}, {160, 110});
  pack.puzzles.push_back(door.puzzle());
  return pack;
}

TEST(PuzzlePack, ADrawnPackPassesThePuzzleToolLikeTheBuiltInPuzzles) {
  maker_test::TempDir dir("save");
  SaveResult saved = savePack(drawnPack(), dir.path());
  ASSERT_TRUE(saved.error.empty()) << saved.error;
  EXPECT_TRUE(saved.drafts.empty());
  // The drawing is named after the answer in lower case with hyphens, followed by the picture's
  // number. With no key set, the line has no key column.
  EXPECT_EQ(readText(dir.path() / "speed.txt"), "THE SUN | own/the-sun-1 pad\n");
  // The category number 14 leads the file name. The key is the same as the shown answer here, and
  // no line is written for it.
  EXPECT_EQ(readText(dir.path() / "regular" / "14-around-the-house.txt"),
            "puzzle FRONT DOOR\naccept FRONT DOORS\npartial FRONT\npartial DOOR\n"
            "draw own/front-door-1 pad\ndraw own/front-door-2 pad\n");

  auto sources = puzzletool::readPuzzleSources(dir.path());
  ASSERT_TRUE(sources.errors.empty());
  auto built = puzzletool::buildPuzzleFiles(sources, puzzletool::packDrawingDirs(dir.path()));
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  // Warnings are allowed here; anything stronger fails the test with its description.
  for (const auto& p : puzzletool::checkPuzzleFiles(built.files, {false}))
    EXPECT_TRUE(p.warning) << puzzletool::describe(p);
  EXPECT_EQ(built.speedWhere.size(), 1u);
  EXPECT_EQ(built.regularWhere.size(), 1u);
}

TEST(PuzzlePack, APackOpensAsItWasDrawnAndKeepsItsDrafts) {
  maker_test::TempDir dir("open");
  Pack pack = drawnPack();
  PuzzleEditor unfinished;
  unfinished.texts().shown = "MOON";
  // CHEESE does not solve the shown MOON, which is a broken limit, so this puzzle has to be saved
  // among the drafts instead of with the playable ones.
  unfinished.texts().key = "CHEESE";
  maker_test::drawCircle(unfinished, 100, 60, 10);
  pack.puzzles.push_back(unfinished.puzzle());
  SaveResult saved = savePack(pack, dir.path());
  EXPECT_EQ(saved.drafts, std::vector<std::string>{"MOON"});
  EXPECT_EQ(readText(dir.path() / "drafts" / "speed.txt"), "MOON | CHEESE | own/moon-1 pad\n");

  OpenResult opened = openPack(dir.path());
  ASSERT_TRUE(opened.errors.empty()) << opened.errors.front();
  ASSERT_EQ(opened.pack.puzzles.size(), 3u);
  // The reopened pack lists the speed puzzle first, then the regular one, then the draft, so the
  // indexes match those of the pack that was saved.
  const MakerPuzzle& sun = opened.pack.puzzles[0];
  EXPECT_EQ(sun.shown, "THE SUN");
  // A missing key stays missing: it must not come back as a copy of the shown answer.
  EXPECT_FALSE(sun.key);
  EXPECT_EQ(sun.pictures[0].strokes, pack.puzzles[0].pictures[0].strokes);
  const MakerPuzzle& door = opened.pack.puzzles[1];
  EXPECT_EQ(door.category, 14);
  EXPECT_EQ(door.partials, pack.puzzles[1].partials);
  EXPECT_EQ(door.accepts, pack.puzzles[1].accepts);
  ASSERT_EQ(door.pictures.size(), 2u);
  EXPECT_EQ(door.pictures[1].strokes, pack.puzzles[1].pictures[1].strokes);
  EXPECT_EQ(opened.pack.puzzles[2].key, std::optional<std::string>("CHEESE"));

  // Saved again, nothing changes; a puzzle left out leaves the pack's files.
  std::string speed = readText(dir.path() / "speed.txt");
  // This was the only puzzle of category 14, so saving has to remove the category's old file. If
  // it stayed, the puzzle would return the next time the pack is opened.
  opened.pack.puzzles.erase(opened.pack.puzzles.begin() + 1);
  savePack(opened.pack, dir.path());
  EXPECT_EQ(readText(dir.path() / "speed.txt"), speed);
  EXPECT_FALSE(fs::exists(dir.path() / "regular" / "14-around-the-house.txt"));
}

TEST(PuzzlePack, ADrawingMadeInAnSvgEditorOpensLaidOutOnThePad) {
  maker_test::TempDir dir("svg");
  fs::create_directories(dir.path() / "strokes");
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before openPack reads it. The line lacks the "pad" that savePack writes after a drawing's
  // name, and this drawing is fitted to the pad.
  std::ofstream(dir.path() / "speed.txt") << "KITE | own/kite\n";
  std::ofstream(dir.path() / "strokes" / "kite.svg")
      << "<svg viewBox=\"0 0 24 24\"><path d=\"M12 2 L20 10 L12 22 L4 10 Z\"/></svg>\n";
  OpenResult opened = openPack(dir.path());
  ASSERT_TRUE(opened.errors.empty()) << opened.errors.front();
  ASSERT_EQ(opened.pack.puzzles.size(), 1u);
  const PadPicture& kite = opened.pack.puzzles[0].pictures[0];
  ASSERT_FALSE(kite.empty());
  PadBounds b = bounds(kite);
  // Centred on the pad and as tall as the free part allows (8 + 3 to 131 - 3).
  EXPECT_NEAR((b.left + b.right) / 2, 160, 2);
  EXPECT_GE(b.top, 11);
  EXPECT_LE(b.bottom, 128);
  // The shape is only 20 units high in its own 24-unit box, so a height above 100 shows it was
  // enlarged. The free rows, 11 to 128, allow at most 117.
  EXPECT_GT(b.bottom - b.top, 100);

  // A damaged drawing is named with its line.
  std::ofstream(dir.path() / "strokes" / "kite.svg") << "<svg><text>KITE</text></svg>\n";
  opened = openPack(dir.path());
  ASSERT_EQ(opened.errors.size(), 1u);
  // The error points to the line in speed.txt that uses the drawing, here its only line.
  EXPECT_NE(opened.errors[0].find("speed.txt:1"), std::string::npos) << opened.errors[0];
}

}  // namespace
