/*
 * Checks how an answer is prepared and judged, without keys or a screen: matching a try against a
 * key, splitting the shown answer into two centred lines, and filling turnState from the loaded
 * puzzles. The functions work on the shared globals matchState, turnState and loadedPuzzles, so
 * the tests write their input there before a call and read the results there or from the return
 * value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "puzzles/answer_entry.h"
#include "puzzles/guessing_turn.h"
#include "puzzles/puzzle_files.h"
#include "state/game_state.h"
#include "state/match_state.h"

namespace {

bool tries(const char* typed, const char* key) {
  // The try reaches matchesKey() through the shared state; just the key is passed as an argument.
  std::strcpy(matchState.typedAnswer, typed);
  return matchesKey(key) == 1;
}

TEST(MatchesKey, FindsTheKeysCharactersInOrder) {
  resetGameState();
  struct Case {
    const char* typed;
    const char* key;
    bool matches;
  } const cases[] = {
      {"ICECREAM", "ICE CREAM", true},
      {"ICE CREAM", "ICE CREAM", true},
      {"NICE CREAMY", "ICE CREAM", true},
      {"ICE", "ICE CREAM", false},
      {"CREAM ICE", "ICE CREAM", false},
      {"", "ICE CREAM", false},
      // Only the first 16 positions of a key count.
      {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOPQRST", true},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNOPQRST", false},
      // The character after a space at position 15 is still required.
      {"ABCDEFGHIJKLMNOX", "ABCDEFGHIJKLMNO XYZ", true},
      {"ABCDEFGHIJKLMNO", "ABCDEFGHIJKLMNO XYZ", false},
      // A key that ends in a space asks nothing more.
      {"HOT", "HOT ", true},
      // No key, or one of spaces only, is never matched: a damaged puzzle cannot be solved.
      {"ANYTHING", "", false},
      {"", "", false},
      {"  ", "  ", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tries(c.typed, c.key), c.matches) << c.typed << " / " << c.key;
}

void setShown(const char* text) {
  std::strcpy(turnState.shownAnswer, text);
}

TEST(SplitAnswerLines, CentresOneOrTwoLinesOnColumn36) {
  resetGameState();
  setShown("ABCDEFGHIJKLMNO");
  // A line of n characters starts at byte column 36 - n, since each character is two byte columns
  // wide: 15 characters start at 21, 30 at 6 and 9 at 27. A missing second line becomes a single
  // space at column 36.
  splitAnswerLines();
  EXPECT_STREQ(matchState.answerLine1, "ABCDEFGHIJKLMNO");
  EXPECT_EQ(matchState.answerLine1Column, 21);
  EXPECT_STREQ(matchState.answerLine2, " ");
  EXPECT_EQ(matchState.answerLine2Column, 36);

  const std::string forty = std::string(30, 'A') + " " + std::string(9, 'B');
  setShown(forty.c_str());
  splitAnswerLines();
  EXPECT_EQ(std::string(matchState.answerLine1), std::string(30, 'A'));
  EXPECT_EQ(matchState.answerLine1Column, 6);
  EXPECT_EQ(std::string(matchState.answerLine2), std::string(9, 'B'));
  EXPECT_EQ(matchState.answerLine2Column, 27);

  // The break is the last space at position 35 or before, not a later one.
  const std::string late = std::string(35, 'A') + " " + std::string(3, 'B') + " C";
  setShown(late.c_str());
  splitAnswerLines();
  EXPECT_EQ(std::string(matchState.answerLine1), std::string(35, 'A'));
  EXPECT_STREQ(matchState.answerLine2, "BBB C");
}

TEST(SplitAnswerLines, LongAnswersWithoutASpaceBreakAt35AndCutTheSecondLine) {
  resetGameState();
  const std::string noSpace(40, 'X');
  setShown(noSpace.c_str());
  splitAnswerLines();
  EXPECT_EQ(std::string(matchState.answerLine1), std::string(35, 'X'));
  EXPECT_EQ(matchState.answerLine1Column, 1);
  EXPECT_STREQ(matchState.answerLine2, "XXXXX");

  const std::string longSecond = std::string(10, 'A') + " " + std::string(60, 'B');
  setShown(longSecond.c_str());
  splitAnswerLines();
  EXPECT_EQ(std::string(matchState.answerLine1), std::string(10, 'A'));
  EXPECT_EQ(std::string(matchState.answerLine2), std::string(36, 'B'));
  EXPECT_EQ(matchState.answerLine2Column, 0);
}

TEST(PrepareAnswers, TakesTheLoadedTextsAndPlacesThePartialColumn) {
  const char* strings[] = {"THE HOT DOG", "HOT DOG", "HOT", "DOGGY"};
  // The order of the strings gives them their roles: the answer to show, the key, then the partial
  // answers, so four strings make 4 - 2 = 2 partials.
  for (int i = 0; i < 4; ++i) loadedPuzzles.roundStrings[i] = strings[i];
  loadedPuzzles.roundStringCount = 4;
  prepareRoundAnswers();
  EXPECT_STREQ(turnState.shownAnswer, "THE HOT DOG");
  EXPECT_STREQ(turnState.answerKey, "HOT DOG");
  ASSERT_EQ(turnState.partialCount, 2);
  EXPECT_STREQ(turnState.partialAnswers[1], "DOGGY");
  EXPECT_EQ(turnState.partialColumn, 61);  // "DOGGY" ends at byte column 70

  // An empty load must also clear the key and the partials of the puzzle before. As an empty key
  // is never matched, no try can then solve it.
  loadedPuzzles.roundStringCount = 0;  // nothing could be loaded
  prepareRoundAnswers();
  EXPECT_STREQ(turnState.answerKey, "");
  EXPECT_EQ(turnState.partialCount, 0);

  const char key[] = "MOON";
  // A speed puzzle is picked by currentPicture and has a shown answer and a key, but no partial
  // answers.
  loadedPuzzles.speedAnswers[3] = {"THE MOON", key};
  turnState.currentPicture = 3;
  prepareSpeedAnswer();
  EXPECT_STREQ(turnState.shownAnswer, "THE MOON");
  EXPECT_STREQ(turnState.answerKey, "MOON");
  EXPECT_EQ(turnState.partialCount, 0);
}

}  // namespace
