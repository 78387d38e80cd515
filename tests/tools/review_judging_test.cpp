// The blind review: a tile order fixed by its seed, and guesses judged by the game's matcher
// into the results per category.
#include "tools/puzzles/review_judging.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "puzzle_builder/drawing_area.h"
#include "puzzle_builder/puzzle_build.h"
#include "tools/puzzles/puzzle_review.h"

using namespace puzzletool;
namespace fs = std::filesystem;

namespace {

const fs::path fixture = fs::path(SCRIBBLOT_SOURCE_DIR) / "tests" / "tools" / "fixture";

PuzzleFileImages fixtureFiles() {
  return buildPuzzleFiles(readPuzzleSources(fixture / "puzzles"),
                          {fixture / "icons", fixture / "strokes"})
      .files;
}

// The code under which puzzle `index` of a supply is shown in the sheets of `seed`.
std::string codeOf(const PuzzleFileImages& files, Supply supply, int index, std::uint32_t seed) {
  auto order = blindOrder(puzzleCount(files, supply), seed);
  int position = int(std::find(order.begin(), order.end(), index) - order.begin());
  return blindCode(supply, position);
}

TEST(BlindReview, TheTileOrderIsAShuffleFixedByItsSeed) {
  auto order = blindOrder(300, 7);
  auto sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 300; ++i) ASSERT_EQ(sorted[i], i);
  EXPECT_EQ(blindOrder(300, 7), order);
  EXPECT_NE(blindOrder(300, 8), order);
  EXPECT_GT(std::count_if(order.begin(), order.end(), [i = 0](int p) mutable { return p != i++; }),
            250);
  EXPECT_EQ(blindCode(Supply::speed, 0), "S001");
  EXPECT_EQ(blindCode(Supply::regular, 41), "R042");
}

TEST(BlindReview, ATileShowsTheDrawingButNoPartialAnswer) {
  const auto files = fixtureFiles();
  const ReviewAssets assets = loadReviewAssets(fixture);  // no pad or font files: stand-ins
  auto reviewed = renderPuzzle(files, Supply::regular, 0, assets);
  auto blind = renderBlindPuzzle(files, Supply::regular, 0, assets, "R001");
  ASSERT_TRUE(reviewed && blind);
  auto inkIn = [](const formats::Bitmap& screen, const rules::Box& box) {
    int ink = 0;
    for (int y = box.top; y <= box.bottom; ++y)
      for (int x = box.left; x <= box.right; ++x) ink += screen.at(x, y) == 0;
    return ink;
  };
  rules::Box column = *partialAnswerBox({"HOME", "SWEET"});
  column.right = std::min(column.right, rules::drawingArea.right);  // the pad's frame is no ink
  EXPECT_GT(inkIn(*reviewed, column), 0);
  EXPECT_EQ(inkIn(*blind, column), 0);
  // The drawing itself is the same.
  EXPECT_EQ(inkIn(*blind, rules::drawingArea),
            inkIn(*reviewed, rules::drawingArea) - inkIn(*reviewed, column));
}

TEST(BlindReview, GuessesAreJudgedByTheMatcherIntoTheTables) {
  const auto files = fixtureFiles();
  const std::uint32_t seed = 3;
  auto code = [&](Supply s, int i) { return codeOf(files, s, i, seed); };
  // Speed: 0 UMBRELLA, 1 THE SUN, 2 SMILEY FACE (key SMILE FACE), 3 FISH. Regular, category
  // 14: 0 HOME SWEET HOME, 1 THE SUN AND THE SEA (key SUN AND THE SEA, which SUN AND SEA
  // misses); 15: 2 A SCHOOL OF FISH ...
  std::string first = "# anna\n" + code(Supply::speed, 0) + ": umbrella\n" +
                      code(Supply::speed, 1) + ": SUN | STAR\n" + code(Supply::speed, 2) +
                      ": HAPPY FACE | SMILING FACE | SMILEY FACE | SMILE FACE\n" +
                      code(Supply::speed, 3) + ":\n" + code(Supply::regular, 0) +
                      ": HOME SWEET HOME\n" + code(Supply::regular, 1) + ": SUN AND SEA\n";
  std::string second = code(Supply::speed, 0) + ": PARASOL | UMBRELLA\n" + code(Supply::speed, 1) +
                       ": THE SUN\n" + code(Supply::speed, 2) + ": SMILE FACE\n" +
                       code(Supply::speed, 3) + ": GOLDFISH\n" + code(Supply::regular, 0) +
                       ": HOUSE\n" + code(Supply::regular, 1) + ": THE SUN AND THE SEA\n";
  const std::vector<ReviewerGuesses> reviewers = {readGuesses(first, "anna"),
                                                  readGuesses(second, "ben")};
  // A tile left blank is unseen, and no more than three guesses count.
  EXPECT_EQ(reviewers[0].byCode.count(code(Supply::speed, 3)), 0u);
  EXPECT_EQ(reviewers[0].byCode.at(code(Supply::speed, 2)).size(), 3u);

  auto verdicts = judgeReview(files, seed, reviewers);
  ASSERT_EQ(verdicts.size(), 7u);
  struct Expected {
    int reviewers, firstGuess, withinThree;
  };
  const Expected expected[] = {{2, 1, 2}, {2, 2, 2}, {2, 1, 2}, {1, 1, 1},
                               {2, 1, 1}, {2, 1, 1}, {0, 0, 0}};
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    SCOPED_TRACE(verdicts[i].shown);
    EXPECT_EQ(verdicts[i].reviewers, expected[i].reviewers);
    EXPECT_EQ(verdicts[i].firstGuess, expected[i].firstGuess);
    EXPECT_EQ(verdicts[i].withinThree, expected[i].withinThree);
  }

  std::string page = reviewReport(verdicts, seed, reviewers);
  // Speed: three seen by both, one solved first by both, two by one, all three within three.
  EXPECT_NE(page.find("| Speed | 4 | 3 | 1 (33 %) | 2 | 0 | 3 (100 %) |"), std::string::npos)
      << page;
  EXPECT_NE(page.find("| AROUND THE HOUSE | 2 | 2 | 0 (0 %) | 2 | 0 | 0 (0 %) |"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("ben: PARASOL / UMBRELLA (solved);"), std::string::npos) << page;
}

}  // namespace
