// The player's state folder as a running game keeps it: one game at a time saves there, what
// a failed save leaves is cleared, and a failed save says where and why.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "frontends/shared/state_folder_lock.h"
#include "tests/game/game_run.h"

namespace {

namespace fs = std::filesystem;
using game_test::GameFolder;

// The notice of a game that may not save waits for a key on the title.
const std::string pastTheNotice = "wait 120\nkey enter\n";

// The driver on the folder in a process of its own, its messages dropped.
pid_t startGame(const GameFolder& folder, const std::string& script) {
  const fs::path scriptPath = folder.path() / "holder.script";
  std::ofstream(scriptPath) << script;
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    ::execl(SCRIBBLOT_HEADLESS, SCRIBBLOT_HEADLESS, "--dir", folder.path().c_str(), "--script",
            scriptPath.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

bool heldByAnotherGame(const fs::path& folder) {
  const frontend::StateFolderLock probe(folder);
  return !probe.held() && probe.problem().empty();
}

TEST(StateFolder, ASecondGamePlaysWithoutSavingUntilTheFirstEndsEvenByBeingKilled) {
  GameFolder folder("one-game");
  // The first game waits at the set-up for as long as the test needs it. Its first screenshot
  // says that its start is over, the clearing of what failed saves left included: only then are
  // the files below put there, so that it is the second game that must leave them.
  const pid_t first = startGame(folder, "shot started\nuntil-text NEVER-SHOWN 4000000000\n");
  ASSERT_GT(first, 0);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!(heldByAnotherGame(folder.path()) && fs::exists(folder.path() / "started.png")) &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(heldByAnotherGame(folder.path())) << "the first game never took the folder";
  ASSERT_TRUE(fs::exists(folder.path() / "started.png")) << "the first game never started";
  // What a failed save would have left, and a file of the first game's own, half written.
  folder.write("chmlist.new", {});
  folder.write("pmark.new", {1, 2, 3});

  const auto listBefore = folder.read("chmlist");
  const auto marksBefore = folder.read("pmark");
  const auto second = folder.play(pastTheNotice + game_test::scriptFile("against_the_computer"));
  EXPECT_EQ(second.status, 0) << second.errors;
  EXPECT_NE(second.errors.find("already running in another window:"), std::string::npos)
      << second.errors;
  EXPECT_EQ(folder.read("chmlist"), listBefore) << "the second game wrote its champion";
  EXPECT_EQ(folder.read("pmark"), marksBefore) << "the second game wrote its marks";
  EXPECT_TRUE(fs::exists(folder.path() / "chmlist.new")) << "cleared under the first game";
  EXPECT_FALSE(fs::exists(folder.path() / "replays")) << "the second game kept a replay";
  // A pack is built elsewhere, and played all the same.
  const std::string pack = std::string(SCRIBBLOT_SOURCE_DIR) + "/examples/first-pack";
  const auto withPack =
      folder.play(pastTheNotice + "until-text AGAINST THE COMPUTER?\n", "--pack '" + pack + "'");
  EXPECT_EQ(withPack.status, 0) << withPack.errors;
  EXPECT_EQ(withPack.errors.find("not played"), std::string::npos) << withPack.errors;
  EXPECT_FALSE(fs::exists(folder.path() / "packs")) << "the pack was built into the folder";

  ::kill(first, SIGKILL);
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_FALSE(heldByAnotherGame(folder.path())) << "a killed game left the folder held";

  // The next game has the folder: it clears the empty file of a failed save, keeps the other,
  // and saves.
  const auto started = folder.play("wait 10\n");
  EXPECT_EQ(started.status, 0) << started.errors;
  EXPECT_FALSE(fs::exists(folder.path() / "chmlist.new"));
  EXPECT_TRUE(fs::exists(folder.path() / "pmark.new"));
  const auto third = folder.play(game_test::scriptFile("against_the_computer"));
  EXPECT_EQ(third.status, 0) << third.errors;
  EXPECT_EQ(third.errors.find("already running"), std::string::npos) << third.errors;
  const auto list = folder.read("chmlist");
  ASSERT_EQ(list.size(), 256u);
  EXPECT_EQ(list[0], 1) << "the champion was not saved";
}

TEST(StateFolder, AFailedSaveNamesTheFilesFullPathAndTheSystemsReason) {
  GameFolder folder("full-disk");
  // A full disk: the file is made, and its bytes find no room.
  fs::create_symlink("/dev/full", folder.path() / "chmlist.new");
  const auto result = folder.play(game_test::scriptFile("against_the_computer"));
  EXPECT_EQ(result.status, 0) << result.errors;
  const std::string expected = "could not save the champion list to \"chmlist\": cannot write " +
                               (folder.path() / "chmlist.new").string() +
                               ": No space left on device";
  EXPECT_NE(result.errors.find(expected), std::string::npos) << result.errors;
}

}  // namespace
