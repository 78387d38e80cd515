#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/timing/timing_fixture.h"
#include "timing/song_table.h"

namespace {

using Music = TimingTest;
using Sounds = std::vector<TimingTest::Sound>;

// Divisors the songs use, worked out by hand from the note bytes.
constexpr std::uint32_t c5 = 2280;           // note 0x07
constexpr std::uint32_t c3 = 2280 * 4;       // note 0x05, 131 Hz
constexpr std::uint32_t f6 = 1709 / 2;       // note 0x58, 1397 Hz
constexpr std::uint32_t lowestTone = 65535;  // the gap tick

// Songs that end by themselves, as heard from the speaker: (divisor or 0 for silence, ticks).
TEST_F(Music, EffectsSoundAsWritten) {
  struct Case {
    int song;
    Sounds sounds;
  };
  const auto repeat = [](int times, Sounds pattern) {
    Sounds all;
    for (int i = 0; i < times; ++i) all.insert(all.end(), pattern.begin(), pattern.end());
    all.pop_back();  // the closing rest is silence after the last change
    return all;
  };
  const Case cases[] = {
      {2, {{c5, 1}}},
      {7, repeat(10, {{c3, 1}, {0, 1}})},
      {10, repeat(8, {{f6, 3}, {0, 3}})},
      // transpose 9: B + 9 semitones is table entry 20 (718), at octaves 9 and 8
      {0, {{718 / 4, 2}, {718 / 2, 2}, {718 / 4, 2}, {718 / 2, 2}}},
      {1, {{2280 * 8, 1}, {2280 * 4, 1}, {2280 * 2, 1}}},
      // octave 2 shifts 2280 left by 5, and the 16-bit divisor loses its top bit
      {5, {{(2280 << 5) & 0xFFFF, 11}, {0, 2}, {(2280 << 5) & 0xFFFF, 16}}},
      {9, {{1709, 2}, {1709 * 2, 7}, {1709 * 4, 2}, {1709 * 8, 2}}},
      // gap mode: one tick of the lowest tone after a note, silence after a rest
      {6,
       {{(1709 << 5) & 0xFFFF, 4},
        {lowestTone, 1},
        {0, 2},
        {(1709 << 5) & 0xFFFF, 4},
        {lowestTone, 1},
        {0, 2},
        {(1709 << 5) & 0xFFFF, 7},
        {lowestTone, 1}}},
  };
  startTimerServices();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.song);
    const platform::MachineTime start = host.now();
    playSong(Song(c.song));
    waitTicks(600);
    EXPECT_EQ(soundsSince(start), c.sounds);
    EXPECT_EQ(musicState.voices[1].state, voiceIdle);
  }
}

TEST_F(Music, SlideStepsEverySecondTick) {
  startTimerServices();
  playSong(Song::unusedSlide);
  std::vector<std::uint32_t> divisors;
  for (int i = 0; i < 7; ++i) {
    waitTicks(1);
    divisors.push_back(musicState.voices[1].divisor);
  }
  // The note comes on the first tick, with the slide set after that tick's slide step; 0x0C00
  // complemented is 0xF3FF, so each step takes 0x0C01 away, wrapping at 16 bits.
  const std::vector<std::uint32_t> expected = {9120, 9120, 6047, 6047, 2974, 2974, 65437};
  EXPECT_EQ(divisors, expected);
}

// What the speaker sounded in the middle of the given tick after `start`: a divisor, or 0.
std::uint32_t heardAt(const std::vector<platform::SpeakerChange>& log, platform::MachineTime start,
                      int tick) {
  const platform::MachineTime t = start + tick * gameTickCycles + gameTickCycles / 2;
  std::uint32_t heard = 0;
  for (const auto& change : log)
    if (change.time <= t) heard = change.sounding ? change.divisor : 0;
  return heard;
}

TEST_F(Music, EffectCutsThroughTheTuneWhichRunsOnUnderneath) {
  startTimerServices();
  playSong(Song::titleTheme);
  waitTicks(100);
  const platform::MachineTime effectStart = host.now();
  playSong(Song::correctAnswer);
  waitTicks(200);
  const auto mixed = host.speakerLog;

  // The same tune alone, from the same point.
  host.speakerLog.clear();
  silenceSound();
  playSong(Song::titleTheme);
  waitTicks(100);
  const platform::MachineTime aloneStart = host.now();
  waitTicks(200);
  const auto alone = host.speakerLog;

  // Eight beeps of 3 ticks with 3-tick rests; the voice ends on tick 49.
  for (int tick = 1; tick < 49; ++tick)
    EXPECT_EQ(heardAt(mixed, effectStart, tick), (tick - 1) % 6 < 3 ? f6 : 0u) << tick;
  // From then on the tune is heard at the note it had reached meanwhile.
  for (int tick = 49; tick < 200; ++tick)
    EXPECT_EQ(heardAt(mixed, effectStart, tick), heardAt(alone, aloneStart, tick)) << tick;
  EXPECT_NE(heardAt(mixed, effectStart, 60), 0u);
}

