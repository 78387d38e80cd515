// The README's picture of the page, docs/web-screenshot.png: the page as a visitor first sees
// it, the game waiting at its welcome for the click or key that starts the sound.
//   node tests/web/screenshot.mjs     (scripts/screenshot-web.sh builds the page first)
import { readFileSync } from 'node:fs';
import { openBrowser } from './lib/browser.mjs';
import { untilText } from './lib/screen.mjs';

const root = new URL('../../', import.meta.url).pathname;
const font = [...readFileSync(`${root}build/data/smascii`)];
const session = await openBrowser();
try {
  const page = await session.browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(session.url);
  await untilText(page, font, 'SCRIBBLOT!');
  // Held at the first sound: nothing moves until the start.
  await page.waitForFunction(() => {
    const t = Module.page.clockMs();
    return new Promise((r) => setTimeout(() => r(t === Module.page.clockMs()), 200));
  });
  await page.screenshot({ path: `${root}docs/web-screenshot.png` });
  console.log('wrote docs/web-screenshot.png');
} finally {
  await session.close();
}
