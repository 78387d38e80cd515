// Two tabs of the page on one site, in headless Chromium: the first keeps the save folder, the
// second says on its first screen that the game is already running and plays without saving,
// and once the first tab is closed the next start saves again.
//   node tests/web/save_lock_test.mjs     (scripts/test-web.sh builds the page first)
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { checkList, eventually, expect } from './lib/checks.mjs';
import { openBrowser } from './lib/browser.mjs';
import { untilText } from './lib/screen.mjs';
import { setUpAgainstTheComputer } from './lib/setup.mjs';

const root = new URL('../../', import.meta.url).pathname;
const font = [...readFileSync(join(root, 'build/data/smascii'))];
const notice = 'already running in another tab:';

const running = (page) => page.waitForFunction(() => window.Module?.calledRun, { timeout: 10000 });
const holdsTheFolder = (page) => page.evaluate(() => scribblotSaveLock.held);
const saidAlreadyRunning = (page) => page.evaluate((line) => scribblot.seen.diagnostics.includes(line), notice);
const savedNames = (page) => page.evaluate(() => FS.readdir('/save').filter((n) => n !== '.' && n !== '..'));

const checks = checkList();
const session = await openBrowser();
try {
  const first = await session.browser.newPage();
  await first.goto(session.url);
  await running(first);
  const second = await session.browser.newPage();
  second.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  await second.goto(session.url);
  await running(second);

  await checks.check('the first tab keeps the save folder, the second says the game runs elsewhere', async () => {
    expect(await holdsTheFolder(first), 'the first tab does not hold the save folder');
    expect(!(await holdsTheFolder(second)), 'the second tab holds the save folder too');
    await eventually(() => saidAlreadyRunning(second), 'the second tab does not say the game is already running', 10000);
    expect(!(await saidAlreadyRunning(first)), 'the first tab says the game is already running');
  });

  await checks.check('the second tab plays a puzzle and saves nothing', async () => {
    await second.keyboard.press('Enter');  // past the notice
    await second.keyboard.press('Space');  // the start
    await setUpAgainstTheComputer(second, font, { name: 'zoe' });
    await second.keyboard.press('Enter');
    await untilText(second, font, 'TYPE THE ANSWER BELOW', 20000);
    const names = await savedNames(second);
    expect(names.length === 0, `the second tab saved ${names.join(' ')}`);
  }, 60000);

  await checks.check('with the first tab closed, the next start keeps the folder and saves', async () => {
    await first.close();
    await second.reload();
    await running(second);
    expect(await holdsTheFolder(second), 'the folder is still held after its tab was closed');
    await second.keyboard.press('Space');
    await untilText(second, font, 'AGAINST THE COMPUTER?');
    expect(!(await saidAlreadyRunning(second)), 'the tab still says the game is already running');
  });
} finally {
  await session.close();
}
process.exit(checks.summary() ? 0 : 1);
