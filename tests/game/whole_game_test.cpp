// Whole matches in the headless driver, checked on the screen, in the files and by exit status.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "tests/game/game_run.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameFolder;

// One player beats the computer: with its own puzzles the computer can win at most $900 and
// never gets to steal, so the human team always plays the speed round and wins. Ends at the
// question whether the same contestants play again.
std::string humanWinsAgainstTheComputer() {
  // Scripts are plain text run as one, so a caller can put key presses before this one or append
  // another script that carries on from the question it ends at.
  return game_test::scriptFile("against_the_computer");
}

// One record of the champion list, without its figure byte, which no check here needs.
struct Champion {
  std::string name;
  int visits = 0;
  int winnings = 0;
};

// Decodes the saved list: byte 0 is the number of records, and records of 14 bytes start at byte
// 4. A file of another size is reported as a failure and gives an empty list, so the caller's
// check on the number of champions fails too instead of reading past the end.
std::vector<Champion> championsIn(const GameFolder& folder) {
  const auto image = folder.read("chmlist");
  EXPECT_EQ(image.size(), 256u);
  std::vector<Champion> out;
  if (image.size() != 256) return out;
  // The bound of 12 holds even if the count byte is wrong: the last record then ends at 4 + 14 *
  // 12 = 172, well inside the 256 bytes.
  for (int i = 0; i < image[0] && i < 12; ++i) {
    const std::uint8_t* r = image.data() + 4 + 14 * i;
    // The name field is 9 bytes wide. strnlen stops there, so a name without a terminating zero
    // does not run on into the figure byte. The winnings are stored low byte first: 0xB8, 0x0B
    // reads as 0x0BB8 = 3000.
    out.push_back({std::string(reinterpret_cast<const char*>(r),
                               strnlen(reinterpret_cast<const char*>(r), 9)),
                   r[10], r[11] | r[12] << 8});
  }
  return out;
}

TEST(WholeGame, OnePlayerBeatsTheComputerAndEntersTheChampionList) {
  GameFolder folder("computer");
  const auto result = folder.play(humanWinsAgainstTheComputer());
  ASSERT_EQ(result.status, 0) << result.errors;
  const auto list = championsIn(folder);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "ANNA");
  EXPECT_EQ(list[0].visits, 1);
  // Three puzzles at $500, all seven speed puzzles (at least $800), the $1000 bonus.
  EXPECT_GE(list[0].winnings, 1500 + 800 + 1000);
  // Together the two bounds allow $3,300 to $4,200. It is a range because the speed puzzles' part
  // may lie anywhere between $800 and $1,700.
  EXPECT_LE(list[0].winnings, 1500 + 1700 + 1000);
}

// The three starting states must end alike, but only the missing file brings up a notice. The
// other two runs send no extra Enter, so the script starts straight at the set-up.
TEST(WholeGame, AMissingOrEmptyChampionListBecomesAListOfTwelveForTheWinner) {
  struct Case {
    const char* name;
    bool missing;
    std::vector<std::uint8_t> list;  // when not missing
  };
  const Case cases[] = {
      {"missing", true, {}},
      {"empty file", false, {}},
      {"capacity 0", false, std::vector<std::uint8_t>(256, 0)},
  };
  for (const Case& c : cases) {
    GameFolder folder("no-list");
    if (c.missing)
      folder.remove("chmlist");
    else
      folder.write("chmlist", c.list);
    // A missing list is named at start-up and a key awaited.
    const auto result = folder.play(std::string(c.missing ? "wait 120\nkey enter\n" : "") +
                                    humanWinsAgainstTheComputer());
    ASSERT_EQ(result.status, 0) << c.name << ": " << result.errors;
    const auto list = championsIn(folder);
    ASSERT_EQ(list.size(), 1u) << c.name;
    EXPECT_EQ(list[0].name, "ANNA") << c.name;
    // championsIn does not look at byte 1, the capacity, so it is checked here. In the last case
    // it starts as 0 and must have become 12.
    EXPECT_EQ(folder.read("chmlist")[1], 12) << c.name;
  }
}

