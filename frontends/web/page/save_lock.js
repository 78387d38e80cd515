'use strict';
// One tab at a time keeps the game's files: each tab reads the champion list once at its start
// and writes it back after every match, so a second tab on the same site would write over what
// the first one won. The tab that gets the Web Locks API's lock on the save folder holds it
// until it is closed or reloaded (the browser lets it go then, whatever the tab was doing);
// a tab that finds it held plays without saving. A browser without the API keeps saving, as
// before there were locks.
window.scribblotSaveLock = (() => {
  if (!navigator.locks) return { held: Promise.resolve(true) };
  const held = new Promise((resolve) => {
    navigator.locks
      .request('scribblot: save folder', { ifAvailable: true }, (lock) => {
        resolve(lock !== null);
        // Held for as long as the page lives.
        return lock ? new Promise(() => {}) : undefined;
      })
      .catch(() => resolve(true));
  });
  return { held };
})();
