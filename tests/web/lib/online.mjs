// Online play in headless Chromium, on the page as scribblot-server serves it (openBrowser in
// browser.mjs): pages that open a room or take a place in one.
//
// For a check that plays a page against another program (a window, the headless driver): a
// page opens a room with openRoom(page, url), which gives the host's invitation ({ guestLink,
// guestCode, watchLink }); a page takes a place with joinRoom(page, link); keys are real key
// events (page.keyboard.press, .type). scribblot.seen.online.lines in the page holds every
// line it showed under the picture (the waits, the other's lost connection, the end's reason);
// once the program has ended, scribblot.seen.status is its status and scribblot.seen.seconds
// the hashes of its seconds, as its replay keeps them.

// Opens a room from the page's start (its button) and waits for the invitation.
export async function openRoom(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.Module?.calledRun, { timeout: 10000 });
  await Promise.all([page.waitForNavigation(), page.click('#online')]);
  await page.waitForFunction(() => scribblot.seen.online.invitation, { timeout: 10000 });
  return page.evaluate(() => scribblot.seen.online.invitation);
}

// Opens a room's link (a guest's, an audience's) in the page.
export async function joinRoom(page, link) {
  await page.goto('about:blank');
  await page.goto(link);
  await page.waitForFunction(() => window.Module?.calledRun, { timeout: 10000 });
}

// Waits until the match has begun in the page (its lobby gone).
export const untilPlaying = (page, timeoutMs = 10000) =>
  page.waitForFunction(() => scribblot.seen.online.lines.length > 0 && !scribblot.seen.online.lobby, { timeout: timeoutMs });

// Whether the page has shown a line under the picture that passes the test.
export const showedLine = (page, pattern) =>
  page.evaluate((source) => scribblot.seen.online.lines.some((l) => new RegExp(source).test(l)), pattern.source);
