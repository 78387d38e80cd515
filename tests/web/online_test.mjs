// Online play between pages in headless Chromium, served by the real online server: one page
// opens a room, a second takes the guest's place from its link, and the two play a whole
// two-player match on the tests' one-square puzzles, each player's keys typed into its own page;
// both end with the same hashes of every second. On the way the guest's tab is frozen, and the
// host says that it waits; the guest's connection breaks, and the page opens it again; an
// audience on a phone comes late and sees the same match.
//   node tests/web/online_test.mjs     (scripts/test-web.sh builds the page and the server)
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { checkList, eventually, expect } from './lib/checks.mjs';
import { openBrowser } from './lib/browser.mjs';
import { joinRoom, openRoom, showedLine, untilPlaying } from './lib/online.mjs';
import { findText, picture, untilAnyText, untilText } from './lib/screen.mjs';
import { fixturePuzzles, setUpContestant } from './lib/setup.mjs';

const root = new URL('../../', import.meta.url).pathname;
const dataFolder = join(root, 'build/data');
const font = [...readFileSync(join(dataFolder, 'smascii'))];
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// Puts the puzzles into the page's save folder, where the game reads them before the data set's.
async function withFixturePuzzles(page, url, puzzles) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module?.calledRun, { timeout: 10000 });
  await page.evaluate(async (files) => {
    for (const [name, bytes] of files) FS.writeFile(`/save/${name}`, Uint8Array.from(bytes));
    await Module.page.persist();
  }, puzzles);
}

const untilGone = (page, text) =>
  eventually(async () => !findText(await picture(page), font, text), `"${text}" stays on the canvas`, 10000);
const press = async (page, key, text) => {
  await page.keyboard.press(key);
  if (text) await untilGone(page, text);
};
const lineOf = (page) => page.$eval('#line', (e) => e.textContent);
const statusOf = (page) => page.evaluate(() => scribblot.seen.status);

// A set-up of two players, each in its own page: the host's ANNA, then the guest's ZOE.
async function setUpTwoPlayers(host, guest) {
  await untilText(host, font, 'AGAINST THE COMPUTER?', 20000);
  await host.keyboard.press('ArrowRight');
  await host.keyboard.press('Enter');
  await setUpContestant(host, font, { name: 'anna' });
  await untilText(guest, font, 'PLAYER 2');
  await setUpContestant(guest, font, { name: 'zoe', female: true });
}

// The six regular turns, the host's player first, each solved at once by its own page;
// before[turn] runs at that turn's prompt.
async function regularTurns(host, guest, before) {
  for (let turn = 0; turn < 6; ++turn) {
    const player = turn % 2 ? guest : host;
    await untilText(player, font, 'PRESS ENTER TO BEGIN', 30000);
    await before[turn]?.();
    await press(player, 'Enter', 'PRESS ENTER TO BEGIN');
    await untilText(player, font, 'TYPE THE ANSWER BELOW', 20000);
    await player.keyboard.type('cat');
    await player.keyboard.press('Enter');
    await untilText(player, font, 'CORRECT ANSWER!', 10000);
  }
}

// The speed rounds (seven DOG puzzles each, the host's first), the result, and no to another
// match: the quit box ends the program in both pages.
async function toTheEnd(host, guest) {
  let speedRounds = 0;
  for (;;) {
    const prompt = await untilAnyText(host, font, ['PRESS ENTER TO BEGIN', 'PRESS ANY KEY TO CONTINUE', 'PRESS ENTER TO CONTINUE',
      'DO YOU WANT TO PLAY AGAIN?'], 60000);
    if (prompt === 'PRESS ENTER TO BEGIN') {
      const player = speedRounds++ % 2 ? guest : host;
      await press(player, 'Enter', prompt);
      await untilText(player, font, 'TYPE THE ANSWER BELOW');
      for (let i = 0; i < 7; ++i) {
        await pause(500);
        await player.keyboard.type('dog');
        await player.keyboard.press('Enter');
        await pause(1350);
      }
    } else if (prompt === 'DO YOU WANT TO PLAY AGAIN?') {
      await guest.keyboard.press('ArrowRight');
      await guest.keyboard.press('Enter');
      await untilText(guest, font, 'TO QUIT NOW');
      await guest.keyboard.press('Enter');
      return;
    } else {
      await press(host, prompt === 'PRESS ANY KEY TO CONTINUE' ? 'x' : 'Enter', prompt);
    }
  }
}

