// The page played in headless Chromium with real key events and taps, from a local server:
// the title, the start and its sound, a set-up, a drawn puzzle, a guess, the player's files
// across a reload, the quit page, a replay of a game played back natively, a phone held either
// way, and a start without the network.
//   node tests/web/page_test.mjs     (scripts/test-web.sh builds the page first)
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { checkList, eventually, expect } from './lib/checks.mjs';
import { openBrowser, siteFiles, siteFolder } from './lib/browser.mjs';
import { findText, picture, untilText } from './lib/screen.mjs';
import { fixturePuzzles, setUpAgainstTheComputer } from './lib/setup.mjs';
import { cents, notesHz, readWav } from './lib/sound.mjs';

const root = new URL('../../', import.meta.url).pathname;
const dataFolder = join(root, 'build/data');
const font = [...readFileSync(join(dataFolder, 'smascii'))];
const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The notes of the title tune and the tune of the first question, as the headless driver renders
// them from the same data set.
function headlessNotesHz() {
  const work = mkdtempSync(join(tmpdir(), 'scribblot-web-test-'));
  try {
    cpSync(dataFolder, join(work, 'data'), { recursive: true });
    execFileSync(join(root, 'build/scribblot-headless'),
      ['--dir', join(work, 'data'), '--audio', join(work, 'title.wav'), '--script', '-'],
      { input: 'until-text "AGAINST THE COMPUTER?"\nwait 900\n' });
    const { samples, sampleRate } = readWav(readFileSync(join(work, 'title.wav')));
    return notesHz(samples, sampleRate);
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

// From now on, the page's clock whenever the turn clock at the bottom right shows a new number.
const watchTurnClock = (page) =>
  page.evaluate(() => {
    scribblot.turnClockChanges = [];
    const draw = Module.page.drawFrame;
    let shown;
    Module.page.drawFrame = (pixels, width) => {
      draw(pixels, width);
      if (width !== 320) return;
      let digits = '';
      for (let y = 174; y < 188; ++y) for (let x = 296; x < 312; ++x) digits += pixels[(y * 320 + x) * 4];
      if (shown !== undefined && digits !== shown) scribblot.turnClockChanges.push(Module.page.clockMs());
      shown = digits;
    };
  });

// Waits until the page's service worker keeps every file of its list; returns the names kept.
// (all of the site's files but sw.js, and the page again as "./").
const untilKept = (page) =>
  page.evaluate(async (count) => {
    await navigator.serviceWorker.ready;
    for (;;) {
      const name = (await caches.keys()).find((n) => n.startsWith('scribblot-'));
      const keys = name ? await (await caches.open(name)).keys() : [];
      if (keys.length >= count) return keys.map((r) => new URL(r.url).pathname.split('/').pop());
      await new Promise((r) => setTimeout(r, 100));
    }
  }, siteFiles().length);

const colours = (pixels) => new Set(pixels).size;
// The text of an element as shown: what its hidden parts leave.
const shownText = (page, selector) => page.$eval(selector, (e) => e.innerText.trim());
// Neither the start note nor the full-screen button nor an on-screen key lies over the picture.
async function expectNothingCovers(page) {
  const covering = await page.evaluate(() => {
    const screen = document.getElementById('screen').getBoundingClientRect();
    return [...document.querySelectorAll('#start, #fullscreen, #keys button, #line')]
      .filter((e) => !e.hidden && getComputedStyle(e).display !== 'none')
      .filter((e) => {
        const r = e.getBoundingClientRect();
        return r.width > 0 && r.left < screen.right - 0.5 && r.right > screen.left + 0.5 && r.top < screen.bottom - 0.5 && r.bottom > screen.top + 0.5;
      })
      .map((e) => e.id || e.dataset.key);
  });
  expect(covering.length === 0, `${covering.join(', ')} over the picture`);
}
const visible = (page, selector) =>
  page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return !e.hidden && getComputedStyle(e).display !== 'none' && r.width > 0 && r.height > 0;
  });
