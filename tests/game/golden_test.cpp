// Whole matches held to committed hashes of their screens and of the speaker's log, so that any
// change to what a match shows or sounds is seen. After a deliberate change, rewrite them with
//   SCRIBBLOT_UPDATE_GOLDEN=1 ctest --test-dir build -R Golden
// and commit tests/game/golden/.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/game_run.h"

namespace {

using game_test::GameFolder;

std::filesystem::path goldenFile(const std::string& name) {
  return std::filesystem::path(SCRIBBLOT_SOURCE_DIR) / "tests/game/golden" / (name + ".hashes");
}

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The hashes of the script's run in the folder.
std::string runHashes(const GameFolder& folder, const std::string& script) {
  const auto result = folder.play(game_test::scriptFile(script),
                                  "--hashes '" + folder.path().string() + "/run.hashes'");
  EXPECT_EQ(result.status, 0) << result.errors;
  return readText(folder.path() / "run.hashes");
}

// Where two hash texts part: the tick of the first line that differs, and that of the line
// before it, the last that agreed (0 when none did).
struct Parting {
  std::string description;
  std::uint64_t tick = 0, lastAgreeingTick = 0;
};
std::optional<Parting> firstDifference(const std::string& expected, const std::string& actual) {
  std::istringstream e(expected), a(actual);
  std::string el, al;
  std::uint64_t agreed = 0;
  auto tickOf = [](const std::string& line) {
    return std::isdigit(static_cast<unsigned char>(line.empty() ? 'x' : line[0]))
               ? std::stoull(line)
               : 0;
  };
  for (int line = 1;; ++line) {
    const bool moreE = bool(std::getline(e, el)), moreA = bool(std::getline(a, al));
    if (!moreE && !moreA) return std::nullopt;
    if (el != al || moreE != moreA) {
      const std::uint64_t tick = std::min(moreE ? tickOf(el) : ~0ull, moreA ? tickOf(al) : ~0ull);
      return Parting{"line " + std::to_string(line) + ": expected \"" + (moreE ? el : "") +
                         "\", got \"" + (moreA ? al : "") + "\"",
                     tick == ~0ull ? agreed : tick, agreed};
    }
    agreed = tickOf(el);
  }
}

// Why a golden match failed, in words and pictures: the second of game time where it parts from
// the committed one, and its screens there and at the last line that agreed, written as PNG
// files in the build tree (build/golden-failures/).
std::string explainFailure(const GameFolder& folder, const std::string& script,
                           const Parting& parting, const std::string& name) {
  const std::filesystem::path out =
      std::filesystem::path(SCRIBBLOT_DATA_DIR).parent_path() / "golden-failures" / name;
  std::filesystem::create_directories(out);
  const std::string agreed =
      (out / ("tick-" + std::to_string(parting.lastAgreeingTick) + "-last-that-agreed")).string();
  const std::string parted =
      (out / ("tick-" + std::to_string(parting.tick) + "-first-that-differs")).string();
  folder.play(game_test::scriptFile(script),
              "--shot-at " + std::to_string(parting.lastAgreeingTick) + " '" + agreed +
                  "' --shot-at " + std::to_string(parting.tick) + " '" + parted + "'");
  return "the run parts from the committed one in second " +
         std::to_string((parting.tick + 59) / 60) + " of game time (" + parting.description +
         "); its screens: " + agreed + ".png, " + parted + ".png";
}

std::string speakerLine(const std::string& hashes) {
  const auto at = hashes.rfind("speaker ");
  return at == std::string::npos ? "" : hashes.substr(at);
}

TEST(Golden, WholeMatchesShowAndSoundAsCommitted) {
  for (const char* script : {"against_the_computer", "two_players", "tie"}) {
    SCOPED_TRACE(script);
    GameFolder folder(std::string("golden-") + script);
    const std::string actual = runHashes(folder, script);
    ASSERT_NE(speakerLine(actual), "") << "the driver wrote no hashes";
    if (std::getenv("SCRIBBLOT_UPDATE_GOLDEN")) {
      std::filesystem::create_directories(goldenFile(script).parent_path());
      std::ofstream(goldenFile(script)) << actual;
      continue;
    }
    const std::string expected = readText(goldenFile(script));
    if (const auto parting = firstDifference(expected, actual))
      ADD_FAILURE() << explainFailure(folder, script, *parting, script)
                    << "\n(after a deliberate change: SCRIBBLOT_UPDATE_GOLDEN=1)";
  }
}

// Every file below the folder, by its path there.
std::map<std::string, std::string> filesBelow(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), folder).string()] = readText(entry.path());
  return files;
}

TEST(Golden, EachMatchKeptAsAReplayPlaysBackElsewhereAsCommittedAndWritesNothingThere) {
  // The watcher has champions and marks of their own: those a two-player match leaves.
  GameFolder other("replay-other-state");
  ASSERT_EQ(other.play(game_test::scriptFile("two_players")).status, 0);
  ASSERT_NE(other.read("chmlist"), GameFolder("replay-fresh").read("chmlist"));
  for (const char* script : {"against_the_computer", "two_players", "tie"}) {
    SCOPED_TRACE(script);
    GameFolder played(std::string("replayed-") + script);
    const auto result = played.play(game_test::scriptFile(script));
    ASSERT_EQ(result.status, 0) << result.errors;
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(played.path() / "replays"))
      kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);

    GameFolder watcher(std::string("watcher-") + script);
    for (const char* state : {"chmlist", "fmark", "pmark"}) watcher.write(state, other.read(state));
    const auto before = filesBelow(watcher.path());
    const std::filesystem::path hashes = watcher.path().string() + ".hashes";
    const auto playback =
        watcher.run("--replay '" + kept[0].string() + "' --hashes '" + hashes.string() + "'");
    EXPECT_EQ(playback.status, 0) << playback.errors;
    EXPECT_EQ(readText(hashes), readText(goldenFile(script)));
    EXPECT_EQ(filesBelow(watcher.path()), before);
    std::filesystem::remove(hashes);
  }
}

TEST(Golden, OnePixelOfTheStudioPictureChangedFailsTheScreensButNotTheSound) {
  GameFolder folder("golden-one-pixel");
  // "dview", the drawing view behind every turn: a picture record (4-byte header, then packed
  // pixels, four to a byte). The low bits of one byte are one pixel.
  auto dview = folder.read("dview");
  ASSERT_GT(dview.size(), 2000u);
  dview[1500] ^= 0x01;
  folder.write("dview", dview);
  const std::string expected = readText(goldenFile("against_the_computer"));
  const std::string actual = runHashes(folder, "against_the_computer");
  EXPECT_EQ(speakerLine(actual), speakerLine(expected));
  // The failure names the second and shows the screens there.
  const auto parting = firstDifference(expected, actual);
  ASSERT_TRUE(parting);
  const std::string why = explainFailure(folder, "against_the_computer", *parting, "one-pixel");
  EXPECT_NE(why.find("in second "), std::string::npos) << why;
  for (const char* screen : {"-last-that-agreed.png", "-first-that-differs.png"}) {
    const auto at = why.find(screen);
    ASSERT_NE(at, std::string::npos) << why;
    const auto start = why.rfind(' ', at) + 1;
    const std::filesystem::path png = why.substr(start, at + std::strlen(screen) - start);
    EXPECT_GT(std::filesystem::file_size(png), 100u) << png;
  }
}

}  // namespace