TEST(WholeGame, AChampionListTheGameCannotHaveWrittenIsSetAsideAndANewOneBegun) {
  // Builds a list with one filled record, valid when called with (1, 12). The 0x10 is the high
  // byte of the winnings: 0x10 << 8 = 4096. The name is the same as the later winner's, so only
  // the money can tell an old record from a new one.
  auto list = [](std::uint8_t count, std::uint8_t capacity) {
    std::vector<std::uint8_t> image(256, 0);
    image[0] = count;
    image[1] = capacity;
    std::memcpy(&image[4], "ANNA", 4);
    image[4 + 11] = 0x10;  // $4,096
    return image;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> list;
  };
  // The last three entries start out valid and are each spoilt in one field below by their index,
  // so the order of this table matters.
  std::vector<Case> cases = {
      {"ten random bytes", {0x8F, 0x3C, 0xE1, 0x07, 0x55, 0xD2, 0x19, 0xA4, 0x6B, 0xF0}},
      {"capacity above 12", list(1, 13)},
      {"more records than the capacity", list(3, 2)},
      {"a name without its end", list(1, 12)},
      {"a figure past the sixth", list(1, 12)},
      {"a name of characters no one types", list(1, 12)},
  };
  // Fills the whole 9-byte name field, leaving no room for the terminating zero.
  std::memset(&cases[3].list[4], 'A', 9);
  // Figures count from 0, so 6 is the first value past the six that exist.
  cases[4].list[4 + 9] = 6;
  // Replaces the second letter of the name with 0x7F, the DEL control character.
  cases[5].list[5] = 0x7F;
  for (const Case& c : cases) {
    GameFolder folder("damaged-list");
    folder.write("chmlist", c.list);
    const auto result = folder.play("wait 120\nkey enter\n" + humanWinsAgainstTheComputer());
    ASSERT_EQ(result.status, 0) << c.name << ": " << result.errors;
    EXPECT_NE(result.errors.find("the champion list chmlist is damaged:\nit is kept as "
                                 "chmlist.bad\n"),
              std::string::npos)
        << c.name << ": " << result.errors;
    // The set-aside copy must be the same byte for byte, including the ten-byte file that is far
    // too short to be a list.
    EXPECT_EQ(folder.read("chmlist.bad"), c.list) << c.name;
    const auto champions = championsIn(folder);
    ASSERT_EQ(champions.size(), 1u) << c.name;
    EXPECT_EQ(champions[0].name, "ANNA") << c.name;
    // Had the old record been taken over, its $4,096 would still be in the sum. The name alone
    // would not show it, as both are ANNA.
    EXPECT_LT(champions[0].winnings, 4096) << c.name << ": the damaged list's money was kept";
    // The run kept as a replay plays back the same, the list set aside again.
    const fs::path replay = fs::directory_iterator(folder.path() / "replays")->path();
    // The test does not put the damaged list into this second folder, so the playback has to
    // manage without the first folder's files.
    GameFolder watcher("damaged-list-watcher");
    const auto watched = watcher.run("--replay '" + replay.string() + "'");
    EXPECT_EQ(watched.status, 0) << c.name << ": " << watched.errors;
  }
  // A list of the game's own is read as it is, and its champion offered.
  GameFolder folder("own-list");
  // The counterpart to the cases above: the same base list with nothing spoilt must pass, which
  // shows that the single changed field was what got the others rejected.
  folder.write("chmlist", list(1, 12));
  const auto result =
      folder.play("until-text AGAINST THE COMPUTER?\nkey enter\nuntil-text \"RETURNING CHAMP?\"\n");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(result.errors.find("damaged"), std::string::npos) << result.errors;
  // The run stops at the champion question, before a match, so the file must still hold exactly
  // what was written.
  EXPECT_EQ(folder.read("chmlist"), list(1, 12));
}

// Both players are people here, yet the list ends with one record: the loser is not entered.
TEST(WholeGame, TwoPlayersEachPlayASpeedRound) {
  GameFolder folder("two-players");
  const std::string s = game_test::scriptFile("two_players");
  const auto result = folder.play(s);
  ASSERT_EQ(result.status, 0) << result.errors;
  const auto list = championsIn(folder);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].name, "ANNA");
}

