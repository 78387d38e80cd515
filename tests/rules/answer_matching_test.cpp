/*
 * Checks how a typed answer is stripped, how a try is compared with a key and where a long answer
 * is split. The three functions are tested apart, so matchesKey gets text that was not stripped
 * first.
 */
#include "rules/answer_matching.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// THE is tried before A, once each, and only with a space after it, so "A THE CAT" loses just its
// A.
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
    // stripTypedAnswer edits the text in place, so the literal is copied to a writable buffer.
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

  // Of 80 characters, 35 + 36 = 71 are kept and the rest is dropped.
  const std::string solid(80, 'C');
  const rules::AnswerLines cut = rules::splitAnswer(solid.c_str());
  EXPECT_TRUE(cut.twoLines);
  EXPECT_FALSE(cut.atSpace);
  EXPECT_EQ(cut.firstLength, 35);
  EXPECT_EQ(cut.secondStart, 35);
  EXPECT_EQ(cut.secondLength, 36);

  EXPECT_FALSE(rules::splitAnswer(std::string(35, 'D').c_str()).twoLines);
}

}  // namespace
