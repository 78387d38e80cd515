/*
 * Pins the prize money at the seconds where it changes, and the decimal text that amounts are
 * turned into.
 */
#include "match/money.h"

#include <gtest/gtest.h>

#include <string>

#include "services/decimal_text.h"

namespace {

TEST(Money, RegularPuzzlePaysByTheTimeUsed) {
  struct Case {
    int clockSeconds, dollars;
  };
  for (const Case c :
       {Case{60, 500}, Case{45, 500}, Case{44, 400}, Case{40, 400}, Case{39, 300}, Case{35, 300},
        Case{34, 200}, Case{30, 200}, Case{29, 100}, Case{0, 100}, Case{20, 100}}) {
    EXPECT_EQ(regularRoundMoney(c.clockSeconds), c.dollars) << c.clockSeconds << " seconds left";
  }
}

TEST(Money, SpeedRoundPaysAPuzzleAndABonusForTimeLeft) {
  EXPECT_EQ(speedRoundMoney(3, 0), 300);
  EXPECT_EQ(speedRoundMoney(0, 0), 0);
  // Only full tens of seconds add to the bonus: 35 seconds give 300, 9 give nothing and 89 give
  // 800.
  EXPECT_EQ(speedRoundMoney(7, 35), 700 + 100 + 300);
  EXPECT_EQ(speedRoundMoney(7, 9), 800);
  EXPECT_EQ(speedRoundMoney(7, 89), 700 + 100 + 800);
}

TEST(Money, AmountsAreWrittenWithoutLeadingZeros) {
  struct Case {
    std::uint16_t value;
    const char* text;
  };
  for (const Case c : {Case{0, "0"}, Case{7, "7"}, Case{100, "100"}, Case{65535, "65535"}}) {
    // Filled with x so that a missing terminator shows: stale letters would follow the digits and
    // the comparison would fail.
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(toDecimal(buffer, c.value), int(std::string(c.text).size()));
    EXPECT_STREQ(buffer, c.text);
  }
}

}  // namespace
