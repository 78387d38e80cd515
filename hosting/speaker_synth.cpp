#include "hosting/speaker_synth.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr float amplitude = 0.3f;
// Tones above this are beyond hearing; a real cone just sits at its middle for them.
constexpr double highestToneHz = 18'000;
// A small speaker: no deep bass, a soft top.
constexpr double highPassHz = 40;
constexpr double lowPassHz = 9'000;
constexpr double pi = 3.14159265358979323846;

}  // namespace

SpeakerSynth::SpeakerSynth(int sampleRate)
    : sampleRate_(sampleRate),
      cyclesPerSample_(double(pitClockHz) / sampleRate),
      impulses_(maxBlock + kernelTaps, 0.0f) {
  // Windowed sinc cut off a little below half the sample rate, one table per sub-sample phase,
  // each normalised so that a step adds exactly its height.
  const double cutoff = 0.45;
  const double half = kernelTaps / 2.0;
  for (int p = 0; p <= kernelPhases; ++p) {
    const double fraction = double(p) / kernelPhases;
    double sum = 0;
    for (int k = 0; k < kernelTaps; ++k) {
      const double x = k - (half - 1) - fraction;
      const double sinc = x == 0 ? 1.0 : std::sin(2 * pi * cutoff * x) / (2 * pi * cutoff * x);
      const double w = (x + half) / kernelTaps;  // 0 to 1 across the kernel
      const double window =
          w <= 0 || w >= 1 ? 0 : 0.42 - 0.5 * std::cos(2 * pi * w) + 0.08 * std::cos(4 * pi * w);
      kernel_[p][k] = float(sinc * window);
      sum += sinc * window;
    }
    for (float& tap : kernel_[p]) tap = float(tap / sum);
  }
  highPassPole_ = float(std::exp(-2 * pi * highPassHz / sampleRate));
  lowPassGain_ = float(1 - std::exp(-2 * pi * lowPassHz / sampleRate));
}

bool SpeakerSynth::push(const SpeakerChange& change) {
  if (pendingCount_ == maxPending) return false;
  pending_[(pendingHead_ + pendingCount_) % maxPending] = change;
  ++pendingCount_;
  return true;
}

void SpeakerSynth::render(float* out, int count, double startTime) {
  while (count > 0) {
    const int n = std::min(count, maxBlock);
    renderBlock(out, n, startTime);
    out += n;
    count -= n;
    startTime += n * cyclesPerSample_;
  }
}

void SpeakerSynth::renderBlock(float* out, int count, double blockStart) {
  const double blockEnd = blockStart + count * cyclesPerSample_;
  const bool changeDue = pendingCount_ > 0 && double(pending_[pendingHead_].time) < blockEnd;
  if (settled_ && !changeDue) {
    // Silence that has died away costs nothing to render: the usual state of a waiting game.
    std::fill(out, out + count, 0.0f);
    nextSampleTime_ = blockEnd;
    return;
  }
  // After a jump of the clock the wave keeps its phase relative to the new time.
  if (sounding_ && nextEdge_ < blockStart) nextEdge_ = blockStart;
  while (pendingCount_ > 0 && double(pending_[pendingHead_].time) < blockEnd) {
    const SpeakerChange change = pending_[pendingHead_];
    pendingHead_ = (pendingHead_ + 1) % maxPending;
    --pendingCount_;
    const double at = std::max(double(change.time), blockStart);
    runEdgesUntil(at, blockStart);
    apply(change, at, blockStart);
  }
  runEdgesUntil(blockEnd, blockStart);

  for (int i = 0; i < count; ++i) {
    integral_ += impulses_[i];
    const float highPassed = integral_ - highPassIn_ + highPassPole_ * highPassOut_;
    highPassIn_ = integral_;
    highPassOut_ = highPassed;
    lowPass_ += lowPassGain_ * (highPassed - lowPass_);
    out[i] = lowPass_;
  }
  std::copy(impulses_.begin() + count, impulses_.begin() + count + kernelTaps, impulses_.begin());
  std::fill(impulses_.begin() + kernelTaps, impulses_.end(), 0.0f);
  nextSampleTime_ = blockEnd;
  settled_ = level_ == 0 && std::fabs(lowPass_) < 1e-6f && std::fabs(highPassOut_) < 1e-6f &&
             std::all_of(impulses_.begin(), impulses_.begin() + kernelTaps,
                         [](float v) { return v == 0.0f; });
  if (settled_) lowPass_ = highPassOut_ = 0;
}

void SpeakerSynth::runEdgesUntil(double time, double blockStart) {
  if (!sounding_ || level_ == 0) return;
  const double halfPeriod = divisor_ / 2.0;
  while (nextEdge_ < time) {
    addStep(nextEdge_, -2 * level_, blockStart);
    level_ = -level_;
    nextEdge_ += halfPeriod;
  }
}

void SpeakerSynth::setLevel(float level, double time, double blockStart) {
  if (level != level_) addStep(time, level - level_, blockStart);
  level_ = level;
}

void SpeakerSynth::apply(const SpeakerChange& change, double time, double blockStart) {
  const bool audible = change.divisor >= pitClockHz / highestToneHz;
  const bool wasRunning = sounding_ && level_ != 0;
  sounding_ = change.sounding;
  divisor_ = change.divisor;
  if (!sounding_ || !audible) {
    setLevel(0, time, blockStart);
    return;
  }
  // A new divisor takes over at the next edge, as the timer reloads its count there.
  if (!wasRunning) {
    setLevel(amplitude, time, blockStart);
    nextEdge_ = time + divisor_ / 2.0;
  }
}

void SpeakerSynth::addStep(double time, float delta, double blockStart) {
  const double position = std::max(0.0, (time - blockStart) / cyclesPerSample_);
  const int whole = int(position);
  const int phase = int((position - whole) * kernelPhases + 0.5);
  const auto& taps = kernel_[phase];
  float* at = impulses_.data() + whole + 1;
  for (int k = 0; k < kernelTaps; ++k) at[k] += delta * taps[k];
}

std::vector<std::int16_t> renderSpeakerLog(const std::vector<SpeakerChange>& log, MachineTime start,
                                           MachineTime end, int sampleRate) {
  SpeakerSynth synth(sampleRate);
  const double cycles = synth.cyclesPerSample();
  const std::size_t count = end > start ? std::size_t(double(end - start) / cycles) : 0;
  std::vector<std::int16_t> samples(count);
  std::array<float, 1024> block{};
  std::size_t pushed = 0;
  for (std::size_t done = 0; done < count;) {
    const int n = int(std::min<std::size_t>(block.size(), count - done));
    const double blockStart = double(start) + double(done) * cycles;
    // Changes wait in a bounded queue: top it up as the rendering moves on.
    while (pushed < log.size() && double(log[pushed].time) < blockStart + n * cycles &&
           synth.push(log[pushed]))
      ++pushed;
    synth.render(block.data(), n, blockStart);
    for (int i = 0; i < n; ++i)
      samples[done + i] = std::int16_t(std::lround(std::clamp(block[i], -1.0f, 1.0f) * 32767));
    done += std::size_t(n);
  }
  return samples;
}

}  // namespace platform