const clockStandsStill = async (page) => {
  const a = await page.evaluate(() => Module.page.clockMs());
  await pause(300);
  return a === (await page.evaluate(() => Module.page.clockMs()));
};
// The sketch pad's inside, where a puzzle is drawn in black on white.
const padInk = (pixels) => {
  let ink = 0;
  for (let y = 20; y < 125; ++y) for (let x = 48; x < 272; ++x) if (pixels[y * 320 + x] === 0) ink++;
  return ink;
};
const stateFile = (page, name) =>
  page.evaluate((path) => (FS.analyzePath(path).exists ? Array.from(FS.readFile(path)) : null), `/save/${name}`);
const dataFile = (page, name) => page.evaluate((path) => Array.from(FS.readFile(path)), `/data/${name}`);
// From the next load on, the browser's storage opens its database only after a delay of ms
// (as on a slow device); the result's identifier ends it.
const slowBrowserStorage = (page, ms) =>
  page.evaluateOnNewDocument((delay) => {
    const open = IDBFactory.prototype.open;
    IDBFactory.prototype.open = function (...args) {
      const request = open.apply(this, args);
      let handler = null;
      Object.defineProperty(request, 'onsuccess', { get: () => handler, set: (h) => { handler = h; } });
      request.addEventListener('success', (e) => setTimeout(() => handler?.call(request, e), delay));
      return request;
    };
  }, ms);
const untilRunning = (page) => page.waitForFunction(() => window.Module?.calledRun, { timeout: 10000 });

