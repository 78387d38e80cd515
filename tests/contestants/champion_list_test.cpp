/*
 * Checks how the end-of-match update changes the champion list and the two contestants' slots in
 * it. A test fills the raw list image, sets the slots of contestants who are already champions,
 * plays a result through win() and reads the image back as plain values. The cases cover entry,
 * ties, a full list, moving up, removal, limits and damaged counts.
 */
#include "contestants/champion_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "contestants/champion_records.h"
#include "state/file_buffers.h"
#include "state/game_state.h"
#include "state/match_state.h"

namespace {

struct Champion {
  std::string name;
  int visits;
  int winnings;
};

class ChampionList : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset also zeroes the list image, so the capacity in byte 1 has to be set after it. The
    // slots need noChampion because a zero would mean the first record of the list.
    resetGameState();
    fileBuffers.championListBuffer[1] = 12;
    matchState.championSlot[0] = matchState.championSlot[1] = noChampion;
  }

  // Writes the count to byte 0 but leaves the capacity alone. Winnings go in low byte first: 2300
  // is stored as 0xFC, 0x08.
  static void fill(const std::vector<Champion>& list) {
    fileBuffers.championListBuffer[0] = std::uint8_t(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
      std::uint8_t* r = champion::record(int(i));
      std::strcpy(reinterpret_cast<char*>(r), list[i].name.c_str());
      r[champion::figureAt] = 1;
      r[champion::visitsAt] = std::uint8_t(list[i].visits);
      r[champion::winningsAt] = list[i].winnings & 0xFF;
      r[champion::winningsAt + 1] = std::uint8_t(list[i].winnings >> 8);
    }
  }

  // Takes the count straight from byte 0, without the limits that champion::count() applies.
  static std::vector<Champion> list() {
    std::vector<Champion> out;
    for (int i = 0; i < fileBuffers.championListBuffer[0]; ++i) {
      const std::uint8_t* r = champion::record(i);
      out.push_back(
          {reinterpret_cast<const char*>(r), r[champion::visitsAt], champion::winningsOf(r)});
    }
    return out;
  }

  // Team `winner` won with `total` dollars (bonus included).
  static void win(int winner, const char* name, int total, int computerWon = 0) {
    std::strcpy(matchState.playerNames[winner], name);
    matchState.figureChoice[winner] = 4;
    // The update is not handed the total, name or figure, so they must be in matchState before the
    // call.
    matchState.winnerTotal = std::int16_t(total);
    updateChampions({winner, 1 - winner, computerWon != 0});
  }
};

// The figure is left out of the comparison; the first test checks it separately.
bool operator==(const Champion& a, const Champion& b) {
  return a.name == b.name && a.visits == b.visits && a.winnings == b.winnings;
}
// Lets GoogleTest show a failed comparison as name/visits/winnings.
void PrintTo(const Champion& c, std::ostream* os) {
  *os << c.name << "/" << c.visits << "/" << c.winnings;
}

TEST_F(ChampionList, FirstWinnerEntersAnEmptyList) {
  win(0, "ANNA", 2300);
  EXPECT_EQ(list(), (std::vector<Champion>{{"ANNA", 1, 2300}}));
  EXPECT_EQ(matchState.championSlot[0], 0);
  EXPECT_EQ(champion::record(0)[champion::figureAt], 4);
}

// NEW ties with B and C at 2000, so it lands at index 3, behind both and ahead of D.
TEST_F(ChampionList, NewcomerGoesAfterEveryRecordWithTheSameMoney) {
  fill({{"A", 1, 3000}, {"B", 1, 2000}, {"C", 1, 2000}, {"D", 1, 1000}});
  win(1, "NEW", 2000);
  EXPECT_EQ(list()[3], (Champion{"NEW", 1, 2000}));
  EXPECT_EQ(matchState.championSlot[1], 3);
}

