'use strict';
// Online play's side of the page (frontends/web/online_run.h): the room's WebSocket, which the
// game reads and writes through Module.page.online, the lobby before the match, and the line
// under the picture. The server's Ping is answered here as it arrives, so that the round trip
// it measures does not wait for the game; every other message waits for the game, and wakes it
// (news).
//
// To script a page in a test or a check: open the page's address with "#CODE" to take a place
// (a guest's or an audience's code), or click #online (or #again-online) to open a room; the
// host's invitation is then in scribblot.seen.online.invitation ({ guestLink, guestCode,
// watchLink }), every line shown under the picture in scribblot.seen.online.lines; keys are
// real key events (page.keyboard in puppeteer). At the program's end scribblot.seen.status is
// its status and scribblot.seen.seconds the hashes of its seconds, as a replay keeps them.
// eslint-disable-next-line no-unused-vars
function scribblotOnline(news) {
  const $ = (id) => document.getElementById(id);
  const pingType = 12;
  const pongType = 5;
  // What this tab keeps across a reload: "new" (a room to open), or the room it hosts.
  const keptKey = 'scribblot: online';
  let kept = null;
  try {
    kept = JSON.parse(sessionStorage.getItem(keptKey));
  } catch (e) {}
  const seen = { lines: [], invitation: undefined, lobby: '' };

  // ---- The socket.
  let socket = null;
  let unsent = [];      // sent while the socket opens
  const received = [];  // Uint8Arrays for the game
  let lost = '';

  function open(url) {
    if (socket) {
      socket.onclose = null;
      socket.close();
    }
    unsent = [];
    lost = '';
    let opened = false;
    let s;
    try {
      s = new WebSocket(url);
    } catch (e) {
      lost = 'no connection could be made';
      news();
      return;
    }
    s.binaryType = 'arraybuffer';
    s.onopen = () => {
      opened = true;
      for (const m of unsent) s.send(m);
      unsent = [];
    };
    s.onmessage = (e) => {
      // What a socket given up still brings is not for the game.
      if (socket !== s || !(e.data instanceof ArrayBuffer)) return;
      const bytes = new Uint8Array(e.data);
      if (bytes.length === 5 && bytes[0] === pingType) {
        bytes[0] = pongType;
        s.send(bytes);
        return;
      }
      received.push(bytes);
      news();
    };
    s.onclose = () => {
      lost = opened ? 'the connection closed' : 'no connection could be made';
      news();
    };
    socket = s;
  }

  function close() {
    if (socket) {
      socket.onclose = null;
      socket.close();
    }
    socket = null;
    lost = 'the connection closed';
  }

  function send(bytes) {
    if (lost || !socket) return;
    if (socket.readyState === WebSocket.OPEN) socket.send(bytes);
    else unsent.push(bytes);
  }

  // ---- What the player sees.
  const lobby = $('lobby');
  const line = $('line');
  // Whether the page is opened for a room, as far as the page can tell before the game says
  // so: the line's room under the picture is kept from the first paint.
  const requested = kept !== null || /^#[0-9a-z]{10}$/i.test(location.hash);
  function markOnline() {
    if (document.body.classList.contains('online')) return;
    document.body.classList.add('online');
    const note = $('start');
    note.querySelector('.by-pointer').textContent = 'click or press a key for sound';
    note.querySelector('.by-touch').textContent = 'tap for sound';
  }
  if (requested) markOnline();

  function showLobby(status) {
    markOnline();
    seen.lobby = status;
    lobby.hidden = !status;
    $('lobby-status').textContent = status;
    // A host's tab loaded again before its friend came shows what it showed.
    if (status && kept?.guestLink && !seen.invitation) fillInvitation(kept);
  }

  function fillInvitation(invitation) {
    seen.invitation = invitation;
    $('guest-link').value = invitation.guestLink;
    $('guest-code').textContent = invitation.guestCode;
    $('watch-link').value = invitation.watchLink;
    $('invitation').hidden = false;
  }

  function showInvitation(guestLink, guestCode, watchLink, hostCode) {
    kept = { host: hostCode, guestLink, guestCode, watchLink };
    try {
      sessionStorage.setItem(keptKey, JSON.stringify(kept));
    } catch (e) {}
    fillInvitation(kept);
  }

  function showLine(text) {
    seen.lines.push(text);
    line.textContent = text;
  }

  async function copy(field, button) {
    try {
      await navigator.clipboard.writeText(field.value);
    } catch (e) {
      field.select();
      document.execCommand('copy');
    }
    button.textContent = 'Copied';
    setTimeout(() => (button.textContent = 'Copy'), 2000);
  }
  $('copy-guest').addEventListener('click', (e) => copy($('guest-link'), e.currentTarget));
  $('copy-watch').addEventListener('click', (e) => copy($('watch-link'), e.currentTarget));
  for (const field of [$('guest-link'), $('watch-link')]) field.addEventListener('focus', () => field.select());

  function openRoom() {
    sessionStorage.setItem(keptKey, JSON.stringify('new'));
    location.replace(location.pathname + location.search);
  }
  $('online').addEventListener('click', openRoom);
  // A room's link opened in a tab that shows the page already.
  addEventListener('hashchange', () => {
    if (/^#[0-9a-z]{10}$/i.test(location.hash)) location.reload();
  });
  $('again-online').addEventListener('click', openRoom);

  return {
    seen,
    // Module.page.online, for the game.
    calls: {
      request: () => (kept === 'new' ? 'new' : kept?.host ?? ''),
      open,
      send,
      nextSize: () => (received.length ? received[0].length : -1),
      take: () => received.shift(),
      lost: () => lost,
      close,
      showLobby,
      showInvitation,
      showLine,
    },
    // The program has ended: a new start plays here, and the room's link leaves the address.
    ended() {
      sessionStorage.removeItem(keptKey);
      if (/^#[0-9a-z]{10}$/i.test(location.hash)) history.replaceState(null, '', location.pathname + location.search);
    },
  };
}
