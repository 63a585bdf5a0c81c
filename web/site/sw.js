// The service worker: keeps every file of the site in one cache and serves
// from it first, so the page loads and calculates with no network. Other
// apps may share the origin (every project site of one owner on a host
// such as GitHub Pages does), and so may other copies of Lotsplit at other
// paths: the cache is named after the app, the worker's scope and the
// files' contents when the site was built, and the worker touches no cache
// but its own. The build (web/site-build/make-site) gives the app's name, the
// build's mark and the list of files as the three LOTSPLIT_ names below,
// through esbuild's define.
const APP = LOTSPLIT_APP;
const BUILD = LOTSPLIT_BUILD;
const FILES = LOTSPLIT_FILES;

// Every cache of this app at this scope starts so; scopes hold no space.
const OURS = `${APP} ${self.registration.scope} `;
const CACHE = OURS + BUILD;

// A new build's worker installs beside the one at work and waits, as the
// browser has it, until no page of the old build is left: a page's script
// and its core must come from one build (the minified names of the core's
// imports and exports change from one to the next), and a page that has
// started fetches its core later, from its own worker.
self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // Checked with the server, so a file the page has just fetched costs
      // no second download, and a stale copy is never taken.
      .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })))),
  );
});

// Once the old build's pages are closed: this app's older caches at this
// scope go whole. Pages opened from now on are this build's.
self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(
          names
            .filter((name) => name.startsWith(OURS) && name !== CACHE)
            .map((name) => caches.delete(name)),
        ),
      ),
  );
});

// Answered from this build's cache alone (caches.match would search every
// cache of the origin, a neighbour's too), else from the network.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches
      .open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)),
  );
});
