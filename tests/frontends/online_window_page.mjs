// The window plays a whole online match against a page: the page (headless Chromium, served by
// the real server) opens a room and plays the host's ANNA with real key events; the window
// (scribblot --join, on the X display of DISPLAY) takes the guest's place and plays ZOE with
// real key events (xdotool). Both play the whole-game tests' puzzles. Both programs end by the
// quit box with status 0, the server found no difference between them, and the window's replay
// plays back natively to its recorded end.
//   node tests/frontends/online_window_page.mjs   (scripts/online-window-check.sh runs it)
import { execFileSync, spawn } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { checkList, eventually, expect } from '../web/lib/checks.mjs';
import { openBrowser } from '../web/lib/browser.mjs';
import { openRoom, showedLine, untilPlaying } from '../web/lib/online.mjs';
import { findText, picture, untilAnyText, untilText } from '../web/lib/screen.mjs';
import { fixturePuzzles, setUpContestant } from '../web/lib/setup.mjs';

const root = new URL('../../', import.meta.url).pathname;
const dataFolder = join(root, 'build/data');
const font = [...readFileSync(join(dataFolder, 'smascii'))];
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The window's player, typing with xdotool; what it waits for it reads on the page's canvas,
// which shows the same game.
function windowPlayer(id) {
  const names = { Enter: 'Return', ArrowRight: 'Right', ArrowLeft: 'Left', Escape: 'Escape' };
  return {
    keyboard: {
      press: async (key) => execFileSync('xdotool', ['key', '--window', id, names[key] ?? key]),
      type: async (text) => execFileSync('xdotool', ['type', '--window', id, '--delay', '60', text]),
    },
  };
}

const untilGone = (page, text) =>
  eventually(async () => !findText(await picture(page), font, text), `"${text}" stays on the canvas`, 10000);

