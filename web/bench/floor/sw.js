// The floor page's service worker: its three files from the cache, as
// Lotsplit's worker serves Lotsplit's.
const CACHE = 'floor';
const FILES = ['./', 'index.html', 'floor.js'];
self.addEventListener('install', (event) =>
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES))),
);
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => {
  event.respondWith(caches.match(event.request).then((hit) => hit || fetch(event.request)));
});