TEST_F(ChampionList, FullListTakesOnlyMoreMoneyThanTheLast) {
  std::vector<Champion> full;
  // The totals fall from 5000 to 3900, so C11 is last, and 3950 still ranks below C10 with 4000.
  for (int i = 0; i < 12; ++i) full.push_back({"C" + std::to_string(i), 1, 5000 - 100 * i});
  fill(full);
  win(0, "EQUAL", 3900);  // equal to the last: stays out
  EXPECT_EQ(list().size(), 12u);
  EXPECT_EQ(list()[11].name, "C11");
  EXPECT_EQ(matchState.championSlot[0], noChampion);
  win(0, "MORE", 3950);  // more than the last: pushes it out
  EXPECT_EQ(list().size(), 12u);
  EXPECT_EQ(list()[11], (Champion{"MORE", 1, 3950}));
  EXPECT_EQ(matchState.championSlot[0], 11);
}

// The winnings add up, 2000 + 1500 = 3500, which beats A's 3000; the visits go from 4 to 5.
TEST_F(ChampionList, ReturningChampionMovesUpWithTheNewTotal) {
  fill({{"A", 2, 3000}, {"B", 1, 2500}, {"C", 4, 2000}});
  matchState.championSlot[0] = 2;
  win(0, "C", 1500);
  EXPECT_EQ(list(), (std::vector<Champion>{{"C", 5, 3500}, {"A", 2, 3000}, {"B", 1, 2500}}));
  EXPECT_EQ(matchState.championSlot[0], 0);
}

// The winner's old index 2 goes stale once the loser's record 0 is taken out. With 1000 + 2500 =
// 3500 the winner then passes MID, and the slot must follow to 0.
TEST_F(ChampionList, LosingChampionLeavesAndTheWinnersSlotMovesUp) {
  fill({{"LOSER", 1, 4000}, {"MID", 1, 3000}, {"WINNER", 1, 1000}});
  matchState.championSlot[0] = 2;  // the winner
  matchState.championSlot[1] = 0;  // the loser
  win(0, "WINNER", 2500);
  EXPECT_EQ(list(), (std::vector<Champion>{{"WINNER", 2, 3500}, {"MID", 1, 3000}}));
  EXPECT_EQ(matchState.championSlot[0], 0);
  EXPECT_EQ(matchState.championSlot[1], noChampion);
}

TEST_F(ChampionList, ComputerWinRemovesTheHumanChampionAndEntersNobody) {
  fill({{"HUMAN", 3, 4000}, {"OTHER", 1, 3000}});
  matchState.championSlot[0] = 0;
  // Contestant 1 is the computer here, so contestant 0 is the loser whose record goes.
  win(1, "BOLTO", 1500, 1);
  EXPECT_EQ(list(), (std::vector<Champion>{{"OTHER", 1, 3000}}));
  EXPECT_EQ(matchState.championSlot[0], noChampion);
  EXPECT_EQ(matchState.championSlot[1], noChampion);
}

// 65000 + 4000 = 69000 would wrap in two bytes to 3464, so the sum stops at 65535; likewise 255
// visits must not wrap to 0.
TEST_F(ChampionList, VisitsAndWinningsStopAtTheirLimits) {
  fill({{"RICH", 255, 65000}});
  matchState.championSlot[0] = 0;
  win(0, "RICH", 4000);
  EXPECT_EQ(list(), (std::vector<Champion>{{"RICH", 255, 65535}}));
}

// The capacity is held to 12 whatever byte 1 says, and the count to the capacity: 200 reads as 12,
// and 9 with room for 4 reads as 4.
TEST_F(ChampionList, DamagedCountsStayInsideTheImage) {
  fileBuffers.championListBuffer[0] = 200;
  fileBuffers.championListBuffer[1] = 255;
  EXPECT_EQ(champion::capacity(), 12);
  EXPECT_EQ(champion::count(), 12);
  fileBuffers.championListBuffer[0] = 9;
  fileBuffers.championListBuffer[1] = 4;
  EXPECT_EQ(champion::count(), 4);
}

// The empty list alone does not let a winner in; the slot must also stay at noChampion.
TEST_F(ChampionList, AListOfCapacityZeroTakesNobody) {
  fileBuffers.championListBuffer[1] = 0;
  win(0, "ANNA", 2000);
  EXPECT_TRUE(list().empty());
  EXPECT_EQ(matchState.championSlot[0], noChampion);
}

}  // namespace
