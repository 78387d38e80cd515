'use strict';
// The page around the game (scribblot.js): its clock, the canvas, the keys, the sound, the
// browser's storage, and what the page says before the start and after the end. The game calls
// in through Module.page (see frontends/web/page.h).
(() => {
  const pitClockHz = 1193182;
  const $ = (id) => document.getElementById(id);
  const stage = $('stage');
  const canvas = $('screen');
  const startNote = $('start');
  const typing = $('typing');
  const touch = matchMedia('(pointer: coarse)');
  // What a test or a benchmark may look at.
  const seen = { firstPictureMs: undefined, saveFolderReadMs: undefined, frames: 0, wakes: 0, status: undefined, diagnostics: [] };
  let started = false;
  let held = false;
  let soundReady = false;  // the sound has started, or cannot
  let ended = false;

  // ---- The game's clock: the browser's, standing still while the tab is hidden (timers slow
  // to a crawl there) and while the page waits for the player to start.
  let stoppedTotal = 0;
  let stoppedAt = null;  // performance.now() when the clock stopped; null while it runs
  const clockMs = () => (stoppedAt ?? performance.now()) - stoppedTotal;

  function updateClock() {
    const stop = document.hidden || (held && !(started && soundReady));
    if (stop && stoppedAt === null) {
      stoppedAt = performance.now();
    } else if (!stop && stoppedAt !== null) {
      stoppedTotal += performance.now() - stoppedAt;
      stoppedAt = null;
    }
    audio.follow(!document.hidden && started && !ended);
    scheduleWake();
  }
  document.addEventListener('visibilitychange', updateClock);

  // ---- Sleeping: the game waits for a time on the clock, for a key, or for news of the online
  // server (a message, the connection lost), which it is told of.
  let sleeper = null;
  let timer = 0;
  let news = false;

  function sleepUntil(ms) {
    audio.flush();
    return new Promise((resolve) => {
      sleeper = { until: ms, resolve };
      if (news) wake();
      else scheduleWake();
    });
  }

  function scheduleWake() {
    clearTimeout(timer);
    if (!sleeper || stoppedAt !== null) return;
    const wait = sleeper.until - clockMs();
    // Whole milliseconds, rounded up: a timer set for a fraction fires early.
    if (wait > 0) timer = setTimeout(scheduleWake, Math.ceil(wait));
    else wake();
  }

  function wake() {
    seen.wakes++;
    clearTimeout(timer);
    const s = sleeper;
    sleeper = null;
    if (!s) return;
    s.resolve(news);
    news = false;
  }

  const online = scribblotOnline(() => {
    news = true;
    wake();
  });

  // ---- The picture: drawn into a small canvas one pixel a pixel, then enlarged by whole
  // pixels into the shown one, which the browser fits to its 4:3 box.
  const source = document.createElement('canvas');
  source.width = 320;
  source.height = 200;
  const sourceContext = source.getContext('2d');
  let image = sourceContext.createImageData(320, 200);
  const screenContext = canvas.getContext('2d', { alpha: false });

  function drawFrame(pixels, width) {
    if (width !== source.width) {
      source.width = width;
      image = sourceContext.createImageData(width, 200);
      layout();
    }
    image.data.set(pixels);
    sourceContext.putImageData(image, 0, 0);
    show();
    seen.frames++;
    if (seen.firstPictureMs === undefined && hasPicture(pixels)) seen.firstPictureMs = performance.now();
  }

  function hasPicture(pixels) {
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i] | pixels[i + 1] | pixels[i + 2]) return true;
    return false;
  }

  function show() {
    screenContext.imageSmoothingEnabled = false;
    screenContext.drawImage(source, 0, 0, canvas.width, canvas.height);
  }

  // The picture's box is the style sheet's, so that it has its size at the first paint; here
  // the canvas gets as many whole pixels as that box shows, and the band above the picture
  // that holds the start note and the full-screen button is let go when neither needs it.
  const fullscreenButton = $('fullscreen');
  function layout() {
    const area = stage.getBoundingClientRect();
    const pictureWidth = Math.min(area.width, (area.height * 4) / 3);
    const buttonShown = getComputedStyle(fullscreenButton).display !== 'none';
    const buttonBeside = (area.width - pictureWidth) / 2 >= fullscreenButton.offsetWidth + 12;
    const band = !startNote.hidden || (buttonShown && !buttonBeside) ? '' : '0px';
    if (stage.style.getPropertyValue('--band') !== band) stage.style.setProperty('--band', band);
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    const whole = (target, size) => Math.min(Math.max(1, Math.ceil((target * ratio) / size)), Math.floor(8192 / size));
    const w = source.width * whole(box.width, source.width);
    const h = 200 * whole(box.height, 200);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    show();
  }
  const resized = new ResizeObserver(layout);
  resized.observe(stage);
  resized.observe(canvas);

  // ---- Keys: through the game's key table (webKey), which says whether the game takes the
  // key; the browser keeps the rest, its shortcuts among them.
  function sendKey(key, code) {
    if (!Module.calledRun || ended) return false;
    const at = Module._webKeyBuffer();
    Module.stringToUTF8(key, at, 32);
    Module.stringToUTF8(code, at + 32, 32);
    if (!Module._webKey()) return false;
    wake();
    return true;
  }

  const modifierKeys = new Set(['Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'CapsLock', 'NumLock', 'Fn', 'OS']);

  addEventListener('keydown', (e) => {
    if (e.isComposing) return;
    if ((e.key === 'F11' && !e.ctrlKey && !e.metaKey) || (e.altKey && e.key === 'Enter')) {
      e.preventDefault();
      if (!e.repeat) toggleFullscreen();
      return;
    }
    if (!started) {
      // Shift alone does not let a page play sound; the browser's own keys stay its own.
      if (modifierKeys.has(e.key) || e.ctrlKey || e.metaKey || e.altKey || /^F\d+$/.test(e.key)) return;
      e.preventDefault();
      start();
      // Online the game does not wait for the start: the key is the player's too.
      if (!document.body.classList.contains('online')) return;
    }
    const altGraph = e.getModifierState && e.getModifierState('AltGraph');
    if ((e.ctrlKey || e.altKey || e.metaKey) && !altGraph) return;
    if (sendKey(e.key, e.code)) e.preventDefault();
  });

  // A touch keyboard types into the hidden field, often a word at a time that it may still
  // change while it composes: the game follows the field, taking back with Backspace what the
  // keyboard changed, and the field is emptied once a word is done.
  let typed = '';
  typing.addEventListener('input', (e) => {
    const now = typing.value;
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) same++;
    for (let i = same; i < typed.length; ++i) sendKey('Backspace', 'Backspace');
    for (const c of now.slice(same)) sendKey(c, '');
    typed = now;
    if (!e.isComposing) typing.value = typed = '';
  });
  typing.addEventListener('compositionend', () => {
    typing.value = typed = '';
  });

  // The lobby's buttons start the sound too: an online game does not wait for the start.
  stage.addEventListener('pointerdown', (e) => {
    if (!e.target.closest('button') || e.target.closest('#lobby')) start();
  });
  // On the click, not the press: the press's own default would take the focus away again.
  stage.addEventListener('click', (e) => {
    if (touch.matches && !e.target.closest('button')) typing.focus();
  });

  for (const button of document.querySelectorAll('#keys button')) {
    button.addEventListener('pointerdown', (e) => {
      // Keep the focus (and the touch keyboard) where it is.
      e.preventDefault();
      if (!started) start();
      sendKey(button.dataset.key, button.dataset.key);
    });
  }

  function start() {
    if (started || ended) return;
    started = true;
    startNote.hidden = true;
    layout();
    audio.start().then(() => {
      soundReady = true;
      updateClock();
    });
    updateClock();
  }

  function holdForStart() {
    held = true;
    updateClock();
  }

  // ---- Full screen, on F11 or the button.
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen();
    else document.documentElement.requestFullscreen().catch(() => {});
  }
  fullscreenButton.addEventListener('click', toggleFullscreen);

  const audio = scribblotSound(clockMs);

  // ---- Storage: the save folder lives in the browser's IndexedDB. Opening it takes the
  // browser a good tenth of a second on a first visit, so the game starts (and shows its title)
  // while the folder is read in. Only a file the folder may hold has to wait for it
  // (saveFolderRead): the names it has held are kept in localStorage, written before each save.
  // Should that note be lost while the folder is kept, a saved file the game read before the
  // folder was in came from the shipped data: the page notes the folder's names and starts
  // again before anything can be written over the saved file (writes wait for the folder).
  const savedNamesKey = 'scribblot: saved names';
  const everyFileWaits = '#wait-for-the-save-folder';  // where the note cannot be kept
  let saveFolderRead = null;
  let saveFolderIn = false;
  let savedNames = new Set();
  const readBeforeTheFolder = new Set();
  function mountSaveFolder() {
    FS.mkdir('/save');
    FS.mount(IDBFS, {}, '/save');
    try {
      if (location.hash === everyFileWaits) throw new Error('the note cannot be kept');
      savedNames = new Set(JSON.parse(localStorage.getItem(savedNamesKey) ?? '[]'));
    } catch (e) {
      savedNames = null;  // unknown: every file waits
    }
    saveFolderRead = new Promise((resolve) =>
      FS.syncfs(true, (error) => {
        if (error) console.warn('scribblot: cannot read the saved files:', error);
        seen.saveFolderReadMs = performance.now();
        const held = FS.readdir('/save').filter((n) => n !== '.' && n !== '..').map((n) => n.toLowerCase());
        if (held.some((n) => readBeforeTheFolder.has(n))) {
          try {
            localStorage.setItem(savedNamesKey, JSON.stringify(held));
          } catch (e) {
            history.replaceState(null, '', everyFileWaits);
          }
          location.reload();
          return;  // nothing waiting for the folder goes on
        }
        saveFolderIn = true;
        resolve();
      })
    );
  }

  // From the first save of a visit (a puzzle has been drawn) the player has a match to lose:
  // leaving the page then asks first, until the program has ended.
  let matchUnderWay = false;
  addEventListener('beforeunload', (e) => {
    if (!matchUnderWay || ended) return;
    e.preventDefault();
    e.returnValue = '';
  });

  const mayBeSaved = (name) => {
    const lower = name.toLowerCase();
    if (!savedNames || savedNames.has(lower) || saveFolderIn) return true;
    readBeforeTheFolder.add(lower);
    return false;
  };

  function persist() {
    matchUnderWay = true;
    try {
      for (const name of FS.readdir('/save')) if (name !== '.' && name !== '..') savedNames?.add(name.toLowerCase());
      localStorage.setItem(savedNamesKey, JSON.stringify([...(savedNames ?? [])]));
    } catch (e) {
      console.warn('scribblot: cannot note the saved names:', e);
    }
    return new Promise((resolve) =>
      FS.syncfs(false, (error) => {
        if (error) console.warn('scribblot: cannot save:', error);
        resolve(!error);
      })
    );
  }

  function diagnostic(line) {
    seen.diagnostics.push(line);
    console.warn(`scribblot: ${line}`);
  }

  // ---- The end: the page says so, offers to start again and the replay of the run to keep.
  // The game keeps every run in the save folder's replays/, named so that the newest sorts last.
  function offerLastReplay() {
    let names = [];
    try {
      names = FS.readdir('/save/replays').filter((n) => n.endsWith('.replay')).sort();
    } catch (e) {
      return;  // none kept
    }
    if (!names.length) return;
    const name = names[names.length - 1];
    const link = $('replay');
    link.href = URL.createObjectURL(new Blob([FS.readFile(`/save/replays/${name}`)], { type: 'application/octet-stream' }));
    link.download = name;
    link.hidden = false;
    seen.replay = name;
  }

  function programEnded(status) {
    ended = true;
    seen.status = status;
    online.ended();
    startNote.hidden = true;
    offerLastReplay();
    $('ended').hidden = false;
    typing.blur();
    updateClock();
    $('again').focus();
  }
  $('again').addEventListener('click', () => location.reload());

  // ---- Watching a replay: one chosen or dropped on the page is kept for the next start, which
  // plays it instead of the game (Space pauses, Tab runs it eight times as fast, Esc ends it).
  const replayToWatchKey = 'scribblot: replay to watch';
  let watching = false;
  async function watchReplay(file) {
    if (!file) return;
    const bytes = new Uint8Array(await file.arrayBuffer());
    let text = '';
    for (const b of bytes) text += String.fromCharCode(b);
    try {
      sessionStorage.setItem(replayToWatchKey, btoa(text));
    } catch (e) {
      diagnostic(`cannot keep the replay to watch: ${e}`);
      return;
    }
    location.reload();
  }
  $('watch').addEventListener('click', () => $('watch-file').click());
  $('watch-file').addEventListener('change', (e) => watchReplay(e.target.files[0]));
  addEventListener('dragover', (e) => e.preventDefault());
  addEventListener('drop', (e) => {
    e.preventDefault();
    watchReplay(e.dataTransfer.files[0]);
  });
  function takeReplayToWatch() {
    const kept = sessionStorage.getItem(replayToWatchKey);
    if (kept === null) return;
    sessionStorage.removeItem(replayToWatchKey);
    FS.writeFile('/watch.replay', Uint8Array.from(atob(kept), (c) => c.charCodeAt(0)));
    watching = true;
    seen.watching = true;
  }

  window.Module = {
    page: {
      clockMs, sleepUntil, drawFrame, playSpeaker: (c) => audio.play(c), holdForStart, saveFolderRead: () => saveFolderRead,
      saveFolderHeld: () => scribblotSaveLock.held, mayBeSaved, persist, diagnostic, programEnded, watching: () => watching,
      runSeconds: (seconds) => (seen.seconds = seconds), online: online.calls,
    },
    preRun: [mountSaveFolder, takeReplayToWatch],
    locateFile: (name) => scribblotFiles[name] ?? name,
  };
  seen.online = online.seen;
  window.scribblot = { seen, audio };
  layout();

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    // After the game is under way, so that the first visit's start is not slowed.
    addEventListener('load', () => setTimeout(() => navigator.serviceWorker.register('sw.js').catch(() => {}), 2000));
  }
})();
