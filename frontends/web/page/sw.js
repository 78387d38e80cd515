'use strict';
// Keeps the page's files, so that after the first visit the game starts without a network.
// The network comes first while there is one: a new build is picked up at once.
const cacheName = 'scribblot';
const files = ['./', 'index.html', 'page.css', 'page.js', 'save_lock.js', 'sound.js', 'scribblot.js', 'scribblot.wasm',
  'scribblot.data', 'speaker.wasm', 'speaker-worklet.js', 'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => e.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET' || new URL(e.request.url).origin !== location.origin) return;
  e.respondWith(
    fetch(e.request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(cacheName).then((cache) => cache.put(e.request, copy));
        }
        return response;
      })
      .catch(() => caches.match(e.request, { ignoreSearch: true }).then((hit) => hit || Response.error()))
  );
});
