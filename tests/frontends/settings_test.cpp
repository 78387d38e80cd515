/*
 * Checks how settings travel between memory, text and disk, and where that file lies. Text is
 * tested first, through formatSettings and parseSettings; the fixture then runs saveSettings and
 * loadSettings on real files, including places where no settings file can be read or made. Damage
 * is reported as a message beside default settings. The last test derives the paths from given
 * environment values, not from the real environment.
 */
#include "frontends/shared/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "frontends/shared/user_folders.h"

namespace {

namespace fs = std::filesystem;
using frontend::Settings;
using frontend::WindowPlace;

TEST(Settings, EverySettingSurvivesWritingAndReading) {
  // Covers a window with a position, one without, and no window at all; the negative x must keep
  // its sign.
  for (const Settings& s :
       {Settings{}, Settings{true, WindowPlace{1280, 800, -40, 12}, 35, true},
        Settings{false, WindowPlace{640, 480, std::nullopt, std::nullopt}, 0, false}}) {
    const auto read = frontend::parseSettings(frontend::formatSettings(s));
    EXPECT_EQ(read.damage, "");
    EXPECT_EQ(read.settings, s);
  }
}

TEST(Settings, AHandEditedFileIsReadAsWritten) {
  // Takes in a comment, a blank line, missing or extra spaces and a carriage return. In
  // 800x600-20+0 the signs introduce x = -20 and y = 0.
  const auto read = frontend::parseSettings(
      "# mine\n\n  volume=40 \r\nwindow = 800x600-20+0\nfullscreen = yes\n");
  EXPECT_EQ(read.damage, "");
  EXPECT_EQ(read.settings, (Settings{true, WindowPlace{800, 600, -20, 0}, 40, false}));
}

TEST(Settings, ADamagedFileGivesTheDefaultsAndNamesItsLine) {
  struct Case {
    const char* text;
    const char* damage;
  };
  for (const Case c : {
           Case{"volume = 30\nfullscreen\n", "line 2: not a setting"},
           Case{"fullscreen = true\n", "line 1: fullscreen must be yes or no"},
           Case{"volume = 120\n", "line 1: volume must be a whole number"},
           Case{"volume = 5 %\n", "line 1: volume must be a whole number"},
           Case{"window = 0x600\n", "line 1: window must be"},
           Case{"window = 800x600+10\n", "line 1: window must be"},
           Case{"window = 800x600+10+20+30\n", "line 1: window must be"},
           Case{"window = 99999999999x2\n", "line 1: window must be"},
           Case{"window = 319x600\n",
                "line 1: the window 319x600 is smaller than the game's picture, 320x200"},
           Case{"window = 800x199+0+0\n",
                "line 1: the window 800x199 is smaller than the game's picture, 320x200"},
           Case{"colour = red\n", "line 1: unknown setting \"colour\""},
       }) {
    SCOPED_TRACE(c.text);
    const auto read = frontend::parseSettings(c.text);
    // Compared as a prefix, so the message may go on to explain what is allowed.
    EXPECT_EQ(read.damage.substr(0, std::string(c.damage).size()), c.damage);
    // One bad line discards the good ones too: the volume of 30 in the first case is not kept.
    EXPECT_EQ(read.settings, Settings{});
  }
}

class SettingsFile : public ::testing::Test {
 protected:
  // The process id and test name keep tests that run side by side apart. The folder is not created
  // here; each test makes what it needs.
  fs::path folder =
      fs::temp_directory_path() / ("scribblot-settings-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = folder / "deeper" / "settings";
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(SettingsFile, IsCreatedWithItsFolderAndReplacedWhole) {
  // A file that does not exist yet is no damage: the defaults come back without a message.
  EXPECT_EQ(frontend::loadSettings(file).settings, Settings{});
  EXPECT_EQ(frontend::loadSettings(file).damage, "");
  std::string error;
  const Settings first{true, std::nullopt, 20, false},
      second{false, WindowPlace{700, 500, std::nullopt, std::nullopt}, 90, true};
  ASSERT_TRUE(frontend::saveSettings(file, first, error)) << error;
  ASSERT_TRUE(frontend::saveSettings(file, second, error)) << error;
  EXPECT_EQ(frontend::loadSettings(file).settings, second);
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeIsReported) {
  fs::create_directories(folder);
  // A regular file takes the name of the parent folder, so creating that folder must fail, even
  // for root.
  std::ofstream(folder / "deeper") << "a file where the folder should be";
  std::string error;
  EXPECT_FALSE(frontend::saveSettings(file, Settings{}, error));
  EXPECT_NE(error.find((folder / "deeper").string()), std::string::npos) << error;
}

TEST_F(SettingsFile, SomethingElseInItsPlaceIsIgnoredAtOnce) {
  fs::create_directories(file.parent_path());
  ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
  std::promise<frontend::ReadSettings> promise;
  auto read = promise.get_future();
  // Loading runs in a detached thread so that a hang becomes a failure after five seconds. The
  // thread refers to the local `file`, so the test must not return before the reader has finished.
  std::thread([&, promise = std::move(promise)]() mutable {
    promise.set_value(frontend::loadSettings(file));
  }).detach();
  if (read.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "reading a FIFO as the settings file waits for a writer";
    ::close(::open(file.c_str(), O_WRONLY | O_NONBLOCK));  // lets the reader go
    // Opening and closing the write end gives the blocked reader an end of file, so this wait can
    // finish.
    read.wait();
  }
  EXPECT_EQ(read.get().damage, "is not a regular file");

  fs::remove(file);
  // A folder can be opened for reading on Linux, so it is tried as well as the FIFO.
  fs::create_directory(file);
  EXPECT_EQ(frontend::loadSettings(file).damage, "is not a regular file");
  fs::remove(file);
  std::ofstream(file) << std::string(100'000, '#');
  EXPECT_EQ(frontend::loadSettings(file).damage, "is far too long");
}

TEST(UserFolders, FollowTheXdgVariablesAndFallBackToHome) {
  using frontend::Environment;
  EXPECT_EQ(frontend::settingsFile(Environment{"/h", "/c", "/d"}), "/c/scribblot/settings");
  EXPECT_EQ(frontend::defaultStateFolder(Environment{"/h", "/c", "/d"}), "/d/scribblot");
  // Unset, empty or relative values count as unset.
  for (const char* unset : {"", "relative"}) {
    // The same value stands for both variables, so each path has to fall back to its own place
    // below the home folder.
    EXPECT_EQ(frontend::settingsFile(Environment{"/h", unset, unset}),
              "/h/.config/scribblot/settings");
    EXPECT_EQ(frontend::defaultStateFolder(Environment{"/h", unset, unset}),
              "/h/.local/share/scribblot");
  }
}

}  // namespace
