#pragma once
// The speaker on the sound card. The game thread queues speaker changes stamped with machine
// time; the audio callback renders them a fixed time behind the game, each at its own sample.

#include <SDL.h>

#include <atomic>
#include <memory>

#include "frontends/sdl/spsc_queue.h"
#include "frontends/sdl/wall_clock.h"
#include "frontends/shared/audio_clock.h"
#include "hosting/speaker_synth.h"

namespace sdl_frontend {

class AudioOutput {
 public:
  explicit AudioOutput(const WallClock& clock) : wallClock_(clock) {}
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;
  ~AudioOutput();

  // False when there is no sound device; the game then plays silently. volumePercent: 1 to 100.
  bool open(int volumePercent);
  // Game thread.
  void push(const platform::SpeakerChange& change);
  // Game thread, before it sleeps: after a stretch of silence, holds the audio thread still
  // (it would otherwise wake a hundred times a second to hand the card zeros) until the next
  // push.
  void rest();
  // Game thread: whether nothing is to be heard until the next push (resting, or no device).
  bool resting() const { return !device_ || held_; }

 private:
  static void callback(void* self, Uint8* stream, int bytes);
  void fill(float* out, int count);

  const WallClock& wallClock_;
  SDL_AudioDeviceID device_ = 0;
  SpscQueue<platform::SpeakerChange, 8192> queue_;
  // Audio thread only, once the device runs.
  std::unique_ptr<platform::SpeakerSynth> synth_;
  std::unique_ptr<frontend::AudioClock> clock_;
  int quietBlocks_ = 0;
  float gain_ = 1;
  // Set by the audio thread once it has rendered restAfterBlocks quiet blocks with nothing
  // queued; cleared before it takes a change from the queue.
  std::atomic<bool> resting_{false};
  int restAfterBlocks_ = 0;
  bool held_ = false;  // game thread: it holds the device's lock
};

}  // namespace sdl_frontend
