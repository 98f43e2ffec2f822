// Keeps the game's files so it starts and plays without a connection once it has been loaded.
// The cache is named after the build (scripts/web.sh writes it in): a new build is fetched whole,
// then the old copy is dropped.
'use strict';
const CACHE = 'lanedash-@BUILD@';
const FILES = ['./', 'index.html', 'page.js', 'lanedash.js', 'lanedash.wasm', 'lanedash.data',
               'manifest.webmanifest', 'icon.svg', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Asked again of the server, not taken blindly from the browser's cache: a file the page has
  // just downloaded is confirmed (not sent again) where the server tags its files.
  const fresh = FILES.map((file) => new Request(file, { cache: 'no-cache' }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(fresh)).then(() =>
    self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('lanedash-') && name !== CACHE)
         .map((name) => caches.delete(name)))).then(() => self.clients.claim()));
});

// The page itself from the network when there is one (so a new build is seen), the rest from the
// cache first; anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  const isPage = request.mode === 'navigate';
  if (isPage) {
    event.respondWith(fetch(request).catch(() =>
      caches.match('index.html', { ignoreSearch: true })));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((hit) =>
    hit || fetch(request)));
});
