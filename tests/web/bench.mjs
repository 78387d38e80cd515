// What the page costs: its size gzipped, how soon the title is on the canvas, and the CPU the
// whole browser uses while the game waits at a prompt, silent and with music, and for comparison
// on a blank page and with an AudioWorklet that does nothing.
//   node tests/web/bench.mjs [SECONDS]     (scripts/bench-web.sh builds first)
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { browserCpuSeconds, openBrowser, siteFiles, siteFolder } from './lib/browser.mjs';

const seconds = Number(process.argv[2] ?? 30);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Plays a 1 kHz tone from one tick to the next, 0.2 s ahead of the game, through the page's
// sound, and measures how long the worklet sounds it.
async function oneTickToneMs(page) {
  return page.evaluate(async () => {
    const pit = 1193182;
    const audio = scribblot.audio;
    const rate = audio.context.sampleRate;
    const recording = audio.record(rate);
    const start = (Module.page.clockMs() * pit) / 1000 + 0.2 * pit;
    audio.play(Float64Array.of(start, 1, 1193, start + pit / 60, 0, 1193));
    audio.flush();
    const samples = await recording;
    const loud = [];
    samples.forEach((v, i) => Math.abs(v) > 0.05 && loud.push(i));
    return loud.length ? ((loud[loud.length - 1] - loud[0]) * 1000) / rate : 0;
  });
}

// Plays an AudioWorklet that renders nothing, as the page's sound is set up, from a key press
// (the browser's start for sound).
async function idleWorklet(page) {
  await page.evaluate(() => {
    addEventListener('keydown', async () => {
      const context = new AudioContext({ latencyHint: 'playback' });
      const code = "registerProcessor('idle', class extends AudioWorkletProcessor { process() { return true; } });";
      await context.audioWorklet.addModule(URL.createObjectURL(new Blob([code], { type: 'text/javascript' })));
      new AudioWorkletNode(context, 'idle', { numberOfInputs: 0, outputChannelCount: [1] }).connect(context.destination);
    }, { once: true });
  });
  await page.keyboard.press('Space');
}

let total = 0;
for (const name of siteFiles().sort()) {
  const bytes = readFileSync(siteFolder + name);
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`  ${name.padEnd(22)} ${String(bytes.length).padStart(8)} bytes, ${String(gz).padStart(7)} gzipped`);
}
console.log(`page: ${(total / 1024).toFixed(1)} KB gzipped (target at most 300 KB)`);

const session = await openBrowser({ mute: false });
try {
  const page = await session.browser.newPage();
  const firsts = [];
  let coldSaveFolderMs;
  for (let i = 0; i < 6; ++i) {
    await page.goto(session.url);
    await page.waitForFunction(() => window.scribblot?.seen.firstPictureMs !== undefined, { timeout: 10000 });
    firsts.push(await page.evaluate(() => scribblot.seen.firstPictureMs));
    if (i === 0) {
      await page.waitForFunction(() => scribblot.seen.saveFolderReadMs !== undefined, { timeout: 10000 });
      coldSaveFolderMs = await page.evaluate(() => scribblot.seen.saveFolderReadMs);
    }
  }
  const [cold, ...warm] = firsts;
  warm.sort((a, b) => a - b);
  console.log(`title on the canvas: ${cold.toFixed(0)} ms after the first load, ` +
    `${warm[Math.floor(warm.length / 2)].toFixed(0)} ms after a reload (median of ${warm.length}; target 200 ms)`);
  console.log(`the save folder read in from IndexedDB ${coldSaveFolderMs.toFixed(0)} ms after the first load`);

  const cpu = async (what) => {
    const before = browserCpuSeconds(session.browser);
    await pause(seconds * 1000);
    const used = browserCpuSeconds(session.browser) - before;
    console.log(`CPU ${what}: ${((100 * used) / seconds).toFixed(2)} % of a core over ${seconds} s`);
  };
  await page.keyboard.press('Space');  // start: the sound begins
  await pause(9000);                   // the set-up's first question, its tune playing
  await cpu('at a prompt with music (target 2 %)');
  await page.keyboard.press('-');
  await pause(3000);  // the sound device stops after a second of silence
  await cpu('at a silent prompt (target 1.5 %)');
  console.log(`a one-tick tone in the AudioWorklet lasts ${(await oneTickToneMs(page)).toFixed(2)} ms (one tick: ${(1000 / 60).toFixed(2)} ms)`);
  await page.goto('about:blank');
  await pause(2000);
  await cpu('on a blank page, for comparison');
  await page.goto(session.url + readdirSync(siteFolder).find((n) => /^icon\..*\.svg$/.test(n)));
  await idleWorklet(page);
  await pause(3000);
  await cpu('with an AudioWorklet that does nothing, the floor for music');
} finally {
  await session.close();
}