const checks = checkList();
const session = await openBrowser();
// Each in a browser context of its own, as on machines of their own: its own save folder.
const newPage = async () => {
  const page = await (await session.browser.createBrowserContext()).newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  // Leaving a page whose player has saved asks first.
  page.on('dialog', (d) => d.accept());
  // The page's sockets, for a test to break one.
  await page.evaluateOnNewDocument(() => {
    const Socket = WebSocket;
    window.WebSocket = class extends Socket {
      constructor(...args) {
        super(...args);
        (window.testSockets ??= []).push(this);
      }
    };
  });
  await page.setViewport({ width: 800, height: 600 });
  return page;
};
const replayWork = mkdtempSync(join(tmpdir(), 'scribblot-online-replay-'));
const puzzles = fixturePuzzles();
try {
  const host = await newPage();
  const guest = await newPage();
  const watcher = await newPage();
  await withFixturePuzzles(host, session.url, puzzles);
  await withFixturePuzzles(guest, session.url, puzzles);
  await withFixturePuzzles(watcher, session.url, puzzles);
  let invitation;

  await checks.check("a room opened in one page shows its links; a second page opens the guest's and both begin", async () => {
    invitation = await openRoom(host, session.url);
    expect(invitation.guestLink === `${session.url}#${invitation.guestCode}`, `the guest's link is ${invitation.guestLink}`);
    expect(invitation.watchLink.startsWith(`${session.url}#`) && invitation.watchLink !== invitation.guestLink, `the audience's link is ${invitation.watchLink}`);
    expect(await host.$eval('#guest-link', (e) => e.value) === invitation.guestLink, 'the lobby does not show the link');
    expect(await host.$eval('#lobby', (e) => !e.hidden), 'no lobby');
    await joinRoom(guest, invitation.guestLink);
    await untilPlaying(host);
    await untilPlaying(guest);
    expect(await host.$eval('#lobby', (e) => e.hidden), 'the lobby stays');
    expect(await lineOf(guest) === 'Playing online', `the guest's line says "${await lineOf(guest)}"`);
  });

  const stall = { shown: false, cleared: false, line: '' };
  const lost = { told: false, back: false, lines: [] };
  await checks.check('the two pages play a whole two-player match, each its own player, and end with the same hashes', async () => {
    await setUpTwoPlayers(host, guest);
    await regularTurns(host, guest, [async () => {
      // While the game waits at the first turn's prompt, its guest's tab stands still for a
      // while: the host cannot go on without its keys, and says so.
      const frozen = guest.evaluate(() => {
        const end = performance.now() + 2500;
        while (performance.now() < end);
      });
      const end = Date.now() + 4000;
      while (!(stall.shown = await showedLine(host, /^Waiting for the other player/)) && Date.now() < end) await pause(100);
      await frozen;
      const clear = Date.now() + 5000;
      while (!(stall.cleared = (stall.line = await lineOf(host)) === 'Playing online') && Date.now() < clear) await pause(100);
      // An audience comes (on a phone), once the match is under way.
      await watcher.setViewport({ width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await joinRoom(watcher, invitation.watchLink);
    }, undefined, async () => {
      // The guest's connection breaks: the page opens it again, and the server hands over what
      // it missed; meanwhile the host says that it waits for the guest to come back.
      await guest.evaluate(() => testSockets.at(-1).close());
      const end = Date.now() + 15000;
      for (;;) {
        const lines = await Promise.all([host, guest].map((p) => p.evaluate(() => scribblot.seen.online.lines)));
        lost.told = lines[0].some((l) => /^The other player's connection is lost/.test(l)) &&
          lines[1].some((l) => /^The connection to the server is lost: trying again/.test(l));
        lost.back = lost.told && (await lineOf(host)) === 'Playing online' && (await lineOf(guest)) === 'Playing online';
        if (lost.back || Date.now() > end) break;
        await pause(200);
      }
      lost.lines = await Promise.all([host, guest].map((p) => p.evaluate(() => scribblot.seen.online.lines.join(' | '))));
    }]);
    await toTheEnd(host, guest);
    await host.waitForFunction(() => scribblot.seen.status !== undefined, { timeout: 10000 });
    await guest.waitForFunction(() => scribblot.seen.status !== undefined, { timeout: 10000 });
    expect(await statusOf(host) === 0 && (await statusOf(guest)) === 0, `the programs ended with ${await statusOf(host)} and ${await statusOf(guest)}`);
    const [a, b] = await Promise.all([host, guest].map((p) => p.evaluate(() => scribblot.seen.seconds)));
    expect(a.length > 120, `the match lasted ${a.length} s`);
    expect(a.length === b.length && a.every((h, i) => h === b[i]), `the pages differ from second ${a.findIndex((h, i) => h !== b[i])} on (${a.length} and ${b.length} s)`);
  }, 420000);

  await checks.check("the host said that it waited while the guest's tab stood still, and no longer once it went on", async () => {
    expect(stall.shown, `the host did not say that it waited: ${await host.evaluate(() => scribblot.seen.online.lines.join(' | '))}`);
    expect(stall.cleared, `the host's line still said "${stall.line}"`);
  });

  await checks.check("the guest's page, its connection broken, said so and came back, and the host waited for it", async () => {
    expect(lost.told, `the pages did not say the connection was lost: ${lost.lines.join(' / ')}`);
    expect(lost.back, `the pages did not go on: ${lost.lines.join(' / ')}`);
  });

  await checks.check('an audience that came late on a phone saw the same match, nothing over its picture', async () => {
    await watcher.waitForFunction(() => scribblot.seen.status !== undefined, { timeout: 20000 });
    const [a, w] = await Promise.all([host, watcher].map((p) => p.evaluate(() => scribblot.seen.seconds)));
    expect(w.length > 60 && w.every((h, i) => h === a[i]), `the audience saw otherwise from second ${w.findIndex((h, i) => h !== a[i])} (${w.length} s)`);
    const covering = await watcher.evaluate(() => {
      const screen = document.getElementById('screen').getBoundingClientRect();
      const r = document.getElementById('line').getBoundingClientRect();
      return r.top < screen.bottom - 0.5 ? `the line at ${r.top} over a picture to ${screen.bottom}` : '';
    });
    expect(!covering, covering);
    expect((await lineOf(watcher)).length > 0, 'the audience is not told how the match ended');
  }, 30000);

  await checks.check("the guest's page keeps the match as a replay that the native driver plays back as it was", async () => {
    const name = await guest.evaluate(() => scribblot.seen.replay);
    expect(/-ANNA-ZOE/.test(name ?? ''), `the replay is named ${name}`);
    const file = join(replayWork, name);
    writeFileSync(file, Buffer.from(await guest.evaluate((n) => Array.from(FS.readFile(`/save/replays/${n}`)), name)));
    // The data set the pages played: the shipped one with the tests' puzzles.
    const played = join(replayWork, 'data');
    cpSync(dataFolder, played, { recursive: true });
    for (const [n, bytes] of puzzles) writeFileSync(join(played, n), Buffer.from(bytes));
    try {
      execFileSync(join(root, 'build/scribblot-headless'), ['--data', played, '--state', join(replayWork, 'watcher'), '--replay', file]);
    } catch (e) {
      throw new Error(`the native playback of the guest's replay failed: ${e.stderr ?? e.message}`);
    }
  }, 60000);
} finally {
  await session.close();
  rmSync(replayWork, { recursive: true, force: true });
}
process.exit(checks.summary() ? 0 : 1);
