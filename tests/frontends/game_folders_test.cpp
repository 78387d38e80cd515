/*
 * Checks how the data and state folders are chosen and how an unusable one is reported.
 * chooseFolders gets optional folders from the caller, the program's folder and an Environment;
 * folderProblem then examines the pair on disk. The fixture gives each test its own directory
 * tree, so the checks run against real files.
 */
#include "frontends/shared/game_folders.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using frontend::GameFolders;

class GameFoldersTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep runs side by side out of each other's tree, which
  // TearDown deletes whole.
  fs::path root =
      fs::temp_directory_path() / ("scribblot-folders-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  // A home folder and two empty XDG values, which count as unset, so the state folder falls back
  // to one under the home.
  frontend::Environment environment{"/home/player", "", ""};
  void SetUp() override { fs::create_directories(root); }
  void TearDown() override { fs::remove_all(root); }
};

TEST_F(GameFoldersTest, AnInstalledTreeIsFoundFromItsProgramWhereverItWasMoved) {
  fs::create_directories(root / "moved/bin");
  fs::create_directories(root / "moved/share/scribblot");
  const GameFolders folders =
      frontend::chooseFolders(std::nullopt, std::nullopt, root / "moved/bin", environment);
  // Paths compare by their text, so a result spelled with bin/.. in it would fail.
  EXPECT_EQ(folders.data, root / "moved/share/scribblot");
  EXPECT_EQ(folders.state, "/home/player/.local/share/scribblot");
}

TEST_F(GameFoldersTest, ABuildTreeUsesTheDataBesideTheProgram) {
  const GameFolders folders =
      frontend::chooseFolders(std::nullopt, std::nullopt, root, environment);
  // The test never creates root/data: this folder is chosen without having to exist.
  EXPECT_EQ(folders.data, root / "data");
}

TEST_F(GameFoldersTest, GivenFoldersWin) {
  const GameFolders folders =
      frontend::chooseFolders(fs::path("d"), fs::path("s"), root, environment);
  EXPECT_EQ(folders.data, "d");
  EXPECT_EQ(folders.state, "s");
}

TEST_F(GameFoldersTest, AFolderThatCannotBeUsedIsNamed) {
  fs::create_directories(root / "data");
  fs::create_directories(root / "state");
  // The temporary stream closes at the end of the statement, so the file is on disk before the
  // cases run.
  std::ofstream(root / "file") << "x";
  struct Case {
    fs::path data, state;
    std::string problem;  // empty: none
  };
  const Case cases[] = {
      {root / "data", root / "state", ""},
      // The state folder is made on first use, also a few levels down.
      {root / "data", root / "new/deeper/state", ""},
      {root / "missing", root / "state",
       "the data folder \"" + (root / "missing").string() + "\" does not exist"},
      {root / "file", root / "state",
       "the data folder \"" + (root / "file").string() + "\" is not a folder"},
      {root / "data", root / "file",
       "the state folder \"" + (root / "file").string() + "\" is not a folder"},
      {root / "data", root / "file/state",
       "cannot create the state folder \"" + (root / "file/state").string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data.string() + " " + c.state.string());
    const auto problem = frontend::folderProblem(GameFolders{c.data, c.state});
    if (c.problem.empty()) {
      // The message is evaluated only when the check fails, that is, when problem holds a value.
      EXPECT_FALSE(problem) << *problem;
    } else {
      ASSERT_TRUE(problem);
      // Compares the beginning only, which leaves room for a reason after the path of a folder
      // that cannot be created.
      EXPECT_EQ(problem->substr(0, c.problem.size()), c.problem);
    }
  }
}

}  // namespace
