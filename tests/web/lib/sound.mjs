// What a recording of the speaker plays: the pitch of its first note.

// The first note's frequency in Hz: from its first rising zero crossings after it has settled,
// or undefined for silence.
export function firstNoteHz(samples, sampleRate, { settleMs = 5, windowMs = 40 } = {}) {
  const onset = samples.findIndex((v) => Math.abs(v) > 0.05);
  if (onset < 0) return undefined;
  const from = onset + Math.round((settleMs * sampleRate) / 1000);
  const to = Math.min(samples.length, from + Math.round((windowMs * sampleRate) / 1000));
  const rises = [];
  for (let i = from + 1; i < to; ++i) {
    if (samples[i - 1] < 0 && samples[i] >= 0) rises.push(i - 1 + samples[i - 1] / (samples[i - 1] - samples[i]));
  }
  if (rises.length < 3) return undefined;
  return ((rises.length - 1) * sampleRate) / (rises[rises.length - 1] - rises[0]);
}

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