const checks = checkList();
// The replay of a game played in the page, kept for the checks that play it back.
const replayWork = mkdtempSync(join(tmpdir(), 'scribblot-web-replay-'));
let pageReplay;
const expectedNotes = headlessNotesHz();
const session = await openBrowser();
// What the browser asked of the server, by path.
const requests = new Map();
session.server.on('request', (r) => {
  const path = new URL(r.url, session.url).pathname;
  requests.set(path, (requests.get(path) ?? 0) + 1);
});
try {
  const page = await session.browser.newPage();
  page.on('pageerror', (e) => console.log(`page error: ${e.message}`));
  const dialogs = [];
  page.on('dialog', (d) => {
    dialogs.push(d.type());
    d.accept();
  });
  await page.setViewport({ width: 1024, height: 768 });
  await page.goto(session.url);

  await checks.check('the title appears on the canvas, sharp and 4:3', async () => {
    await page.waitForFunction(() => scribblot.seen.firstPictureMs !== undefined, { timeout: 10000 });
    await eventually(async () => colours(await picture(page)) >= 4, 'the title shows fewer than four colours');
    const box = await page.$eval('#screen', (c) => [c.clientWidth, c.clientHeight, c.width, c.height]);
    expect(Math.abs(box[0] * 3 - box[1] * 4) <= 4, `the picture is ${box[0]}x${box[1]}, not 4:3`);
    expect(box[2] % 320 === 0 && box[3] % 200 === 0 && box[2] >= box[0], `the canvas is ${box[2]}x${box[3]}`);
    expect(await shownText(page, '#start') === 'click or press a key to start play with a friend online', `the start note says "${await shownText(page, '#start')}"`);
    await expectNothingCovers(page);
    const shifts = await page.evaluate(() => new Promise((resolve) => {
      new PerformanceObserver((list) => resolve(list.getEntries().map((e) => e.value))).observe({ type: 'layout-shift', buffered: true });
      setTimeout(() => resolve([]), 500);
    }));
    expect(shifts.length === 0, `the page's layout shifted as it loaded (${shifts.join(', ')})`);
  });

  await checks.check("the first visit fetches each of the page's files once, and the service worker keeps them", async () => {
    const kept = await untilKept(page);
    const site = siteFiles().filter((n) => n !== 'sw.js');
    for (const name of site) expect(kept.includes(name), `the service worker does not keep ${name}`);
    // The browser fetches the tab's icon for itself, into a cache of its own.
    const twice = site.filter((n) => n !== 'index.html' && !n.startsWith('icon.') && (requests.get(`/${n}`) ?? 0) !== 1);
    expect(twice.length === 0, `fetched other than once: ${twice.map((n) => `${n} ${requests.get(`/${n}`) ?? 0} times`).join(', ')}`);
    for (const name of site.filter((n) => n !== 'index.html')) expect(/\.[0-9a-f]{10}\./.test(name), `${name} is not named by its content`);
  });

  await checks.check('the game waits at its first sound until the player starts', async () => {
    await untilText(page, font, 'WELCOME TO');
    await page.waitForFunction(() => Module.page.clockMs() > 0);
    await pause(500);
    expect(await clockStandsStill(page), 'the clock runs before the start');
  });

  await checks.check('a key starts the sound: the AudioWorklet plays every note of the title tune in tune', async () => {
    await page.keyboard.press('Space');
    await page.waitForFunction(() => scribblot.audio.node, { timeout: 10000 });
    expect(!(await visible(page, '#start')), 'the start note stays');
    const rate = await page.evaluate(() => scribblot.audio.context.sampleRate);
    const samples = Float32Array.from(await page.evaluate(async (n) => Array.from(await scribblot.audio.record(n)), rate * 8));
    const played = notesHz(samples, rate);
    expect(played.length >= 20, `the worklet played ${played.length} notes in 8 s`);
    const off = played.map((hz) => Math.min(...expectedNotes.map((e) => Math.abs(cents(hz, e)))));
    const worst = off.indexOf(Math.max(...off));
    expect(off[worst] <= 3, `${off.filter((c) => c > 3).length} of ${played.length} notes are more than 3 cents off; ` +
      `the worst, note ${worst + 1} at ${played[worst].toFixed(1)} Hz, by ${off[worst].toFixed(1)} cents`);
  });

  await checks.check('a set-up is typed with real key events', async () => {
    await setUpAgainstTheComputer(page, font, { name: 'zoe', female: true });
  }, 60000);

  let markBeforeReload;
  await checks.check('a puzzle is drawn on the canvas, stroke by stroke', async () => {
    const before = padInk(await picture(page));
    await page.keyboard.press('Enter');
    await untilText(page, font, 'TYPE THE ANSWER BELOW', 20000);
    await pause(1500);
    const early = padInk(await picture(page));
    await pause(3000);
    const later = padInk(await picture(page));
    expect(early > before && later > early + 20, `the pad's ink went ${before}, ${early}, ${later}`);
  });

  await checks.check('a guess is typed on the answer line', async () => {
    await page.keyboard.type('qzx');
    await untilText(page, font, 'QZX', 5000);
  });

  await checks.check('the mark file the puzzle wrote survives a reload', async () => {
    for (const name of ['fmark', 'pmark']) {
      const saved = await stateFile(page, name);
      if (saved && saved.join() !== (await dataFile(page, name)).join()) markBeforeReload = { name, saved };
    }
    expect(markBeforeReload, 'no mark file in the state folder differs from the shipped one');
    // The browser's storage made slow: the title must not wait for it, and the saved file must
    // still come back whole.
    const slowStorage = await slowBrowserStorage(page, 1500);
    const asked = dialogs.length;
    await page.reload();
    expect(dialogs.slice(asked).includes('beforeunload'), 'leaving the page in the middle of a match did not ask first');
    await page.removeScriptToEvaluateOnNewDocument(slowStorage.identifier);
    await untilRunning(page);
    await page.waitForFunction(() => scribblot.seen.saveFolderReadMs !== undefined, { timeout: 10000 });
    const { firstPictureMs, saveFolderReadMs } = await page.evaluate(() => scribblot.seen);
    expect(firstPictureMs < saveFolderReadMs, `the title waited for the browser's storage (${firstPictureMs} ms, ${saveFolderReadMs} ms)`);
    const after = await stateFile(page, markBeforeReload.name);
    expect(after?.join() === markBeforeReload.saved.join(), `${markBeforeReload.name} came back otherwise`);
    const names = await page.evaluate(() => FS.readdir('/save'));
    expect(!names.some((n) => n.endsWith('.new')), `a half-made file was kept: ${names.join(' ')}`);
  });

  await checks.check('a saved champion list is not read from the shipped data when the note of saved names is lost', async () => {
    // A list of our own in the save folder; then the note of the folder's names is lost and the
    // storage is slower than the game's second of title, so the game, started at once, reads the
    // list before the folder is in. The page must find that out and start again, with the note
    // mended, before anything is written.
    const own = await dataFile(page, 'chmlist');
    own[own.length - 1] ^= 0x55;
    await page.evaluate(async (bytes) => {
      FS.writeFile('/save/chmlist', Uint8Array.from(bytes));
      await Module.page.persist();
      localStorage.removeItem('scribblot: saved names');
    }, own);
    const slowStorage = await slowBrowserStorage(page, 4000);
    await page.reload();
    await untilRunning(page);
    await page.keyboard.press('Space');  // the start, so that the game goes on to read the list
    await page.waitForNavigation({ timeout: 10000 });  // the page starts again by itself
    await page.removeScriptToEvaluateOnNewDocument(slowStorage.identifier);
    await page.waitForFunction(() => scribblot.seen.saveFolderReadMs !== undefined, { timeout: 10000 });
    const noted = await page.evaluate(() => JSON.parse(localStorage.getItem('scribblot: saved names') ?? '[]'));
    expect(noted.includes('chmlist'), `the note of saved names was not mended: ${noted.join(' ')}`);
    expect((await stateFile(page, 'chmlist'))?.join() === own.join(), 'the saved champion list changed');
  });

  await checks.check('the quit box ends the game and the page offers to start again', async () => {
    await page.keyboard.press('Space');  // the start
    await untilText(page, font, 'AGAINST THE COMPUTER?');
    await page.keyboard.press('Escape');
    await untilText(page, font, ' TO QUIT NOW ');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => scribblot.seen.status !== undefined, { timeout: 10000 });
    expect(await page.evaluate(() => scribblot.seen.status) === 0, 'the program ended with a status other than 0');
    expect(await visible(page, '#ended'), 'the page does not say the game has ended');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await page.waitForFunction(() => scribblot.seen.firstPictureMs !== undefined, { timeout: 10000 });
  });

  await checks.check('a game played in the page is kept as a replay that the native driver plays back as it was', async () => {
    await page.keyboard.press('Space');  // the start
    await setUpAgainstTheComputer(page, font, { name: 'ray' });
    await page.keyboard.press('Enter');
    await untilText(page, font, 'TYPE THE ANSWER BELOW', 20000);
    await page.keyboard.type('a guess');
    await page.keyboard.press('Enter');
    await pause(1000);
    await page.keyboard.press('Escape');
    await untilText(page, font, ' TO QUIT NOW ');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => scribblot.seen.replay !== undefined, { timeout: 10000 });
    const name = await page.evaluate(() => scribblot.seen.replay);
    expect(/-RAY(-|\.)/.test(name), `the replay is named ${name}`);
    expect(await visible(page, '#replay'), 'the page does not offer the replay');
    expect(await page.$eval('#replay', (a) => a.download) === name, 'the link does not download the replay');
    const bytes = await page.evaluate((n) => Array.from(FS.readFile(`/save/replays/${n}`)), name);
    pageReplay = join(replayWork, name);
    writeFileSync(pageReplay, Buffer.from(bytes));
    try {
      // Played natively on the same data set: the page's wasm and the native build agree, second
      // by second, on what the game showed and sounded.
      execFileSync(join(root, 'build/scribblot-headless'),
        ['--data', dataFolder, '--state', join(replayWork, 'watcher'), '--replay', pageReplay]);
    } catch (e) {
      throw new Error(`the native playback of the page's replay failed: ${e.stderr ?? e.message}`);
    }
  }, 90000);

  await checks.check('a replay chosen in the page plays there as it was recorded, eight times as fast with Tab', async () => {
    expect(pageReplay, 'no replay from the check before');
    const chooser = await page.$('#watch-file');
    await Promise.all([page.waitForNavigation(), chooser.uploadFile(pageReplay)]);
    await untilRunning(page);
    expect(await page.evaluate(() => scribblot.seen.watching === true), 'the page does not watch the replay');
    await page.waitForFunction(() => scribblot.seen.firstPictureMs !== undefined, { timeout: 10000 });
    await page.keyboard.press('Tab');  // the start, and eight times the pace
    await page.waitForFunction(() => scribblot.seen.status !== undefined, { timeout: 60000 });
    const status = await page.evaluate(() => scribblot.seen.status);
    expect(status === 0, `the replay played otherwise in the page (status ${status}): ${await page.evaluate(() => scribblot.seen.diagnostics.join('; '))}`);
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await page.waitForFunction(() => scribblot.seen.firstPictureMs !== undefined, { timeout: 10000 });
  }, 90000);

  await checks.check('after a visit the page starts without the network; its manifest offers a 512-px and a maskable icon', async () => {
    await untilKept(page);
    expect(await page.$eval('link[rel=manifest]', (l) => /manifest\.[0-9a-f]{10}\.webmanifest$/.test(l.href)), 'no manifest');
    // A home screen's icons: one of 512 px, and a maskable one, opaque, its picture inside the
    // middle circle that every mask leaves.
    const icons = await page.evaluate(async () => {
      const manifest = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
      return Promise.all(manifest.icons.filter((i) => i.type === 'image/png').map(async (i) => {
        const image = new Image();
        image.src = i.src;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const { data } = context.getImageData(0, 0, image.width, image.height);
        let opaque = true;
        let outsideCircle = 0;
        const r = image.width / 2;
        for (let y = 0; y < image.height; ++y)
          for (let x = 0; x < image.width; ++x) {
            const at = 4 * (y * image.width + x);
            opaque &&= data[at + 3] === 255;
            if (Math.hypot(x + 0.5 - r, y + 0.5 - r) > 0.8 * r && (data[at] | data[at + 1] | data[at + 2])) outsideCircle++;
          }
        return { purpose: i.purpose, sizes: i.sizes, width: image.width, height: image.height, opaque, outsideCircle };
      }));
    });
    const any = icons.find((i) => i.purpose === 'any');
    const maskable = icons.find((i) => i.purpose === 'maskable');
    expect(any?.sizes === '512x512' && any.width === 512 && any.height === 512, `no 512-px icon: ${JSON.stringify(icons)}`);
    expect(maskable?.width === 512 && maskable.opaque && maskable.outsideCircle === 0, `no maskable icon: ${JSON.stringify(maskable)}`);
    await page.setOfflineMode(true);
    await page.reload();
    await page.waitForFunction(() => scribblot.seen.firstPictureMs !== undefined, { timeout: 10000 });
    await page.setOfflineMode(false);
  }, 40000);

  await checks.check('Enter pressed 15.96 s into a turn, as its clock counts them, pays $500', async () => {
    // The tests' own puzzles in the save folder: a square drawn in a second, whose answer is CAT.
    await page.evaluate(async (files) => {
      for (const [name, bytes] of files) FS.writeFile(`/save/${name}`, Uint8Array.from(bytes));
      await Module.page.persist();
    }, fixturePuzzles());
    await page.reload();
    await untilRunning(page);
    await page.keyboard.press('Space');
    await setUpAgainstTheComputer(page, font, { name: 'amy' });
    await watchTurnClock(page);
    await page.keyboard.press('Enter');
    await untilText(page, font, 'TYPE THE ANSWER BELOW');
    await page.keyboard.type('cat');
    await page.waitForFunction(() => scribblot.turnClockChanges.length > 0, { timeout: 5000 });
    const pressedAt = await page.evaluate((seconds) => {
      // One second into the turn its clock first shows a new number.
      const turnStart = scribblot.turnClockChanges[0] - 1000;
      return new Promise((resolve) => {
        const press = () => {
          const now = Module.page.clockMs();
          if (now < turnStart + seconds * 1000) return setTimeout(press, 0);
          dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', code: 'Enter' }));
          resolve((now - turnStart) / 1000);
        };
        setTimeout(press, turnStart + seconds * 1000 - Module.page.clockMs() - 30);
      });
    }, 15.96);
    expect(pressedAt < 15.99, `Enter came ${pressedAt.toFixed(3)} s into the turn`);
    await untilText(page, font, 'CORRECT ANSWER!', 5000);
    let paid;
    await eventually(async () => {
      const pixels = await picture(page);
      paid = ['500', '400'].find((m) => findText(pixels, font, m)?.y === 176);
      return paid;
    }, 'no money shown');
    expect(paid === '500', `Enter at ${pressedAt.toFixed(3)} s was paid $${paid}`);
  }, 90000);

  // A second tab would find the save folder kept by the first and play without saving.
  await page.close();

  const phone = await session.browser.newPage();
  await phone.emulate({
    viewport: { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36',
  });
  await phone.goto(session.url);

  await checks.check('a phone says "tap to start" and shows the on-screen keys under the picture, or beside it held sideways', async () => {
    for (const [width, height] of [[390, 844], [844, 390]]) {
      await phone.setViewport({ width, height, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await pause(200);
      expect(await shownText(phone, '#start') === 'tap to start play with a friend online', `the start note says "${await shownText(phone, '#start')}"`);
      expect(await visible(phone, '#keys'), `no on-screen keys at ${width}x${height}`);
      const boxes = await phone.$$eval('#screen, #keys button', (all) => all.map((e) => e.getBoundingClientRect().toJSON()));
      const [screen, ...keys] = boxes;
      expect(keys.length === 10, `${keys.length} on-screen keys`);
      for (const k of [screen, ...keys])
        expect(k.left >= 0 && k.top >= 0 && k.right <= width + 0.5 && k.bottom <= height + 0.5, `something lies off the ${width}x${height} screen`);
      const beside = width > height;
      expect(keys.every((k) => (beside ? k.left >= screen.right - 0.5 : k.top >= screen.bottom - 0.5)),
        `the keys are not ${beside ? 'beside' : 'under'} the picture at ${width}x${height}`);
      await expectNothingCovers(phone);
    }
    await phone.setViewport({ width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  });

  await checks.check('a phone plays with taps, the on-screen keys and its own keyboard', async () => {
    await untilRunning(phone);
    await phone.tap('#screen');
    expect(await phone.evaluate(() => document.activeElement.id === 'typing'), 'a tap does not bring up the keyboard');
    await untilText(phone, font, 'AGAINST THE COMPUTER?', 20000);
    const tapKey = (key) => phone.tap(`#keys button[data-key="${key}"]`);
    await tapKey('Enter');
    await untilText(phone, font, 'MALE OR FEMALE CONTESTANT?');
    await tapKey('ArrowRight');
    await tapKey('Enter');
    await untilText(phone, font, 'ANOTHER PLAYER?');
    await tapKey('ArrowRight');
    await tapKey('Enter');
    await untilText(phone, font, 'YOUR NAME');
    // What a touch keyboard does: text arrives in the field, without key events, a word at a
    // time that it may still change while it composes.
    await phone.evaluate(() => {
      const field = document.getElementById('typing');
      const typeInto = (value, isComposing) => {
        field.value = value;
        field.dispatchEvent(new InputEvent('input', { data: value, inputType: 'insertCompositionText', isComposing }));
      };
      typeInto('am', true);
      typeInto('amy', true);
      typeInto('ant', true);
      field.dispatchEvent(new CompositionEvent('compositionend', { data: 'ant' }));
      typeInto('s', false);
    });
    await untilText(phone, font, 'ANTS');
    await tapKey('Backspace');
    await eventually(async () => {
      const pixels = await picture(phone);
      return findText(pixels, font, 'ANT') && !findText(pixels, font, 'ANTS');
    }, 'the on-screen Backspace did not take the S back');
  }, 60000);

  await checks.check('a phone held sideways with its keyboard up keeps the picture the whole height', async () => {
    // The touch keyboard leaves 200 px of the 390.
    await phone.setViewport({ width: 844, height: 200, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await pause(300);
    const screen = await phone.$eval('#screen', (c) => c.getBoundingClientRect().toJSON());
    expect(screen.height >= 195, `the picture is ${screen.width.toFixed(0)}x${screen.height.toFixed(0)} px`);
    await expectNothingCovers(phone);
  });
} finally {
  await session.close();
  rmSync(replayWork, { recursive: true, force: true });
}
process.exit(checks.summary() ? 0 : 1);
