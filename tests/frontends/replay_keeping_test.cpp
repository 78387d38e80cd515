/*
 * Keeps 53 replays whose times lie one second apart and checks that the newest fifty files remain,
 * each named by its time and then its contestants.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <string>

#include "frontends/replay/replay_recorder.h"

namespace fs = std::filesystem;

namespace {

TEST(ReplayKeeping, TheNewestFiftyAreKeptNamedByTimeAndContestants) {
  const fs::path state =
      fs::temp_directory_path() / ("scribblot-kept-" + std::to_string(::getpid()));
  fs::remove_all(state);
  const auto start = std::chrono::system_clock::now();
  // The time leads each name, so the set's alphabetical order is also order of age and its first
  // three names are the oldest.
  std::set<std::string> names;
  for (int i = 0; i < 53; ++i) {
    std::string why;
    const auto file =
        replays::keepReplay({}, state, start + std::chrono::seconds(i), "ANNA-BEN", why);
    ASSERT_TRUE(file) << why;
    // The first 17 characters hold the time.
    EXPECT_EQ(file->filename().string().substr(17), "-ANNA-BEN.replay");
    names.insert(file->filename().string());
  }
  std::set<std::string> kept;
  for (const auto& entry : fs::directory_iterator(state / "replays"))
    kept.insert(entry.path().filename().string());
  // The three oldest are gone.
  EXPECT_EQ(kept, std::set<std::string>(std::next(names.begin(), 3), names.end()));
  fs::remove_all(state);
}

}  // namespace
