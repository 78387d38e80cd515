// speaker.wasm: the layer's speaker synth on its own, for the page's AudioWorklet, which
// renders the game's stamped speaker changes a fixed delay behind the game, as the window's
// audio callback does.
#include <emscripten.h>

#include <memory>

#include "frontends/shared/audio_clock.h"
#include "frontends/web/card_clock.h"
#include "hosting/speaker_synth.h"

namespace {

// An AudioWorklet renders 128 frames a call.
constexpr int blockFrames = 128;
// The page's reading of the card's clock wanders by up to a burst: a pitch change of a tenth
// of the window's at most, a sixtieth of a semitone, is still ample for the clocks' drift.
constexpr double maxSlew = 0.001;
constexpr int maxChanges = 256;

std::unique_ptr<platform::SpeakerSynth> synth;
std::unique_ptr<frontend::AudioClock> audioClock;
web_frontend::CardClock cardClock;
float samples[blockFrames];
double changes[3 * maxChanges];

}  // namespace

extern "C" {

// burstFrames: how many frames the browser renders at once (its base latency).
EMSCRIPTEN_KEEPALIVE void speakerStart(int sampleRate, int burstFrames) {
  synth = std::make_unique<platform::SpeakerSynth>(sampleRate);
  audioClock =
      std::make_unique<frontend::AudioClock>(sampleRate, blockFrames, burstFrames, maxSlew);
}

EMSCRIPTEN_KEEPALIVE float* speakerSamples() {
  return samples;
}
EMSCRIPTEN_KEEPALIVE double* speakerChanges() {
  return changes;
}
EMSCRIPTEN_KEEPALIVE int speakerMaxChanges() {
  return maxChanges;
}
// How far behind the game the sound runs, in machine cycles.
EMSCRIPTEN_KEEPALIVE double speakerDelayCycles() {
  return audioClock->delayCycles();
}

// Takes count changes from speakerChanges() (machine time, sounding, divisor); returns how many
// fitted in the synth's queue.
EMSCRIPTEN_KEEPALIVE int speakerPush(int count) {
  for (int i = 0; i < count; ++i) {
    const double* c = changes + 3 * i;
    if (!synth->push({platform::MachineTime(c[0]), c[1] != 0, std::uint32_t(c[2])})) return i;
  }
  return count;
}

// The game's time when the page posted, with the card's time as the page saw it; afresh after
// the card or the game's clock stood still.
EMSCRIPTEN_KEEPALIVE void speakerClock(double machineNow, double cardSeconds, int afresh) {
  if (afresh) cardClock.restart();
  cardClock.note(machineNow, cardSeconds);
}
// The game's time at this card time.
EMSCRIPTEN_KEEPALIVE double speakerMachineTime(double cardSeconds) {
  return cardClock.machineTime(cardSeconds);
}

// Renders the next block into speakerSamples(); machineNow is the game's time now.
EMSCRIPTEN_KEEPALIVE void speakerRender(double machineNow) {
  synth->render(samples, blockFrames,
                audioClock->nextBlockStart(machineNow, synth->nextSampleTime()));
}

}  // extern "C"
