#include "hosting/speaker_synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using platform::MachineTime;
using platform::pitClockHz;
using platform::SpeakerChange;
using platform::SpeakerSynth;

constexpr MachineTime oneTick = pitClockHz / 60;

// Renders the changes in blocks of blockSize samples, for seconds of machine time.
std::vector<float> render(const std::vector<SpeakerChange>& changes, int blockSize,
                          double seconds) {
  SpeakerSynth synth;
  for (const SpeakerChange& c : changes) synth.push(c);
  std::vector<float> out(std::size_t(seconds * synth.sampleRate()));
  for (std::size_t at = 0; at < out.size(); at += blockSize) {
    const int n = int(std::min<std::size_t>(blockSize, out.size() - at));
    synth.render(out.data() + at, n, double(at) * synth.cyclesPerSample());
  }
  return out;
}

double amplitudeAt(const std::vector<float>& samples, double hz, std::size_t from,
                   std::size_t count) {
  double re = 0, im = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double phase = 2 * 3.14159265358979 * hz * double(i) / SpeakerSynth::defaultSampleRate;
    re += samples[from + i] * std::cos(phase);
    im += samples[from + i] * std::sin(phase);
  }
  return 2 * std::hypot(re, im) / double(count);
}

TEST(SpeakerSynth, AOneTickToneLastsOneTickWhateverTheBlockSize) {
  const MachineTime start = pitClockHz / 10 + 777;  // not on a sample boundary
  const std::vector<SpeakerChange> tone{{start, true, 2280}, {start + oneTick, false, 2280}};
  for (int blockSize : {1, 64, 441, 512, 4096}) {
    SCOPED_TRACE(blockSize);
    const auto out = render(tone, blockSize, 0.3);
    // The tone shows as its first and last edges: find where the signal is clearly away from
    // silence.
    std::size_t first = 0, last = 0;
    for (std::size_t i = 0; i < out.size(); ++i)
      if (std::fabs(out[i]) > 0.05f) {
        if (!first) first = i;
        last = i;
      }
    const double startMs = first * 1000.0 / SpeakerSynth::defaultSampleRate;
    const double lengthMs = (last - first) * 1000.0 / SpeakerSynth::defaultSampleRate;
    EXPECT_NEAR(startMs, 100.65, 1.0);
    EXPECT_NEAR(lengthMs, 1000.0 / 60, 1.0);
  }
}

TEST(SpeakerSynth, HighTonesDoNotAlias) {
  // Divisor 178: 6.7 kHz, whose fifth and seventh harmonics would fold back to 14.5 kHz and
  // 1.1 kHz if the edges were not band-limited.
  const double hz = double(pitClockHz) / 178;
  const auto out = render({{0, true, 178}}, 512, 0.5);
  const double fundamental = amplitudeAt(out, hz, 4800, 19200);
  EXPECT_GT(fundamental, 0.1);
  for (double alias : {48000 - 5 * hz, 7 * hz - 48000}) {
    SCOPED_TRACE(alias);
    EXPECT_LT(amplitudeAt(out, alias, 4800, 19200), fundamental / 300);
  }
}

TEST(SpeakerSynth, StartsAndStopsWithoutClicksAndSettlesToSilence) {
  const MachineTime start = pitClockHz / 20;
  const MachineTime stop = start + 5 * oneTick;
  const auto out = render({{start, true, 2280}, {stop, false, 2280}}, 256, 1.0);
  auto largestJump = [&](MachineTime from, MachineTime to) {
    float largest = 0;
    for (std::size_t i = std::size_t(from / 24.86) + 1; i < std::size_t(to / 24.86); ++i)
      largest = std::max(largest, std::fabs(out[i] - out[i - 1]));
    return largest;
  };
  // Starting and stopping move the cone no more abruptly than the tone's own edges do.
  const float toneEdge = largestJump(start + oneTick, stop - oneTick);
  EXPECT_GT(toneEdge, 0.05f);
  EXPECT_LE(largestJump(start - pitClockHz / 1000, start + pitClockHz / 1000), toneEdge);
  EXPECT_LE(largestJump(stop - pitClockHz / 1000, stop + pitClockHz / 1000), toneEdge);
  EXPECT_LT(std::fabs(out.back()), 0.001f);
  for (std::size_t i = 0; i < std::size_t(0.04 * 48000); ++i) EXPECT_EQ(out[i], 0.0f);
}

TEST(SpeakerSynth, ChangesLaterThanTheirTimeStillSound) {
  SpeakerSynth synth;
  std::vector<float> out(4800);
  synth.render(out.data(), 2400, 0);
  // This one should have started 10 ms ago: it starts at once instead of being lost.
  synth.push({MachineTime(synth.nextSampleTime()) - pitClockHz / 100, true, 2280});
  synth.render(out.data() + 2400, 2400, synth.nextSampleTime());
  EXPECT_GT(*std::max_element(out.begin() + 2400, out.begin() + 2500), 0.1f);
}

}  // namespace
