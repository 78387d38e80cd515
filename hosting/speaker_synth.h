#pragma once
// The PC speaker as a sound: a square wave of pitClockHz / divisor Hz while it sounds, rendered
// band-limited (every edge is a windowed-sinc step placed at its exact time), then a gentle
// small-speaker filter. Used by the window's audio callback and by the headless WAV writer, so
// both hear the same thing.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace platform {

class SpeakerSynth {
 public:
  static constexpr int defaultSampleRate = 48'000;
  // Every edge is spread over this many samples; the output runs half of it late.
  static constexpr int kernelTaps = 32;
  static constexpr int kernelPhases = 256;

  explicit SpeakerSynth(int sampleRate = defaultSampleRate);

  int sampleRate() const { return sampleRate_; }
  double cyclesPerSample() const { return cyclesPerSample_; }

  // Changes must come in time order. A change earlier than the next sample to render takes
  // effect at that sample. Returns false (and drops the change) when too many are waiting.
  bool push(const SpeakerChange& change);

  // Renders count samples, the first at machine time startTime, into out (-1 to 1). Successive
  // calls normally continue where the last one ended; a different startTime moves the synth's
  // clock there (the window uses that to follow the audio device's drift).
  void render(float* out, int count, double startTime);

  // Silent with every filter at rest and no change waiting: what follows is silence until the
  // next push.
  bool quiet() const { return settled_ && pendingCount_ == 0; }

  // The machine time of the sample after the last one rendered.
  double nextSampleTime() const { return nextSampleTime_; }

 private:
  void renderBlock(float* out, int count, double startTime);
  void runEdgesUntil(double time, double blockStart);
  void apply(const SpeakerChange& change, double time, double blockStart);
  void addStep(double time, float delta, double blockStart);
  void setLevel(float level, double time, double blockStart);

  int sampleRate_;
  double cyclesPerSample_;
  static constexpr int maxBlock = 2048;
  std::array<std::array<float, kernelTaps>, kernelPhases + 1> kernel_{};
  std::vector<float> impulses_;  // maxBlock + kernelTaps

  static constexpr std::size_t maxPending = 4096;
  std::array<SpeakerChange, maxPending> pending_{};
  std::size_t pendingHead_ = 0, pendingCount_ = 0;

  bool sounding_ = false;
  std::uint32_t divisor_ = 65'536;
  float level_ = 0;      // the ideal square wave's value now
  double nextEdge_ = 0;  // machine time of the wave's next edge while sounding
  double nextSampleTime_ = 0;

  float integral_ = 0;  // sum of the placed steps: the band-limited wave
  float highPassIn_ = 0, highPassOut_ = 0;
  float lowPass_ = 0;
  float highPassPole_, lowPassGain_;
  bool settled_ = true;  // silent, and every filter at rest
};

// The whole of a speaker log from start to end as 16-bit samples, as the WAV writers want it.
std::vector<std::int16_t> renderSpeakerLog(const std::vector<SpeakerChange>& log, MachineTime start,
                                           MachineTime end,
                                           int sampleRate = SpeakerSynth::defaultSampleRate);

}  // namespace platform
