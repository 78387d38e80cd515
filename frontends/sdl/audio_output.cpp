#include "frontends/sdl/audio_output.h"

namespace sdl_frontend {

namespace {

constexpr int bufferSamples = 512;

}  // namespace

AudioOutput::~AudioOutput() {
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
  clock_ = std::make_unique<AudioClock>(have.freq, have.samples);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::push(const platform::SpeakerChange& change) {
  if (device_) queue_.push(change);
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
  static_cast<AudioOutput*>(self)->fill(reinterpret_cast<float*>(stream),
                                        bytes / int(sizeof(float)));
}

void AudioOutput::fill(float* out, int count) {
  platform::SpeakerSynth& synth = *synth_;
  const double start = clock_->nextBlockStart(double(wallClock_.now()), synth.nextSampleTime());
  while (const platform::SpeakerChange* change = queue_.front()) {
    if (!synth.push(*change)) break;
    queue_.pop();
  }
  synth.render(out, count, start);
  if (gain_ != 1)
    for (int i = 0; i < count; ++i) out[i] *= gain_;
}

}  // namespace sdl_frontend
