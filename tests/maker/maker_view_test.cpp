// The maker's screen: its messages are shown whole, inside the window.
#include "tools/maker/maker_view.h"

#include <gtest/gtest.h>

#include "tests/maker/maker_test_support.h"

using namespace puzzlemaker;

namespace {

// The rows are counted in characters, and text comes out in capitals. With 14 columns "ANSWER |"
// takes 8, and " DRAWING" would make 16, so DRAWING starts a new row. A word longer than a row is
// cut at the width, and a character such as '~' or '{' becomes '?'.
TEST(MakerView, AMessageWrapsAtSpacesAndShowsEveryCharacter) {
  struct Case {
    std::string text;
    int columns;
    std::vector<std::string> rows;
  };
  for (const Case& c : std::vector<Case>{
           {"", 10, {}},
           {"SAVED 2 PUZZLES", 59, {"SAVED 2 PUZZLES"}},
           {"speed.txt:4: expected ANSWER | drawing",
            14,
            {"SPEED.TXT:4:", "EXPECTED", "ANSWER |", "DRAWING"}},
           {"a /very/long/folder/name", 8, {"A", "/VERY/LO", "NG/FOLDE", "R/NAME"}},
           {"tilde~ and {braces}", 59, {"TILDE? AND ?BRACES?"}},
       }) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(messageRows(c.text, c.columns), c.rows);
  }
}

TEST(MakerView, ALongMessageTakesTheRowsItNeeds) {
  maker_test::TempDir dir("view");
  MakerSession session(dir.path() / "pack");
  const auto assets = puzzletool::loadReviewAssets(SCRIBBLOT_DATA_DIR);
  // Counts the pixels of value 3 across the 8 pixel lines of one text row, so zero means the row
  // shows no such text.
  const auto whiteIn = [](const formats::Bitmap& screen, int row) {
    int count = 0;
    for (int y = textRowY(row); y < textRowY(row) + 8; ++y)
      for (int x = 0; x < makerWidth; ++x) count += screen.at(x, y) == 3;
    return count;
  };
  // One word without spaces can go on to a second row only by being cut.
  session.note(std::string(100, 'X'));
  const formats::Bitmap screen = renderMaker(session, assets);
  EXPECT_GT(whiteIn(screen, 10), 0);
  EXPECT_GT(whiteIn(screen, 11), 0);  // the 41 characters that do not fit the first row
}

}  // namespace
