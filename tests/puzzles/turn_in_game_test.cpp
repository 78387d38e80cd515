// Guessing turns in the real game, run by the headless driver on the fixture puzzles: every
// regular puzzle is CAT with the partial answer KITTY.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/game_run.h"

namespace {

using game_test::GameFolder;

const std::string firstTurnStarts = game_test::setupTwoPlayers("ANNA", "ZOE") +
                                    "until-text PRESS ENTER TO BEGIN 7200\n"
                                    "key enter\n"
                                    "until-text TYPE THE ANSWER BELOW\n";

TEST(TurnInGame, APartialAnswerShowsOnThePadAndTheAnswerAfterTheSolve) {
  GameFolder folder("partial-answer");
  const auto result = folder.play(firstTurnStarts +
                                  "type kitty\nkey enter\nwait 10\n"
                                  "until-text KITTY 5\n"  // the entry is empty again
                                  "type CAT\nkey enter\n"
                                  "until-text CORRECT ANSWER! 60\n"
                                  "until-text CAT 5\n");
  EXPECT_EQ(result.status, 0) << result.errors;
}

TEST(TurnInGame, WithoutTheRegularKeysTheFileIsNamedAndNoTrySolvesTheTurn) {
  GameFolder folder("missing-keys");
  folder.remove("RKEYS.VCT");
  std::string script = game_test::setupTwoPlayers("ANNA", "ZOE");
  // The message waits for a key while the empty pad is shown.
  for (int i = 0; i < 30; ++i) script += "wait 60\nkey space\n";
  script +=
      "until-text PRESS ENTER TO BEGIN 7200\n"
      "key enter\n"
      "until-text TYPE THE ANSWER BELOW\n"
      "type CAT\nkey enter\ntype CAT\n"  // left for the final check
      "until-text TIME IS UP! 3700\n";
  const auto result = folder.play(script);
  EXPECT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.errors.find("could not open RKEYS.VCT"), std::string::npos) << result.errors;
}

}  // namespace
