'use strict';
// The PC speaker in the page's audio thread: the layer's band-limited synth (speaker.wasm,
// handed over by page.js) renders the game's stamped speaker changes a fixed delay behind the
// game's clock, as the window's audio callback does.
class SpeakerProcessor extends AudioWorkletProcessor {
  constructor(options) {
    super();
    const module = new WebAssembly.Module(options.processorOptions.wasm);
    const wasm = new WebAssembly.Instance(module, { wasi_snapshot_preview1: { proc_exit() {} } }).exports;
    wasm._initialize();
    wasm.speakerStart(sampleRate, options.processorOptions.burstFrames);
    this.wasm = wasm;
    this.samples = new Float32Array(wasm.memory.buffer, wasm.speakerSamples(), 128);
    this.room = wasm.speakerMaxChanges();
    this.changes = new Float64Array(wasm.memory.buffer, wasm.speakerChanges(), 3 * this.room);
    this.waiting = [];  // Float64Arrays of changes, 3 numbers each, not yet in the synth
    this.clockKnown = false;
    this.restart = false;
    this.recording = null;  // what is rendered from now on, when asked for (by the tests)
    this.port.onmessage = (e) => {
      if (e.data.recordFrames) {
        this.recording = { samples: new Float32Array(e.data.recordFrames), at: 0 };
        return;
      }
      wasm.speakerClock(e.data.machineNow, e.data.contextTime, e.data.afresh ? 1 : 0);
      this.clockKnown = true;
      this.waiting.push(...e.data.changes);
      if (e.data.restart) this.restart = true;
    };
  }

  // Moves waiting changes into the synth's queue as far as it has room.
  feed() {
    while (this.waiting.length) {
      const next = this.waiting[0];
      const count = Math.min(next.length / 3, this.room);
      this.changes.set(next.subarray(0, 3 * count));
      const taken = this.wasm.speakerPush(count);
      if (taken === next.length / 3) this.waiting.shift();
      else this.waiting[0] = next.subarray(3 * taken);
      if (taken < count) return;
    }
  }

  record() {
    const r = this.recording;
    const n = Math.min(this.samples.length, r.samples.length - r.at);
    r.samples.set(this.samples.subarray(0, n), r.at);
    r.at += n;
    if (r.at === r.samples.length) {
      this.port.postMessage({ recorded: r.samples }, [r.samples.buffer]);
      this.recording = null;
    }
  }

  process(inputs, outputs) {
    if (!this.clockKnown) {
      outputs[0][0].fill(0);
      return true;
    }
    let machineNow = this.wasm.speakerMachineTime(currentTime);
    if (this.restart && this.waiting.length) {
      // The device was stopped through a silence and has only just started again: begin at
      // the first change, a little late, rather than lose it. The synth's clock then drifts
      // back to its delay.
      machineNow = Math.min(machineNow, this.waiting[0][0] + this.wasm.speakerDelayCycles());
      this.restart = false;
    }
    this.feed();
    this.wasm.speakerRender(machineNow);
    outputs[0][0].set(this.samples);
    if (this.recording) this.record();
    return true;
  }
}

registerProcessor('scribblot-speaker', SpeakerProcessor);