TEST(WholeGame, ATieEntersNobodyAndQuittingEndsWithStatusZero) {
  GameFolder folder("tie");
  // Taken before the run and compared as raw bytes afterwards, so a change outside the records
  // would show as well.
  const auto before = folder.read("chmlist");
  const std::string s = game_test::scriptFile("tie");
  const auto result = folder.play(s);
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(folder.read("chmlist"), before);
}

// The second script goes on from the question the first one ends at, within the same run of the
// program. A score carried over from the first match would be far above the $500 looked for.
TEST(WholeGame, SameContestantsPlayAgainFromZero) {
  GameFolder folder("replay");
  const auto result =
      folder.play(humanWinsAgainstTheComputer() + game_test::scriptFile("same_contestants_again"));
  ASSERT_EQ(result.status, 0) << result.errors;
  // The left score box shows the new match's $500, drawn white on magenta at row 176.
  const auto screen = folder.read("replay.cga");
  const auto font = folder.read("smascii");
  // The sizes are asserted before the lookups, which take the screen and the font as plain byte
  // vectors.
  ASSERT_EQ(screen.size(), 16384u);
  ASSERT_EQ(font.size(), 512u);
  EXPECT_TRUE(game_test::textAt(screen, font, "500", 176, 3, 0x32));
}

TEST(WholeGame, NewContestantsMeetTheSixPortraitsAgain) {
  GameFolder folder("new-contestants");
  const auto result =
      folder.play(humanWinsAgainstTheComputer() + game_test::scriptFile("new_contestants_again"));
  ASSERT_EQ(result.status, 0) << result.errors;
  const auto screen = folder.read("portrait.cga");
  const auto portraits = folder.read("openpats");
  ASSERT_EQ(screen.size(), 16384u);
  ASSERT_EQ(portraits.size(), 4704u);
  // Record 1 of the portraits at team 0's contestant place.
  EXPECT_TRUE(game_test::portraitAt(screen, portraits, 1, 22));
}

// The program runs twice on one folder, so the champion can reach the second run only through the
// saved file. Quitting after the pick must leave the record in the list.
TEST(WholeGame, AReturningChampionIsPickedFromTheList) {
  GameFolder folder("champion");
  ASSERT_EQ(folder.play(humanWinsAgainstTheComputer()).status, 0);
  const auto result = folder.play(game_test::scriptFile("returning_champion_quits"));
  ASSERT_EQ(result.status, 0) << result.errors;
  ASSERT_EQ(championsIn(folder).size(), 1u);
}

TEST(WholeGame, AMissingFigureFileEndsTheProgramWithLoadError) {
  GameFolder folder("load-error");
  folder.remove("m1pats");
  // There is no notice to dismiss first, unlike with the font or dview: the script gets through
  // the set-up and only then expects the program to end.
  const auto result = folder.play(game_test::setupAgainstComputer("ANNA") + "expect-exit 1\n");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.errors.find("load error"), std::string::npos) << result.errors;
}

// A font of 511 bytes is one short of the full 512 and must be refused with the same message as a
// missing one.
TEST(WholeGame, WithoutItsWholeFontTheGameSaysSoAndEndsWithStatusOne) {
  for (const bool missing : {true, false}) {
    GameFolder folder("no-font");
    if (missing)
      folder.remove("smascii");
    else
      folder.write("smascii", std::vector<std::uint8_t>(511, 0x66));
    const auto result = folder.play("wait 120\nkey enter\nexpect-exit 1\n");
    EXPECT_EQ(result.status, 1) << result.errors;
    EXPECT_NE(result.errors.find("could not open smascii"), std::string::npos) << result.errors;
  }
}

// A missing dview costs only a notice and a key press. Reaching the set-up question and then
// quitting with status 0 shows that the game was still working.
TEST(WholeGame, AMissingDataFileIsNamedAndTheGameGoesOn) {
  GameFolder folder("missing-file");
  folder.remove("dview");
  const auto result = folder.play(
      "wait 120\nkey enter\n"
      "until-text AGAINST THE COMPUTER?\n"
      "key esc\nuntil-text TO QUIT NOW\nkey enter\nexpect-exit 0\n");
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.errors.find("could not open dview"), std::string::npos) << result.errors;
}

}  // namespace
