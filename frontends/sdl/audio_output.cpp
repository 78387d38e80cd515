#include "frontends/sdl/audio_output.h"

namespace sdl_frontend {

namespace {

constexpr int bufferSamples = 512;
// Rests between the notes of a tune are far shorter: only a waiting game's silence rests.
constexpr double restAfterSeconds = 0.5;

}  // namespace

AudioOutput::~AudioOutput() {
  if (held_) SDL_UnlockAudioDevice(device_);
  if (device_) SDL_CloseAudioDevice(device_);
}

bool AudioOutput::open(int volumePercent) {
  // Loudness follows the square of the amplitude, near enough: 50 sounds about half as loud.
  gain_ = float(volumePercent * volumePercent) / (100 * 100);
  SDL_AudioSpec want{}, have{};
  want.freq = platform::SpeakerSynth::defaultSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = bufferSamples;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  // Take the device's own block size rather than have SDL cut its blocks into ours: the sound's
  // delay behind the game must cover the blocks the device really asks for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (!device_) return false;
  synth_ = std::make_unique<platform::SpeakerSynth>(have.freq);
  clock_ = std::make_unique<frontend::AudioClock>(have.freq, have.samples);
  restAfterBlocks_ = int(restAfterSeconds * have.freq / have.samples) + 1;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::push(const platform::SpeakerChange& change) {
  if (!device_) return;
  queue_.push(change);
  if (held_) {
    // The card has run dry meanwhile: start the sound where it belongs, the usual delay behind.
    clock_->restart();
    held_ = false;
    SDL_UnlockAudioDevice(device_);
  }
}

void AudioOutput::rest() {
  // Seen empty after the audio thread's last take, the queue stays empty until our next push:
  // the audio thread clears resting_ before each take.
  if (!device_ || held_ || !queue_.empty() || !resting_.load(std::memory_order_acquire)) return;
  SDL_LockAudioDevice(device_);
  held_ = true;
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
  static_cast<AudioOutput*>(self)->fill(reinterpret_cast<float*>(stream),
                                        bytes / int(sizeof(float)));
}

void AudioOutput::fill(float* out, int count) {
  platform::SpeakerSynth& synth = *synth_;
  const double start = clock_->nextBlockStart(double(wallClock_.now()), synth.nextSampleTime());
  if (queue_.front()) resting_.store(false, std::memory_order_relaxed);
  while (const platform::SpeakerChange* change = queue_.front()) {
    if (!synth.push(*change)) break;
    queue_.pop();
  }
  synth.render(out, count, start);
  quietBlocks_ = synth.quiet() && !queue_.front() ? quietBlocks_ + 1 : 0;
  if (quietBlocks_ >= restAfterBlocks_) resting_.store(true, std::memory_order_release);
  if (gain_ != 1)
    for (int i = 0; i < count; ++i) out[i] *= gain_;
}

}  // namespace sdl_frontend
