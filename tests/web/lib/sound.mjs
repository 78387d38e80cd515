// What a recording of the speaker plays: the pitch of each of its notes.

// A 16-bit mono WAV file's samples, -1 to 1, and its rate.
export function readWav(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const sampleRate = view.getUint32(24, true);
  let at = 12;
  while (at + 8 <= bytes.length && String.fromCharCode(...bytes.subarray(at, at + 4)) !== 'data') at += 8 + view.getUint32(at + 4, true);
  const count = view.getUint32(at + 4, true) / 2;
  const samples = new Float32Array(count);
  for (let i = 0; i < count; ++i) samples[i] = view.getInt16(at + 8 + 2 * i, true) / 32768;
  return { samples, sampleRate };
}

// The pitch of every note a recording plays, in order: runs of periods of one length (to within
// 1.5 %) between rising zero crossings, each a note of at least eight periods, measured over its
// inner periods so that its onset and its end do not count.
export function notesHz(samples, sampleRate, { threshold = 0.05 } = {}) {
  const rises = [];
  let peak = 0;
  for (let i = 1; i < samples.length; ++i) {
    peak = Math.max(peak, Math.abs(samples[i]));
    if (samples[i - 1] < 0 && samples[i] >= 0) {
      // A crossing counts only after a loud enough half-wave: a decaying tail crosses zero too.
      if (peak > threshold) rises.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
      else rises.push(null);
      peak = 0;
    }
  }
  const notes = [];
  let run = [];
  const close = () => {
    if (run.length >= 9) {
      const inner = run.slice(2, -2);
      notes.push(((inner.length - 1) * sampleRate) / (inner[inner.length - 1] - inner[0]));
    }
    run = [];
  };
  for (const at of rises) {
    if (at === null) {
      close();
      continue;
    }
    if (run.length >= 2) {
      const last = run[run.length - 1] - run[run.length - 2];
      if (Math.abs(at - run[run.length - 1] - last) > 0.015 * last) close();
    }
    run.push(at);
  }
  close();
  return notes;
}

// How far apart two pitches are, in cents.
export const cents = (hz, reference) => 1200 * Math.log2(hz / reference);
