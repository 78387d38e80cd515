#include "frontends/sdl/audio_output.h"

#include <cmath>

namespace sdl_frontend {

namespace {

// How far behind the game the sound is rendered: enough for the game to have queued every
// change by then, little enough to hear it with the picture.
constexpr double renderDelaySeconds = 0.020;
// Beyond this the device has stalled or just started: jump rather than follow.
constexpr double resyncSeconds = 0.050;
// Share of the remaining error taken up at each callback: follows the sound card's drift
// without moving any one tone by a perceptible amount.
constexpr double followRate = 0.02;
constexpr int bufferSamples = 512;

}  // namespace

AudioOutput::~AudioOutput() {
  if (device_) SDL_CloseAudioDevice(device_);
  delete synth_;
}

bool AudioOutput::open() {
  SDL_AudioSpec want{}, have{};
  want.freq = platform::SpeakerSynth::defaultSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = bufferSamples;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  synth_ = new platform::SpeakerSynth(have.freq);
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
  const double target = double(clock_.now()) - renderDelaySeconds * platform::pitClockHz;
  const double error = target - nextStart_;
  if (nextStart_ < 0 || std::fabs(error) > resyncSeconds * platform::pitClockHz)
    nextStart_ = target;
  else
    nextStart_ += error * followRate;
  if (nextStart_ < 0) nextStart_ = 0;
  while (const platform::SpeakerChange* change = queue_.front()) {
    if (!synth.push(*change)) break;
    queue_.pop();
  }
  synth.render(out, count, nextStart_);
  nextStart_ = synth.nextSampleTime();
}

}  // namespace sdl_frontend
