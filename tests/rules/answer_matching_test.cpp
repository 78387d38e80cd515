/*
 * Fixes the expected results of three functions: stripping a typed answer in place, matching a try
 * against a key, and breaking a shown answer into two lines. Each test feeds literal strings to
 * one function, mostly from a table of cases, and shares no state with the others.
 */
#include "rules/answer_matching.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The order counts: in "A THE CAT" THE no longer stands first when its turn comes, so it stays.
// One space goes with the word, hence " CAT", and a lone "A" is kept.
TEST(StripTypedAnswer, DropsLeadingSpacesThenOneTheThenOneA) {
  struct Case {
    const char* typed;
    const char* stripped;
  } const cases[] = {
      {"   CAT", "CAT"},
      {"THE CAT", "CAT"},
      {"  THE A CAT", "CAT"},
      {"A THE CAT", "THE CAT"},
      {"THE  CAT", " CAT"},
      {"THEATRE", "THEATRE"},
      {"A", "A"},
      {"   ", ""},
      {"", ""},
  };
  for (const auto& c : cases) {
    // The text is stripped in place, so each case needs a writable copy.
    char typed[rules::maxTypedLength + 1];
    std::snprintf(typed, sizeof typed, "%s", c.typed);
    rules::stripTypedAnswer(typed);
    EXPECT_STREQ(typed, c.stripped) << '"' << c.typed << '"';
  }
}

TEST(MatchesKey, TakesTheTryAndTheKeyAsGiven) {
  EXPECT_TRUE(rules::matchesKey("BIG RED BUS", "REDBUS"));
  EXPECT_FALSE(rules::matchesKey("BUS RED", "REDBUS"));
  EXPECT_FALSE(rules::matchesKey("ANYTHING", "   ")) << "a blank key solves nothing";
}

TEST(SplitAnswer, SaysWhetherALongAnswerBrokeAtASpace) {
  const std::string words = std::string(30, 'A') + " " + std::string(10, 'B');
  const rules::AnswerLines atSpace = rules::splitAnswer(words.c_str());
  EXPECT_TRUE(atSpace.twoLines);
  EXPECT_TRUE(atSpace.atSpace);
  EXPECT_EQ(atSpace.firstLength, 30);
  EXPECT_EQ(atSpace.secondStart, 31);
  EXPECT_EQ(atSpace.secondLength, 10);

  // The lines hold 35 and 36 characters, so the last 9 of these 80 are in neither.
  const std::string solid(80, 'C');
  const rules::AnswerLines cut = rules::splitAnswer(solid.c_str());
  EXPECT_TRUE(cut.twoLines);
  EXPECT_FALSE(cut.atSpace);
  EXPECT_EQ(cut.firstLength, 35);
  EXPECT_EQ(cut.secondStart, 35);
  EXPECT_EQ(cut.secondLength, 36);

  EXPECT_FALSE(rules::splitAnswer(std::string(35, 'D').c_str()).twoLines);
}

TEST(SplitAnswer, BreaksFromThirtySixCharactersAtASpaceWithinTheFirstThirtySix) {
  struct Case {
    std::string shown;
    rules::AnswerLines lines;
  };
  const auto spaceAt = [](int at, int length) {
    std::string s(std::size_t(length), 'E');
    s[std::size_t(at)] = ' ';
    return s;
  };
  // A break at a space skips it: with the space at 35 of 40, the second line starts at 36 and has
  // 4 characters.
  const Case cases[] = {
      {std::string(36, 'E'), {true, false, 35, 35, 1}},
      {spaceAt(35, 40), {true, true, 35, 36, 4}},   // the 36th character is a space
      {spaceAt(36, 40), {true, false, 35, 35, 5}},  // the 37th is not within the first 36
      {spaceAt(20, 35), {false, false, 35, 35, 0}},
      {std::string(35, 'E') + " " + std::string(40, 'F'), {true, true, 35, 36, 36}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const rules::AnswerLines got = rules::splitAnswer(c.shown.c_str());
    EXPECT_EQ(got.twoLines, c.lines.twoLines);
    EXPECT_EQ(got.atSpace, c.lines.atSpace);
    EXPECT_EQ(got.firstLength, c.lines.firstLength);
    EXPECT_EQ(got.secondStart, c.lines.secondStart);
    EXPECT_EQ(got.secondLength, c.lines.secondLength);
  }
}

}  // namespace
