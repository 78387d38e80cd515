// A pack drawn with the maker, played in a whole match: its puzzles are drawn before the game's
// own, come up with their own category and their answers are taken, and the game's own marks are
// left alone. A pack that cannot be played is named and the game starts without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "frontends/headless/driver.h"
#include "frontends/packs/pack_preparation.h"
#include "hosting/folder_storage.h"
#include "program/turn_preview.h"
#include "tests/game/game_run.h"
#include "tests/maker/maker_test_support.h"
#include "tools/maker/pack_save.h"
#include "tools/maker/puzzle_limits.h"
#include "tools/maker/puzzle_pack.h"

namespace fs = std::filesystem;
using namespace game_test;

namespace {

// A regular puzzle of AROUND THE HOUSE, drawn by mouse events, saved as a pack.
void saveDoorPack(const fs::path& dir) {
  puzzlemaker::PuzzleEditor door;
  door.setKind(puzzlemaker::PuzzleKind::regular);
  door.texts().shown = "FRONT DOOR";
  door.texts().category = 14;
  door.texts().partials = {"FRONT", "DOOR"};
  maker_test::drawLine(door, {60, 40}, {60, 110});
  maker_test::drawCircle(door, 90, 75, 12);
  door.selectPicture(1);
  maker_test::drawLine(door, {140, 40}, {180, 40});
  maker_test::drawLine(door, {180, 40}, {180, 110});
  ASSERT_TRUE(puzzlemaker::savePack({{door.puzzle()}}, dir).error.empty());
}

// A pack of AROUND THE HOUSE regular puzzles and of speed puzzles, each a circle and a line.
void saveRoundAndSpeedPack(const fs::path& dir, int regularCount, int speedCount) {
  const std::vector<std::vector<std::string>> regular = {{"FRONT", "DOOR"}, {"BACK", "YARD"},
                                                         {"BED", "ROOM"},   {"WASH", "ROOM"},
                                                         {"DOOR", "BELL"},  {"ROOF", "TOP"}};
  const char* speed[] = {"SUN", "MOON", "STAR", "KITE", "BELL", "DRUM", "LAMP"};
  puzzlemaker::Pack pack;
  for (int i = 0; i < regularCount + speedCount; ++i) {
    puzzlemaker::PuzzleEditor editor;
    if (i < regularCount) {
      editor.setKind(puzzlemaker::PuzzleKind::regular);
      editor.texts().category = 14;
      editor.texts().partials = regular[i];
      editor.texts().shown = regular[i][0] + " " + regular[i][1];
    } else {
      editor.texts().shown = speed[i - regularCount];
    }
    maker_test::drawCircle(editor, 100 + 5 * i, 70, 15);
    maker_test::drawLine(editor, {60, 40}, {60 + 5 * i, 110});
    for (const auto& problem : puzzlemaker::checkLimits(editor.puzzle()).problems)
      ADD_FAILURE() << editor.puzzle().shown << ": " << problem;
    pack.puzzles.push_back(editor.puzzle());
  }
  const auto saved = puzzlemaker::savePack(pack, dir);
  ASSERT_TRUE(saved.error.empty()) << saved.error;
  ASSERT_TRUE(saved.drafts.empty());
}

int playedCount(const std::vector<std::uint8_t>& marks, int from, int to) {
  return int(
      std::count_if(marks.begin() + from, marks.begin() + to, [](auto m) { return m != 0; }));
}

// Builds the pack into the folder, its first puzzles unplayed, and plays the preview of its first
// puzzle in the game's own turn, as the maker does, with the script.
void expectPreviewPlays(const GameFolder& folder, const fs::path& packDir, bool speed,
                        const std::string& script) {
  std::ostringstream problems;
  const auto prepared = packs::preparePack(packDir, folder.path(), folder.path(), problems);
  ASSERT_TRUE(prepared) << problems.str();
  ASSERT_TRUE(packs::leaveFirstPuzzlesUnplayed(*prepared));

  platform::FolderStorage base(folder.path());
  packs::PackStorage storage(base, *prepared);
  headless::Options options;
  options.dir = folder.path();
  options.storage = &storage.storage();
  options.scriptText = script;
  void (*const preview)() = speed ? +[] { previewTurn(true); } : +[] { previewTurn(false); };
  std::ostringstream errors;
  EXPECT_EQ(headless::run(options, preview, errors), 0) << errors.str();
}

TEST(PackPlay, APackDrawnWithTheMakerIsPlayedAndItsAnswerTaken) {
  GameFolder folder("pack");
  const fs::path packDir = folder.path() / "door-pack";
  saveDoorPack(packDir);
  const auto ownMarks = folder.read("pmark");

  const std::string packState =
      packs::packStateFolder(folder.path(), packDir).lexically_relative(folder.path()).string() +
      "/";
  auto result = folder.play(setupTwoPlayers("ANNA", "BEN") +
                                "until-text AROUND THE HOUSE 3600\n"
                                "until-text PRESS ENTER TO BEGIN 7200\nkey enter\n"
                                "until-text TYPE THE ANSWER BELOW\n"
                                "type FRONT DOOR\nkey enter\n"
                                "until-text CORRECT ANSWER!\n",
                            "--pack '" + packDir.string() + "'");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(folder.read(packState + "pmark")[0], 1);
  EXPECT_EQ(folder.read("pmark"), ownMarks);

  // Started again with the same pack, its marks are kept.
  result = folder.play("until-text AGAINST THE COMPUTER?\n", "--pack '" + packDir.string() + "'");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_EQ(folder.read(packState + "pmark")[0], 1);
}

TEST(PackPlay, EveryDrawTakesThePacksUnplayedPuzzlesBeforeTheGamesOwn) {
  struct Case {
    int regular, speed;
  };
  for (const Case c : {Case{6, 7}, Case{2, 2}}) {
    GameFolder folder("pack-first");
    const fs::path packDir = folder.path() / "house-pack";
    saveRoundAndSpeedPack(packDir, c.regular, c.speed);
    // Six regular rounds that nobody solves, then up to the first team's speed round.
    std::string script = setupTwoPlayers("ANNA", "BEN");
    for (int round = 0; round <= 6; ++round) {
      script += "until-text PRESS ENTER TO BEGIN 7200\n";
      // The fixture's own puzzles are all FOOD FOR THOUGHT.
      if (round < c.regular) script += "until-text AROUND THE HOUSE 1\n";
      script += "key enter\nuntil-text TYPE THE ANSWER BELOW\n";
    }
    for (int start = 0; start < 20; ++start) {
      SCOPED_TRACE(std::to_string(c.regular) + " regular, " + std::to_string(c.speed) +
                   " speed, start time " + std::to_string(start * 9973));
      fs::remove_all(folder.path() / "packs");
      const auto result = folder.play(
          script, "--pack '" + packDir.string() + "' --start-time " + std::to_string(start * 9973));
      ASSERT_EQ(result.status, 0) << result.errors;
      const fs::path packState =
          packs::packStateFolder(folder.path(), packDir).lexically_relative(folder.path());
      const auto regular = folder.read((packState / "pmark").string());
      const auto speed = folder.read((packState / "fmark").string());
      EXPECT_EQ(playedCount(regular, 0, c.regular), c.regular);
      EXPECT_EQ(playedCount(regular, 0, 260), 6);
      EXPECT_EQ(playedCount(speed, 0, c.speed), c.speed);
      EXPECT_EQ(playedCount(speed, 0, 312), 7);
    }
  }
}

TEST(PackPlay, ThePreviewPlaysThePuzzleInTheGamesOwnTurn) {
  GameFolder folder("preview");
  const fs::path packDir = folder.path() / "door-pack";
  saveDoorPack(packDir);
  expectPreviewPlays(folder, packDir, false,
                     "until-text AROUND THE HOUSE 3600\n"
                     "until-text PRESS ENTER TO BEGIN 7200\nkey enter\n"
                     "until-text TYPE THE ANSWER BELOW\n"
                     "type DOOR\nkey enter\n"
                     "until-text DOOR 60\n"  // the partial answer on the pad
                     "type FRONT DOOR\nkey enter\n"
                     "until-text CORRECT ANSWER!\n"
                     "until-text PRESS ANY KEY\nkey space\nexpect-exit 0 60\n");
}

TEST(PackPlay, ASpeedPuzzlesPreviewComesFirstInTheSpeedRound) {
  GameFolder folder("speed-preview");
  const fs::path packDir = folder.path() / "sun-pack";
  puzzlemaker::PuzzleEditor sun;
  sun.texts().shown = "THE SUN";
  maker_test::drawCircle(sun, 150, 70, 18);
  ASSERT_TRUE(puzzlemaker::savePack({{sun.puzzle()}}, packDir).error.empty());
  // The fixture's own speed puzzles are all DOG: only the pack's first takes SUN.
  expectPreviewPlays(folder, packDir, true,
                     "until-text PRESS ENTER TO BEGIN 7200\nkey enter\n"
                     "until-text TYPE THE ANSWER BELOW\n"
                     "type SUN\nkey enter\n"
                     "until-text CORRECT ANSWER! 120\n");
}

// Plays to the first question with a pack whose one puzzle names a drawing it lacks; the first
// screen says so, until a key is pressed.
GameFolder::Result playBrokenPack(const GameFolder& folder, const fs::path& packDir) {
  fs::create_directories(packDir);
  std::ofstream(packDir / "speed.txt") << "UMBRELLA | own/umbrella pad\n";
  return folder.play("wait 120\nkey enter\nuntil-text AGAINST THE COMPUTER?\n",
                     "--pack '" + packDir.string() + "'");
}

TEST(PackPlay, APacksNameIsShownWithItsControlCharactersEscaped) {
  GameFolder folder("escaped-pack");
  const auto result = playBrokenPack(folder, folder.path() / "b\x1b[2J\x07k");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.errors.find("\nthe pack b\\x1b[2J\\x07k is not played:\nspeed.txt:1: drawing"),
            std::string::npos)
      << result.errors;
  EXPECT_EQ(result.errors.find_first_of("\x1b\x07"), std::string::npos) << result.errors;
}

TEST(PackPlay, APackThatCannotBePlayedIsNamedAndTheGameStartsWithout) {
  GameFolder folder("broken-pack");
  const auto result = playBrokenPack(folder, folder.path() / "broken");
  ASSERT_EQ(result.status, 0) << result.errors;
  EXPECT_NE(result.errors.find("speed.txt:1: drawing own/umbrella"), std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("\nthe pack broken is not played:\nspeed.txt:1: drawing"),
            std::string::npos)
      << result.errors;
  EXPECT_NE(result.errors.find("not played; the game starts with its own puzzles"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(folder.path() / "packs"));
  // Its playback would not show the message, so the run is not kept as a replay.
  EXPECT_FALSE(fs::exists(folder.path() / "replays"));
}

}  // namespace
