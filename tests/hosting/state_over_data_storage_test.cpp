// The storage of an installed game: the player's state folder over the read-only data set.

#include "hosting/state_over_data_storage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "tests/support/temp_path.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a data folder with two files. The state folder is only a path at first, so a
// test can see whether and when it gets made.
class StateOverData : public ::testing::Test {
 protected:
  // Must stay declared before data and state, which are built from it in declaration order.
  fs::path root =
      uniqueTempPath("state-over-data-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  fs::path data = root / "share" / "scribblot";
  fs::path state = root / "home" / ".local" / "share" / "scribblot";

  void SetUp() override {
    fs::remove_all(root);
    fs::create_directories(data);
    put(data / "chmlist", "listed by the data set");
    put(data / "fmark", "fresh marks");
  }
  void TearDown() override { fs::remove_all(root); }

  static void put(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }
  // Answers "(none)" when the file cannot be opened, which keeps a missing file apart from an
  // empty one. A negative count from read becomes an empty string, and text past 64 bytes is cut
  // off.
  static std::string read(platform::Storage& storage, std::string_view name) {
    auto file = storage.openForReading(name);
    if (!file) return "(none)";
    std::uint8_t buffer[64];
    const auto n = file->read(buffer);
    file->close();
    return std::string(buffer, buffer + std::max(n, 0));
  }
  // The game's way of rewriting a file: a new one beside it, renamed over it.
  static bool rewrite(platform::Storage& storage, const std::string& name,
                      const std::string& text) {
    auto file = storage.create(name + ".new");
    if (!file) return false;
    const bool written =
        file->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    // close comes first so that it runs even after a failed write; the rename happens only if both
    // succeeded, so a partly written file never replaces the old one.
    return file->close() && written && storage.rename(name + ".new", name) &&
           storage.replaceCompleted();
  }
  // Maps paths to contents, so a file added, removed or changed in the data folder makes two
  // snapshots differ.
  std::map<fs::path, std::string> dataFiles() const {
    std::map<fs::path, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
      std::ifstream in(entry.path());
      files[entry.path()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
  }
};

TEST_F(StateOverData, TheFirstRunReadsTheDataSetAndWritesOnlyTheStateFolderItMakes) {
  platform::StateOverDataStorage storage(data, state);
  const auto before = dataFiles();
  EXPECT_EQ(read(storage, "chmlist"), "listed by the data set");
  EXPECT_FALSE(fs::exists(state));  // nothing is written by reading

  ASSERT_TRUE(rewrite(storage, "chmlist", "a champion"));
  EXPECT_EQ(read(storage, "chmlist"), "a champion");
  EXPECT_EQ(read(storage, "CHMLIST"), "a champion");
  EXPECT_EQ(read(storage, "fmark"), "fresh marks");  // not rewritten: still the data set's
  EXPECT_EQ(read(storage, "pmark"), "(none)");
  EXPECT_EQ(dataFiles(), before);
  // The one entry is the rewritten list: its ".new" name is gone after the rename, and reading
  // fmark made no copy.
  EXPECT_EQ(std::distance(fs::directory_iterator(state), fs::directory_iterator()), 1);

  // The next run starts from the player's list.
  platform::StateOverDataStorage again(data, state);
  EXPECT_EQ(read(again, "chmlist"), "a champion");
}

TEST_F(StateOverData, AStateFileWinsWhateverTheCaseOfItsName) {
  fs::create_directories(state);
  // The data set has an fmark that matches the requested name exactly, yet the state folder's file
  // must be chosen.
  put(state / "FMARK", "played marks");
  platform::StateOverDataStorage storage(data, state);
  EXPECT_EQ(read(storage, "fmark"), "played marks");
}

TEST_F(StateOverData, AStateFolderThatCannotBeMadeFailsTheWriteAndKeepsTheReads) {
  fs::create_directories(state.parent_path().parent_path());
  // Puts a plain file where the state folder's parent should be, so the folder cannot be created
  // below it.
  put(state.parent_path(), "a file where a folder should be");
  platform::StateOverDataStorage storage(data, state);
  EXPECT_FALSE(rewrite(storage, "chmlist", "a champion"));
  EXPECT_EQ(read(storage, "chmlist"), "listed by the data set");
}

}  // namespace
