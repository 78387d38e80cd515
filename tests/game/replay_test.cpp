// A replay is shared between people: one that is not this game's, was made on another data
// set, or has been changed says so, with a status of its own, and never plays as if it were
// sound.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "formats/replay_format.h"
#include "frontends/headless/driver.h"
#include "tests/game/game_run.h"

namespace fs = std::filesystem;
using namespace game_test;

namespace {

using Bytes = std::vector<std::uint8_t>;

// A missing file gives no bytes rather than an error.
Bytes readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the driver can read the file
// straight afterwards.
void writeBytes(const fs::path& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Records one short match, then plays altered copies of its replay in fresh folders, checking both
// the exit status and the reason given.
TEST(Replay, AReplayThatCannotBePlayedAsRecordedSaysWhyWithAStatusOfItsOwn) {
  GameFolder played("replay-made");
  ASSERT_EQ(played.play(setupTwoPlayers("ANNA", "BEN") + solveRegularTurn()).status, 0);
  // One match was played in this new folder, so the first entry is its replay.
  const fs::path file = fs::directory_iterator(played.path() / "replays")->path();
  EXPECT_TRUE(file.filename().string().ends_with("-ANNA-BEN.replay")) << file;
  const Bytes good = readBytes(file);
  const formats::Replay replay = formats::decodeReplay(good.data(), good.size()).replay;
  // With no keys recorded, the changed-key case below would alter nothing and play back as
  // recorded.
  ASSERT_GT(replay.keys.size(), 10u);

  // Changes a copy and encodes it anew, so the file stays well formed and only the chosen field is
  // off. The cut-short case drops raw bytes instead.
  auto changed = [&](auto change) {
    formats::Replay r = replay;
    change(r);
    return formats::encodeReplay(r);
  };
  struct Case {
    const char* what;
    Bytes bytes;
    bool otherData;  // the watcher's data set has one picture changed
    int status;
    const char* message;
  };
  const Case cases[] = {
      {"as recorded", good, false, 0, ""},
      {"cut short", Bytes(good.begin(), good.end() - 20), false, headless::replayUnplayable,
       "cut short"},
      {"another version of the game", changed([](auto& r) { r.gameVersion = "0.9.1"; }), false,
       headless::replayUnplayable, "made with version 0.9.1 of the game"},
      {"another data set", good, true, headless::replayUnplayable,
       "another data set or pack: its dview is not the one here"},
      // The N of BEN typed as M: the names on the screen part from the second it was typed in.
      {"a key changed", changed([](auto& r) {
         for (auto& key : r.keys)
           if (key.character == 'N') key.character = 'M';
       }),
       false, headless::replayDiffers, "differs from the recording in second "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made afresh for each case, so a changed dview does not carry over to the next.
    GameFolder watcher("replay-watcher");
    if (c.otherData) {
      Bytes dview = watcher.read("dview");
      // The length stays the same, so only the contents can tell the two data sets apart.
      dview[1500] ^= 1;
      watcher.write("dview", dview);
    }
    // Lies beside the watcher's folder, whose destructor does not reach it, hence the removal at
    // the end of the loop.
    const fs::path copy = watcher.path().string() + ".replay";
    writeBytes(copy, c.bytes);
    const auto result = watcher.run("--replay '" + copy.string() + "'");
    EXPECT_EQ(result.status, c.status) << result.errors;
    // An empty message is found at position 0, so the sound replay is judged by its status alone.
    EXPECT_NE(result.errors.find(c.message), std::string::npos) << result.errors;
    fs::remove(copy);
  }
}

// What ffprobe says of the file, or nothing without ffprobe.
std::optional<std::string> probe(const fs::path& file) {
  if (std::system("command -v ffprobe >/dev/null 2>&1") != 0) return std::nullopt;
  const fs::path out = file.string() + ".probe";
  const std::string command =
      "ffprobe -v error -show_entries format=duration:stream=codec_type,"
      "width,height -of compact '" +
      file.string() + "' > '" + out.string() + "'";
  // An ffprobe that fails gives an empty string, not nullopt: the caller skips only when the tool
  // is absent and otherwise fails its checks.
  if (std::system(command.c_str()) != 0) return "";
  const Bytes text = readBytes(out);
  fs::remove(out);
  return std::string(text.begin(), text.end());
}

TEST(Replay, AReplayBecomesAVideoOfItsLengthWithItsSound) {
  GameFolder played("video-made");
  ASSERT_EQ(played.play(setupTwoPlayers("ANNA", "BEN") + solveRegularTurn()).status, 0);
  const fs::path file = fs::directory_iterator(played.path() / "replays")->path();
  const Bytes bytes = readBytes(file);
  const formats::Replay replay = formats::decodeReplay(bytes.data(), bytes.size()).replay;
  const fs::path video = played.path().string() + ".mp4";
  const auto result =
      played.run("--replay '" + file.string() + "' --video '" + video.string() + "'");
  const auto probed = probe(video);
  // Done before any check can leave the test; remove accepts a file that was never made.
  fs::remove(video);
  // Comes before the status check, so a machine without ffprobe skips even if making the video
  // failed.
  if (!probed) GTEST_SKIP() << "no ffprobe here (scripts/test.sh installs ffmpeg)";
  ASSERT_EQ(result.status, 0) << result.errors;
  // The compact form puts a stream's fields on one line, which ties this size to the video stream.
  EXPECT_NE(probed->find("codec_type=video|width=960|height=720"), std::string::npos) << *probed;
  EXPECT_NE(probed->find("codec_type=audio"), std::string::npos) << *probed;
  const auto at = probed->find("duration=");
  ASSERT_NE(at, std::string::npos) << *probed;
  // Skips the nine characters of "duration="; stod stops at the first character that is not part
  // of the number.
  const double seconds = std::stod(probed->substr(at + 9));
  // endTime counts ticks of the PC timer, 1,193,182 a second: 11,931,820 ticks are 10 seconds, and
  // a video of 9.9 to 10.1 seconds would pass.
  EXPECT_NEAR(seconds, double(replay.endTime) / 1'193'182, 0.1);
}

}  // namespace
