#include "frontends/shared/audio_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "hosting/speaker_synth.h"

namespace {

using platform::pitClockHz;

struct Heard {
  double onsetDelaySeconds;  // from the tone's machine time to when the card plays it
  double lengthSeconds;
};

// The first and the last sample that can be heard.
std::pair<std::size_t, std::size_t> soundingSamples(const std::vector<float>& played) {
  std::size_t first = 0, last = 0;
  for (std::size_t i = 0; i < played.size(); ++i)
    if (std::fabs(played[i]) > 0.05f) {
      if (!first) first = i;
      last = i;
    }
  return {first, last};
}

// A sound card whose clock runs 0.02 % fast calls back irregularly, now and then two blocks at
// once; the game queues each change as its time comes. What does the listener hear of a one-tick
// tone played a few seconds in?
Heard playOneTickTone(int bufferSamples) {
  const int rate = platform::SpeakerSynth::defaultSampleRate;
  const double cardRate = rate * 1.0002;
  platform::SpeakerSynth synth(rate);
  frontend::AudioClock clock(rate, bufferSamples);
  const double toneStart = 3.0 * pitClockHz + 1234, toneEnd = toneStart + pitClockHz / 60.0;
  bool startQueued = false, endQueued = false;
  std::mt19937 random(7);
  std::uniform_real_distribution<double> jitter(0, 0.004);
  std::vector<float> played;
  std::vector<float> block(bufferSamples);
  for (int k = 0; k * double(bufferSamples) / cardRate < 4.0; ++k) {
    // Block k is asked for when block k - 1 starts playing, a little late, and every tenth
    // call comes together with the next one.
    double wall = (k - 1) * double(bufferSamples) / cardRate + jitter(random);
    if (k % 10 == 9) wall -= double(bufferSamples) / cardRate;
    const double now = wall * pitClockHz;
    // The game thread queues a change about a millisecond after its time.
    const double queuedBy = now - 0.001 * pitClockHz;
    if (!startQueued && toneStart <= queuedBy)
      startQueued = synth.push({platform::MachineTime(toneStart), true, 2280});
    if (!endQueued && toneEnd <= queuedBy)
      endQueued = synth.push({platform::MachineTime(toneEnd), false, 2280});
    synth.render(block.data(), bufferSamples, clock.nextBlockStart(now, synth.nextSampleTime()));
    played.insert(played.end(), block.begin(), block.end());
  }
  const auto [first, last] = soundingSamples(played);
  // Block k is played from when block k - 1 is done: sample i at i / cardRate seconds.
  const double onset = double(first) / cardRate;
  return {onset - toneStart / pitClockHz, double(last - first) / cardRate};
}

TEST(AudioClock, AOneTickToneLastsOneTickAndComesSoonAfterWhateverTheBuffer) {
  for (int bufferSamples : {128, 512, 1024, 4096}) {
    SCOPED_TRACE(bufferSamples);
    const Heard heard = playOneTickTone(bufferSamples);
    EXPECT_NEAR(heard.lengthSeconds, 1.0 / 60, 0.001);
    EXPECT_GT(heard.onsetDelaySeconds, 0.0);
    // The delay is fixed: two blocks and a margin, or 20 ms at least, then the block that the
    // card plays first (and the callbacks' lateness).
    const double blockSeconds = double(bufferSamples) / platform::SpeakerSynth::defaultSampleRate;
    EXPECT_LT(heard.onsetDelaySeconds,
              std::max(0.020, 2 * blockSeconds + 0.005) + blockSeconds + 0.005);
    if (bufferSamples <= 256) {  // what the window asks for
      EXPECT_LT(heard.onsetDelaySeconds, 0.030);
    }
  }
}

// A waiting game lets the card rest: no blocks for seconds, and the game wakes only every other
// tick while the screen stands still, so the first change after the rest is queued a tick and
// a millisecond late. The card then starts afresh, its first block played at once.
TEST(AudioClock, AfterARestAToneQueuedATickLateLastsOneTickAndComesWithin40Milliseconds) {
  const int rate = platform::SpeakerSynth::defaultSampleRate, bufferSamples = 512;
  const double cardRate = rate * 1.0002, blockSeconds = bufferSamples / cardRate;
  const double tick = pitClockHz / 60.0;
  platform::SpeakerSynth synth(rate);
  frontend::AudioClock clock(rate, bufferSamples);
  std::vector<float> block(bufferSamples);
  const double toneStart = 3.0 * pitClockHz + 1234, toneEnd = toneStart + tick;
  // Silence until the card rests, shortly before the tone: too short a gap for the card to
  // see it has fallen behind.
  for (int k = 0; (k + 1) * blockSeconds < toneStart / pitClockHz - 0.03; ++k)
    synth.render(block.data(), bufferSamples,
                 clock.nextBlockStart(k * blockSeconds * pitClockHz, synth.nextSampleTime()));

  const double resumed = (toneStart + tick) / pitClockHz + 0.001;  // wall seconds
  ASSERT_TRUE(synth.push({platform::MachineTime(toneStart), true, 2280}));
  clock.restart();
  bool endQueued = false;
  std::vector<float> played;
  for (int k = 0; k * blockSeconds < 0.5; ++k) {
    const double now = (resumed + std::max(k - 1, 0) * blockSeconds) * pitClockHz;
    // Awake at every tick again, the game queues the end a millisecond after its time.
    if (!endQueued && toneEnd <= now - 0.001 * pitClockHz)
      endQueued = synth.push({platform::MachineTime(toneEnd), false, 2280});
    synth.render(block.data(), bufferSamples, clock.nextBlockStart(now, synth.nextSampleTime()));
    played.insert(played.end(), block.begin(), block.end());
  }
  const auto [first, last] = soundingSamples(played);
  ASSERT_GT(last, first);
  EXPECT_NEAR(double(last - first) / cardRate, 1.0 / 60, 0.001);
  const double onsetDelay = resumed + first / cardRate - toneStart / pitClockHz;
  EXPECT_GT(onsetDelay, 0.0);
  EXPECT_LT(onsetDelay, 0.040);
}

}  // namespace
