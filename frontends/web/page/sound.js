'use strict';
// The page's sound: the game's stamped speaker changes go to the layer's synth in an
// AudioWorklet (speaker-worklet.js), which renders them a fixed delay behind the game's clock.
// The sound device is stopped through a long silence, which costs the browser a good share of
// a core even when it plays nothing, and started again at the next change.
// eslint-disable-next-line no-unused-vars
function scribblotSound(clockMs) {
  const pitClockHz = 1193182;
  // Below this divisor the tone is above hearing, and the synth renders silence.
  const inaudibleDivisor = pitClockHz / 18000;
  const quietAfterMs = 1000;
  const speakerWasm = fetch(scribblotFiles['speaker.wasm']).then((r) => r.arrayBuffer());
  const machineNow = () => (clockMs() * pitClockHz) / 1000;

  return {
    context: null,
    node: null,
    waiting: [],
    wanted: false,     // the page is shown and the game plays
    quiet: false,      // stopped through a silence
    restart: false,    // the device was stopped: the next changes say so
    afresh: true,      // the device or the game's clock stood still: the next post says so
    silentSince: 0,    // machine time from which the speaker is silent, or Infinity

    // Resolves once the sound plays, or cannot.
    start() {
      try {
        // Blocks of about 20 ms: a device that wakes twice as often costs twice the CPU.
        this.context = new AudioContext({ latencyHint: 'playback' });
      } catch (e) {
        console.warn('scribblot: no sound:', e);
        return Promise.resolve();
      }
      return Promise.all([speakerWasm, this.context.audioWorklet.addModule(scribblotFiles['speaker-worklet.js'])])
        .then(([wasm]) => {
          this.node = new AudioWorkletNode(this.context, 'scribblot-speaker', {
            numberOfInputs: 0,
            outputChannelCount: [1],
            // The frames the browser renders at once, which sets how far behind the sound runs.
            processorOptions: { wasm, burstFrames: Math.round((this.context.baseLatency || 0) * this.context.sampleRate) },
          });
          this.node.connect(this.context.destination);
          this.wanted = true;
          this.post();
        })
        .catch((e) => console.warn('scribblot: no sound:', e));
    },

    play(changes) {
      this.waiting.push(changes);
      const n = changes.length;
      const silent = !changes[n - 2] || changes[n - 1] < inaudibleDivisor;
      this.silentSince = silent ? changes[n - 3] : Infinity;
      if (this.quiet) {
        this.quiet = false;
        this.restart = true;
        this.apply();
      }
    },

    // Sends the waiting changes, with where the game's clock stands on the sound's clock;
    // stops the device when it has long had nothing to play.
    flush() {
      if (!this.node) return;
      if (this.waiting.length) this.post();
      if (this.wanted && !this.quiet && machineNow() - this.silentSince > (quietAfterMs * pitClockHz) / 1000) {
        this.quiet = true;
        this.apply();
      }
    },

    post() {
      this.node.port.postMessage({
        machineNow: machineNow(),
        contextTime: this.context.currentTime,
        afresh: this.afresh,
        changes: this.waiting,
        restart: this.restart,
      });
      this.waiting = [];
      this.restart = false;
      this.afresh = false;
    },

    follow(wanted) {
      if (!this.node || wanted === this.wanted) return;
      this.wanted = wanted;
      this.apply();
    },

    apply() {
      this.afresh = true;
      if (this.wanted && !this.quiet) this.context.resume().then(() => this.post());
      else this.context.suspend();
    },

    // The next frames the synth renders, for the tests.
    record(frames) {
      return new Promise((resolve) => {
        const port = this.node.port;
        const listener = (e) => {
          if (!e.data.recorded) return;
          port.removeEventListener('message', listener);
          resolve(e.data.recorded);
        };
        port.addEventListener('message', listener);
        port.start();
        port.postMessage({ recordFrames: frames });
      });
    },
  };
}
