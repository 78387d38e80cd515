'use strict';
// Keeps the page's files, so that after the first visit the game starts without a network, and
// serves them from its cache first. Every file but the page itself is named by its content, so
// a new build comes with a new worker (its version and list differ), which keeps the new files
// in a cache of its own and removes the old one. What the page has just loaded is taken from the
// browser's own cache, not fetched a second time; the page itself is asked for again, so that
// the cache holds this build's.
const version = '@SCRIBBLOT_VERSION@';
const kept = @SCRIBBLOT_KEPT@;
const cacheName = `scribblot-${version}`;

self.addEventListener('install', (e) => {
  e.waitUntil(
    caches
      .open(cacheName)
      .then((cache) =>
        Promise.all(
          kept.map(async (name) => {
            const page = name === './' || name === 'index.html';
            const response = await fetch(new Request(name, { cache: page ? 'no-cache' : 'force-cache' }));
            if (!response.ok) throw new Error(`${name}: ${response.status}`);
            await cache.put(name, response);
          })
        )
      )
      .then(() => self.skipWaiting())
  );
});

self.addEventListener('activate', (e) =>
  e.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('scribblot') && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim())
  )
);

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(e.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(e.request))
  );
});
