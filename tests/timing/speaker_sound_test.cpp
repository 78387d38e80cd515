// The game's sounds as the headless driver renders them to a WAV file: the typed-character
// click, the fanfare of a correct answer and the blips of a time-up, found by their pitch and
// rhythm in the audio of a real game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/game/game_run.h"
#include "tests/timing/wav_bursts.h"

namespace {

bool near(double value, double expected, double tolerance) {
  return std::abs(value - expected) <= tolerance;
}

// Where `count` bursts of `hz` and `ticks` each, starting `period` ticks apart, come in a row
// with no burst close before or after them: the index of the first, or -1.
int findPattern(const std::vector<Burst>& bursts, double hz, double ticks, int count,
                double period) {
  const auto matches = [&](const Burst& b) {
    return near(b.hz, hz, hz * 0.01) && near(b.ticks, ticks, 0.1);
  };
  for (int i = 0; i + count <= int(bursts.size()); ++i) {
    bool all = true;
    for (int k = 0; k < count && all; ++k) {
      const Burst& b = bursts[i + k];
      all = matches(b) && near(b.startTick, bursts[i].startTick + k * period, 0.1);
    }
    // No other burst starts where the pattern would have gone on, before or after it.
    const double margin = std::max(period, 2.0) + 0.5;
    const double first = bursts[i].startTick, last = bursts[i + count - 1].startTick;
    const bool quietBefore = i == 0 || bursts[i - 1].startTick < first - margin;
    const bool quietAfter =
        i + count == int(bursts.size()) || bursts[i + count].startTick > last + margin;
    if (all && quietBefore && quietAfter) return i;
  }
  return -1;
}

TEST(SpeakerSound, GameSoundsInTheRenderedAudio) {
  const game_test::GameFolder folder("speaker-sound");
  const std::string script =
      std::string(
          "until-text AGAINST THE COMPUTER?\n"
          "key -\nkey +\n"  // silence the theme so that only the effects are heard
          "key enter\n"
          "until-text MALE OR FEMALE CONTESTANT?\n"
          "key enter\n"
          "until-text ANOTHER PLAYER?\n"
          "key right\nkey enter\n"
          "until-text YOUR NAME\n"
          "wait 30\ntype A\nwait 30\nkey enter\n") +
      game_test::solveRegularTurn() +
      "until-text PRESS ENTER TO BEGIN 7200\n"
      "key enter\n"
      "until-text TIME IS UP! 7200\n"
      "wait 60\n";
  const auto wav = folder.path() / "game.wav";
  const auto result = folder.play(script, "--audio '" + wav.string() + "'");
  ASSERT_EQ(result.status, 0) << result.errors;
  const std::vector<Burst> bursts = findBursts(readWav(wav.string()));

  // The typed A: one 523 Hz tone of one tick.
  EXPECT_GE(findPattern(bursts, 523.3, 1, 1, 0), 0);
  // CORRECT ANSWER!: eight 1397 Hz beeps of 3 ticks with 3-tick gaps.
  EXPECT_GE(findPattern(bursts, 1397.1, 3, 8, 6), 0);
  // TIME IS UP!: ten 131 Hz blips of one tick with one-tick gaps, 20 ticks in all.
  EXPECT_GE(findPattern(bursts, 130.8, 1, 10, 2), 0);
}

}  // namespace
