// The service worker: keeps every file of the site in one cache, named
// after the files' contents when the site was built, and serves from it
// first, so the page loads and calculates with no network. The build
// writes the name and the list in place of the two marks below.
const CACHE = @CACHE_NAME@;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE)
      // Checked with the server, so a file the page has just fetched costs
      // no second download, and a stale copy is never taken.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
      .then(() => self.skipWaiting()),
  );
});

// A new build's worker replaces the old caches whole.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)),
  );
});
