// The puzzle tool's limits, checked as the puzzle is drawn, and the pad showing exactly what
// the game will draw.
#include "tools/maker/puzzle_limits.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "formats/puzzle_format.h"
#include "puzzle_builder/picture_trace.h"
#include "puzzle_builder/puzzle_build.h"
#include "tests/maker/maker_test_support.h"

using namespace puzzlemaker;

namespace {

// A puzzle inside the limits, which the tests below measure or spoil. The order of calls matters:
// a speed puzzle has one picture, so the kind is set first, and picture 1 can be selected only
// once picture 0 has a stroke.
MakerPuzzle regularPuzzle() {
  PuzzleEditor editor;
  editor.setKind(PuzzleKind::regular);
  editor.texts().shown = "THE HOT DOG";
  editor.texts().category = 9;
  editor.texts().partials = {"HOT", "DOG"};
  maker_test::drawCircle(editor, 80, 90, 20);
  editor.selectPicture(1);
  maker_test::drawLine(editor, {140, 60}, {200, 100});
  return editor.puzzle();
}

TEST(PuzzleLimits, APuzzleInItsLimitsIsPlayableAndThePadShowsWhatTheGameDraws) {
  MakerPuzzle puzzle = regularPuzzle();
  // Worked out from the puzzle in memory; the build further down gives an independent result to
  // hold it against.
  LimitReport report = checkLimits(puzzle);
  EXPECT_TRUE(report.playable()) << report.problems.front();
  EXPECT_EQ(report.tickLimit, 2400);
  EXPECT_GT(report.ticks, 100);

  // The same puzzle through the puzzle tool's build: its pictures, followed by the game's
  // pace from either start point, put down the points the maker shows.
  puzzletool::SourceSet sources;
  puzzletool::DrawingDirs drawings;
  addSources(puzzle, "test", sources, drawings);
  auto built = puzzletool::buildPuzzleFiles(sources, drawings);
  ASSERT_TRUE(built.errors.empty());
  const auto& file = built.files.pictures;
  for (int p = 0; p < 2; ++p) {
    // The built file holds the pictures as packed records, found through their offsets; record p
    // is picture p of the single puzzle added.
    auto span = formats::recordSpan(file.data(), file.size(), formats::pictureOffsetBytes, p);
    std::vector<std::uint8_t> bytes(65536);
    // The buffer starts larger than needed and is cut to the length unpackPicture returns, so that
    // the trace below reads no leftover zeros.
    bytes.resize(
        formats::unpackPicture(&file[span->begin], span->size(), bytes.data(), bytes.size()));
    // The report has one list of points and one tick count for a picture, so both starts have to
    // agree with it.
    for (bool speedStart : {false, true}) {
      auto trace = puzzletool::tracePicture(bytes.data(), bytes.size(), speedStart);
      EXPECT_EQ(trace->plotted, report.pictures[p].plotted);
      EXPECT_EQ(trace->ticks, report.pictures[p].ticks);
    }
  }
  // Each corner of the strokes is a point the game plots.
  const auto& plotted = report.pictures[1].plotted;
  EXPECT_NE(std::find(plotted.begin(), plotted.end(), Pixel{140, 60}), plotted.end());
  EXPECT_NE(std::find(plotted.begin(), plotted.end(), Pixel{200, 100}), plotted.end());
}

// A case breaks the good puzzle in one way and expects the matching message as the first problem
// reported. A new limit that is reported earlier could therefore push another case's message out
// of first place.
TEST(PuzzleLimits, EachBrokenLimitIsNamed) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*spoil)(PuzzleEditor&);
    const char* message;
  };
  const Case cases[] = {
      {"too long to draw",
       [](PuzzleEditor& e) {
         // 30 lines, y from 10 to 126, each 158 pixels wide and inside the white area, so that the
         // time is what breaks.
         for (int y = 10; y < 130; y += 4) maker_test::drawLine(e, {42, y}, {200, y});
       },
       "ticks, more than 2400"},
      {"moved off the white area", [](PuzzleEditor& e) { e.movePicture(0, -70); },
       "outside the drawing area"},
      {"into the partial answers",
       [](PuzzleEditor& e) {
         maker_test::drawLine(e, {230, 10}, {275, 20});
       },
       "where the partial answers are shown"},
      {"an answer longer than two lines",
       [](PuzzleEditor& e) { e.texts().shown = std::string(40, 'A') + " " + std::string(20, 'B'); },
       "does not fit two lines"},
      {"a key the shown answer does not solve", [](PuzzleEditor& e) { e.texts().key = "CAT"; },
       "does not match its key"},
      {"a naming the key does not take", [](PuzzleEditor& e) { e.texts().accepts = {"SAUSAGE"}; },
       "the naming SAUSAGE: the key of the puzzle does not take this naming"},
      {"one partial answer", [](PuzzleEditor& e) { e.texts().partials = {"DOG"}; },
       "2 to 10 partial answers"},
      {"a lower-case letter", [](PuzzleEditor& e) { e.texts().shown = "Hot dog"; },
       "cannot be typed in the game"},
      {"a character the sources cannot keep", [](PuzzleEditor& e) { e.texts().shown = "HOT #1"; },
       "'#' cannot be kept"},
      {"a naming the sources would cut at its '#'",
       [](PuzzleEditor& e) { e.texts().accepts = {"HOT DOG #2"}; }, "'#' cannot be kept"},
      {"nothing drawn",
       [](PuzzleEditor& e) {
         // Clears picture 1, which the loop below has selected, and then picture 0; a stroke left
         // in either would mean something is drawn.
         e.clearPicture();
         e.selectPicture(0);
         e.clearPicture();
       },
       "nothing is drawn"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh editor for each case, so no damage carries over to the next.
    PuzzleEditor editor(regularPuzzle());
    // The spoilers work on picture 1, the line from (140, 60) to (200, 100). Moved up by 70, it
    // starts at y = -10, above the pad.
    editor.selectPicture(1);
    c.spoil(editor);
    LimitReport report = checkLimits(editor.puzzle());
    // Must stop the test here, since front() on an empty list of problems is undefined.
    ASSERT_FALSE(report.playable());
    EXPECT_NE(report.problems.front().find(c.message), std::string::npos)
        << report.problems.front();
  }
}

TEST(PuzzleLimits, ASpeedPictureHasItsOwnTimeAndRoom) {
  // A new editor starts as a speed puzzle with one picture, so no kind is set.
  PuzzleEditor editor;
  editor.texts().shown = "SUN";
  maker_test::drawCircle(editor, 150, 70, 25);
  LimitReport report = checkLimits(editor.puzzle());
  EXPECT_TRUE(report.playable());
  EXPECT_EQ(report.tickLimit, 480);
  EXPECT_EQ(report.byteLimit, 600u);
  // Adds four circles to the first in the same picture. The widest reaches from x = 102 to 198 and
  // y = 30 to 110, still on the pad, so it is the total time that passes 480.
  for (int r = 10; r <= 40; r += 10) maker_test::drawCircle(editor, 150, 70, r);
  report = checkLimits(editor.puzzle());
  ASSERT_FALSE(report.playable());
  EXPECT_NE(report.problems.front().find("more than 480"), std::string::npos)
      << report.problems.front();
}

}  // namespace
