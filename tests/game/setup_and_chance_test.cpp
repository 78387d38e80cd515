// Whole games in the headless driver: returning champions at the set-up and in the list after the
// match, the computer's opponent, the other team's chance, and the questions after a match.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "tests/game/game_run.h"

namespace {

using game_test::GameFolder;
using Bytes = std::vector<std::uint8_t>;
using game_test::textAt;

struct ChampionEntry {
  const char* name;
  int figure;
  int visits;
  int winnings;
};

Bytes championList(const std::vector<ChampionEntry>& entries) {
  Bytes image(256, 0);
  image[0] = std::uint8_t(entries.size());
  image[1] = 12;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    std::uint8_t* r = image.data() + 4 + 14 * i;
    std::memcpy(r, entries[i].name, std::strlen(entries[i].name));
    r[9] = std::uint8_t(entries[i].figure);
    r[10] = std::uint8_t(entries[i].visits);
    r[11] = std::uint8_t(entries[i].winnings & 0xFF);
    r[12] = std::uint8_t(entries[i].winnings >> 8);
  }
  return image;
}

TEST(SetUpAndReplay, ReturningChampionsArePickedAndTheListFollowsTheResult) {
  GameFolder folder("champions");
  folder.write("chmlist",
               championList({{"ANNA", 3, 2, 3000}, {"BOB", 1, 1, 2000}, {"CY", 0, 1, 1000}}));
  const auto result = folder.play(game_test::scriptFile("returning_champions"));
  ASSERT_EQ(result.status, 0) << result.errors;
  // ANNA lost and leaves; CY adds $500 and the $1000 bonus to her $1000 and moves up.
  const Bytes expected = championList({{"CY", 0, 2, 2500}, {"BOB", 1, 1, 2000}});
  const Bytes list = folder.read("chmlist");
  ASSERT_EQ(list.size(), 256u);
  EXPECT_EQ(list[0], 2);
  for (int i = 0; i < 2; ++i) {
    const std::uint8_t* got = list.data() + 4 + 14 * i;
    const std::uint8_t* want = expected.data() + 4 + 14 * i;
    EXPECT_STREQ(reinterpret_cast<const char*>(got), reinterpret_cast<const char*>(want));
    EXPECT_EQ(0, std::memcmp(got + 9, want + 9, 4)) << "record " << i;
  }
}

// A human team that never answers lets the computer lead after six rounds: the computer wins
// without a speed round (the script presses no Enter for one, so it would stop the game), the
// human champion leaves the list and the computer does not enter it.
TEST(SetUpAndReplay, TheComputerLeadingAfterSixRoundsWinsAtOnceAndEntersNobody) {
  GameFolder folder("computer-wins");
  folder.write("chmlist", championList({{"ANNA", 3, 2, 3000}, {"BOB", 1, 1, 2000}}));
  const auto result = folder.play(game_test::scriptFile("computer_wins"));
  ASSERT_EQ(result.status, 0) << result.errors;
  // The bytes past the last record are not significant: compare the count and ANNA's record.
  const Bytes list = folder.read("chmlist");
  const Bytes expected = championList({{"ANNA", 3, 2, 3000}});
  ASSERT_EQ(list.size(), 256u);
  EXPECT_TRUE(std::equal(expected.begin(), expected.begin() + 4 + 14, list.begin()));
}

TEST(SetUpAndReplay, ASoleChampionTakenByPlayerOneIsNotOfferedToPlayerTwo) {
  GameFolder folder("sole-champion");
  folder.write("chmlist", championList({{"BOB", 1, 1, 2000}}));
  const auto result = folder.play(game_test::scriptFile("sole_champion"));
  EXPECT_EQ(result.status, 0) << result.errors;
}

// The computer takes a figure of the other sex and the name that goes with it.
TEST(SetUpAndReplay, TheComputerOpponentIsOfTheOtherSex) {
  const char* const names[6] = {"BOLTO", "KESTO", "WULMO", "ZINNA", "PELKA", "RUSLA"};
  for (const bool female : {true, false}) {
    SCOPED_TRACE(female ? "female player" : "male player");
    GameFolder folder("computer-opponent");
    const auto result = folder.play(game_test::setupAgainstComputer("EVA", female) +
                                    "until-text \"NEW PLAYER\"\n"
                                    "wait 100\n"
                                    "shot opponent\n");
    ASSERT_EQ(result.status, 0) << result.errors;
    const Bytes screen = folder.read("opponent.cga");
    const Bytes font = folder.read("smascii");
    const Bytes portraits = folder.read("openpats");
    ASSERT_EQ(screen.size(), 16384u);
    ASSERT_EQ(font.size(), 512u);
    ASSERT_EQ(portraits.size(), 4704u);
    int shown = -1;
    for (int r = 0; r < 6; ++r)
      if (textAt(screen, font, names[r], 176, 35, 0x30)) shown = r;
    ASSERT_NE(shown, -1) << "no computer name at row 176, column 35";
    EXPECT_EQ(shown >= 3, !female) << names[shown];
    // Its portrait stands at team 1's contestant place.
    EXPECT_TRUE(game_test::portraitAt(screen, portraits, shown, 48));
  }
}

// The other team answers from memory; the drawing comes back for its last 15 seconds, and its
// correct answer wins it $100.
TEST(OtherTeamsChance, TheSketchReturnsAtFifteenSecondsAndACorrectAnswerWins100) {
  GameFolder folder("chance");
  const auto result = folder.play(game_test::scriptFile("other_teams_chance"));
  ASSERT_EQ(result.status, 0) << result.errors;
  const Bytes drawing = folder.read("drawing.cga");
  const Bytes studio = folder.read("studio.cga");
  const Bytes sketch = folder.read("sketch.cga");
  const Bytes scores = folder.read("scores.cga");
  const Bytes font = folder.read("smascii");
  for (const Bytes* b : {&drawing, &studio, &sketch, &scores}) ASSERT_EQ(b->size(), 16384u);
  // The sketch pad: 132 rows of 62 bytes from row 4, byte column 9.
  auto samePad = [](const Bytes& a, const Bytes& b) {
    for (int y = 4; y < 136; ++y)
      if (std::memcmp(&a[game_test::screenOffset(y, 9)], &b[game_test::screenOffset(y, 9)], 62) !=
          0)
        return false;
    return true;
  };
  EXPECT_FALSE(samePad(drawing, studio));
  EXPECT_TRUE(samePad(drawing, sketch));
  // The $100 stands in team 1's box, team 0's still shows 0.
  EXPECT_TRUE(textAt(scores, font, "100", 176, 71, 0x32));
  EXPECT_TRUE(textAt(scores, font, "0", 176, 5, 0x32));
}

}  // namespace