TEST_F(Music, MutedSongsWaitAtTheirStart) {
  startTimerServices();
  silenceSound();  // the '-' key
  musicState.soundOff = 1;
  playSong(Song::keyClick);
  waitTicks(50);
  EXPECT_TRUE(host.speakerLog.empty() || !host.speakerLog.back().sounding);
  EXPECT_EQ(musicState.voices[1].position, 1);
  EXPECT_EQ(musicState.voices[1].ticksLeft, 1);
  const platform::MachineTime unmuted = host.now();
  musicState.soundOff = 0;  // the '+' key
  waitTicks(50);
  EXPECT_EQ(soundsSince(unmuted), (Sounds{{c5, 1}}));
}

TEST_F(Music, SilenceStopsEveryVoice) {
  startTimerServices();
  playSong(Song::titleTheme);
  playSong(Song::correctAnswer);
  waitTicks(8);  // in the third beep
  EXPECT_TRUE(pc.speakerSounding());
  silenceSound();
  EXPECT_FALSE(pc.speakerSounding());
  waitTicks(100);
  EXPECT_FALSE(pc.speakerSounding());
  for (const Voice& voice : musicState.voices) EXPECT_EQ(voice.state, voiceIdle);
}

TEST_F(Music, SongNumbersOutsideTheTableAreIgnored) {
  startTimerServices();
  for (int song : {13, 50, 99, 200, -1}) playSong(Song(song));
  for (const Voice& voice : musicState.voices) EXPECT_EQ(voice.state, voiceIdle);
  waitTicks(10);
  EXPECT_TRUE(host.speakerLog.empty());
}

TEST_F(Music, TheTickThatEndsASecondHasNoMusicStep) {
  startTimerServices();
  startClock(20, 0);
  waitTicks(59);
  const platform::MachineTime start = host.now();
  playSong(Song::keyClick);
  waitTicks(5);
  // Tick 60 ends the second and skips the step; the tone comes a tick late, still one tick.
  ASSERT_FALSE(host.speakerLog.empty());
  EXPECT_EQ(host.speakerLog.front().time, start + 2 * gameTickCycles);
  EXPECT_EQ(soundsSince(start), (Sounds{{c5, 1}}));
}

TEST_F(Music, MusicStopsAfterTheClockRunsOutUntilItIsPaused) {
  startTimerServices();
  startClock(1, 0);
  waitTicks(60);
  ASSERT_EQ(timerState.clockExpired, 1);
  playSong(Song::keyClick);
  waitTicks(100);
  EXPECT_TRUE(host.speakerLog.empty());
  const platform::MachineTime paused = host.now();
  timerState.clockPaused = 1;
  waitTicks(10);
  EXPECT_EQ(soundsSince(paused), (Sounds{{c5, 1}}));
}

// The two composed tunes: their counts, their loop and their shape as melodies.
TEST_F(Music, ComposedTunesHaveTheirLengthsAndLoop) {
  struct Case {
    int song;
    int notes, rests, ticks;
  };
  for (const Case& c : {Case{11, 156, 160, 1656}, Case{12, 48, 48, 816}}) {
    SCOPED_TRACE(c.song);
    const auto bytes = songTable[c.song];
    ASSERT_EQ(bytes[0], 0);
    ASSERT_EQ(bytes[1], op::gapOff);
    int notes = 0, rests = 0, ticks = 0;
    std::vector<int> divisors;
    std::size_t at = 2;
    while (bytes[at] == op::note || bytes[at] == op::rest) {
      if (bytes[at] == op::note) {
        ++notes;
        ticks += bytes[at + 2];
        const int s = bytes[at + 1] >> 4, o = bytes[at + 1] & 15;
        ASSERT_LT(s, 12);
        divisors.push_back(o <= 7 ? noteDivisors[s] << (7 - o) : noteDivisors[s] >> (o - 7));
        at += 3;
      } else {
        ++rests;
        ticks += bytes[at + 1];
        at += 2;
      }
    }
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(rests, c.rests);
    EXPECT_EQ(ticks, c.ticks);
    ASSERT_EQ(at + 3, bytes.size());
    EXPECT_EQ(bytes[at], op::jump);
    EXPECT_EQ(bytes[at + 1] | bytes[at + 2] << 8, 2);

    // A singable line: within two octaves, no step wider than an octave (the loop included).
    const auto semitones = [](int from, int to) { return 12 * std::log2(double(from) / to); };
    const auto [low, high] = std::minmax_element(divisors.begin(), divisors.end());
    EXPECT_LE(semitones(*high, *low), 24.5);
    for (std::size_t i = 0; i < divisors.size(); ++i)
      EXPECT_LE(std::abs(semitones(divisors[i], divisors[(i + 1) % divisors.size()])), 12.5)
          << "note " << i;
  }
}

TEST_F(Music, ThemeRepeatsAfterEachPass) {
  startTimerServices();
  const platform::MachineTime start = host.now();
  playSong(Song::titleTheme);
  waitTicks(816 * 2);
  const Sounds sounds = soundsSince(start);
  ASSERT_EQ(sounds.size(), 4u * 48 - 1);  // the last rest is the silence after the end
  for (std::size_t i = 0; i + 1 < 2 * 48; ++i) EXPECT_EQ(sounds[i], sounds[i + 2 * 48]) << i;
  EXPECT_EQ(sounds[0], (Sound{noteDivisors[7] * 2, 16}));  // G4
}

}  // namespace