const checks = checkList();
const session = await openBrowser();
const work = mkdtempSync(join(tmpdir(), 'scribblot-online-window-page-'));
const puzzles = fixturePuzzles();
let game;
try {
  const page = await (await session.browser.createBrowserContext()).newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  page.on('dialog', (d) => d.accept());
  await page.setViewport({ width: 800, height: 600 });
  await page.goto(session.url);
  await page.waitForFunction(() => window.Module?.calledRun, { timeout: 10000 });
  await page.evaluate(async (files) => {
    for (const [name, bytes] of files) FS.writeFile(`/save/${name}`, Uint8Array.from(bytes));
    await Module.page.persist();
  }, puzzles);
  // The window's player's files: the same puzzles, read before the data set's.
  const state = join(work, 'window');
  mkdirSync(state, { recursive: true });
  for (const [name, bytes] of puzzles) writeFileSync(join(state, name), Buffer.from(bytes));

  let windowId;
  await checks.check("the window takes the guest's place of the page's room", async () => {
    const invitation = await openRoom(page, session.url);
    game = spawn(join(root, 'build/scribblot'), ['--data', dataFolder, '--state', state, '--window', '--join', invitation.guestLink],
      { stdio: ['ignore', 'inherit', 'inherit'], env: { ...process.env, SDL_AUDIODRIVER: 'dummy', XDG_CONFIG_HOME: join(work, 'config') } });
    await eventually(async () => {
      try {
        windowId = execFileSync('xdotool', ['search', '--name', 'SCRIBBLOT'], { encoding: 'utf8' }).split('\n')[0];
      } catch {}
      return Boolean(windowId);
    }, 'the window did not open', 30000);
    await untilPlaying(page, 20000);
  }, 60000);

  await checks.check('the page and the window play a whole match, each its own player, to the quit box', async () => {
    const host = page;
    const guest = windowPlayer(windowId);
    await untilText(host, font, 'AGAINST THE COMPUTER?', 20000);
    await host.keyboard.press('ArrowRight');
    await host.keyboard.press('Enter');
    await setUpContestant(host, font, { name: 'anna' });
    await untilText(host, font, 'PLAYER 2');
    // ZOE's set-up, typed in the window, read on the page.
    await untilText(host, font, 'MALE OR FEMALE CONTESTANT?');
    await guest.keyboard.press('ArrowRight');
    await guest.keyboard.press('Enter');
    await untilText(host, font, 'ANOTHER PLAYER?');
    await guest.keyboard.press('ArrowRight');
    await guest.keyboard.press('Enter');
    await untilText(host, font, 'YOUR NAME');
    await guest.keyboard.type('zoe');
    await untilText(host, font, 'ZOE');
    await guest.keyboard.press('Enter');
    for (let turn = 0; turn < 6; ++turn) {
      const player = turn % 2 ? guest : host;
      await untilText(host, font, 'PRESS ENTER TO BEGIN', 30000);
      await player.keyboard.press('Enter');
      await untilGone(host, 'PRESS ENTER TO BEGIN');
      await untilText(host, font, 'TYPE THE ANSWER BELOW', 20000);
      await player.keyboard.type('cat');
      await player.keyboard.press('Enter');
      await untilText(host, font, 'CORRECT ANSWER!', 10000);
    }
    let speedRounds = 0;
    for (;;) {
      const prompt = await untilAnyText(host, font, ['PRESS ENTER TO BEGIN', 'PRESS ANY KEY TO CONTINUE', 'PRESS ENTER TO CONTINUE',
        'DO YOU WANT TO PLAY AGAIN?'], 60000);
      if (prompt === 'PRESS ENTER TO BEGIN') {
        const player = speedRounds++ % 2 ? guest : host;
        await player.keyboard.press('Enter');
        await untilGone(host, prompt);
        await untilText(host, font, 'TYPE THE ANSWER BELOW');
        for (let i = 0; i < 7; ++i) {
          await pause(500);
          await player.keyboard.type('dog');
          await player.keyboard.press('Enter');
          await pause(1350);
        }
      } else if (prompt === 'DO YOU WANT TO PLAY AGAIN?') {
        // The window's player says no, and quits: both programs end.
        await guest.keyboard.press('ArrowRight');
        await guest.keyboard.press('Enter');
        await untilText(host, font, 'TO QUIT NOW');
        await guest.keyboard.press('Enter');
        break;
      } else {
        await host.keyboard.press(prompt === 'PRESS ANY KEY TO CONTINUE' ? 'x' : 'Enter');
        await untilGone(host, prompt);
      }
    }
    const windowStatus = await new Promise((done) => {
      const timer = setTimeout(() => done('still running'), 15000);
      game.once('exit', (code) => {
        clearTimeout(timer);
        done(code);
      });
    });
    await page.waitForFunction(() => scribblot.seen.status !== undefined, { timeout: 10000 });
    const pageStatus = await page.evaluate(() => scribblot.seen.status);
    expect(windowStatus === 0 && pageStatus === 0, `the window ended with ${windowStatus}, the page with ${pageStatus}`);
    expect(!(await showedLine(page, /differ/)), 'the server found the two games apart');
  }, 480000);

  await checks.check("the window's replay of the match plays back natively to its recorded end", async () => {
    const replays = readdirSync(join(state, 'replays'));
    expect(replays.length === 1 && /-ANNA-ZOE/.test(replays[0]), `the window kept ${replays.join(', ') || 'no replay'}`);
    // The data set the match was played on: the shipped one with the tests' puzzles.
    const played = join(work, 'data');
    cpSync(dataFolder, played, { recursive: true });
    for (const [name, bytes] of puzzles) writeFileSync(join(played, name), Buffer.from(bytes));
    try {
      execFileSync(join(root, 'build/scribblot-headless'),
        ['--data', played, '--state', join(work, 'playback'), '--replay', join(state, 'replays', replays[0])]);
    } catch (e) {
      throw new Error(`the native playback of the window's replay failed: ${e.stderr ?? e.message}`);
    }
  }, 60000);
} finally {
  if (game && game.exitCode === null) game.kill();
  await session.close();
  rmSync(work, { recursive: true, force: true });
}
process.exit(checks.summary() ? 0 : 1);
