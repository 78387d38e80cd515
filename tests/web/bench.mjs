// What the page costs: its size gzipped, how soon the title is on the canvas, and the CPU the
// whole browser uses while the game waits at a prompt, silent and with music.
//   node tests/web/bench.mjs [SECONDS]     (scripts/bench-web.sh builds first)
import { readdirSync, readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { browserCpuSeconds, openBrowser, siteFolder } from './lib/browser.mjs';

const seconds = Number(process.argv[2] ?? 30);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

let total = 0;
for (const name of readdirSync(siteFolder).sort()) {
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
  for (let i = 0; i < 6; ++i) {
    await page.goto(session.url);
    await page.waitForFunction(() => window.scribblot?.seen.firstPictureMs !== undefined, { timeout: 10000 });
    firsts.push(await page.evaluate(() => scribblot.seen.firstPictureMs));
  }
  const [cold, ...warm] = firsts;
  warm.sort((a, b) => a - b);
  console.log(`title on the canvas: ${cold.toFixed(0)} ms after the first load, ` +
    `${warm[Math.floor(warm.length / 2)].toFixed(0)} ms after a reload (median of ${warm.length}; target 200 ms)`);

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
  await pause(2000);
  await cpu('at a silent prompt (target 1.5 %)');
  await page.goto('about:blank');
  await pause(2000);
  await cpu('on a blank page, for comparison');
} finally {
  await session.close();
}
