// The neighbour app's worker: its own three files in its own cache, served
// from there first, as a well-behaved app of a shared origin does.
const CACHE = 'neighbour-notes-v1';
const FILES = ['./', 'index.html', 'notes.js'];
self.addEventListener('install', (event) =>
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  ),
);
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));
self.addEventListener('fetch', (event) => {
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(event.request))
      .then((hit) => hit || fetch(event.request)),
  );
});
