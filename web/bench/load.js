// Load benchmark: navigation start to data-lotsplit="ready", for Lotsplit
// and for the floor page (one input, one button, web/bench/floor/), each
// served as a static host serves it (support/hosts.js), in the same Chromium,
// taking turns. Cold: the origin's caches, storage and service worker
// cleared before each load. Warm: the service worker installed and
// controlling. Prints medians and ratios: over loopback, figures that guard
// against a regression, not what a phone meets (phone.js).
import { startChromium } from '../tests/support/engines.js';
import { waitFor } from '../tests/support/process.js';
import { startHosts } from './support/hosts.js';
import { median, spread } from './support/stats.js';

const ROUNDS = Number(process.env.LOTSPLIT_BENCH_ROUNDS || 15);

// Installed before any script of each new document: the moment the root
// element is marked ready, on the page's own clock (0 = navigation start),
// and, for the record, the end of the first frame drawn after it (the
// first task after that frame's rendering), when the user sees the ready
// page: a page that lays itself out before ready pays for it in the one
// figure, a page that leaves it to the frame in the other.
const MARK_READY = `(() => {
  const mark = () => {
    if (!window.lotsplitReadyAt && document.documentElement
        && document.documentElement.getAttribute('data-lotsplit') === 'ready') {
      window.lotsplitReadyAt = performance.now();
      requestAnimationFrame(() => setTimeout(() => { window.lotsplitDrawnAt = performance.now(); }));
    }
  };
  new MutationObserver(mark).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-lotsplit'] });
})();`;

// One load: its time to ready, and when the last file it had before ready
// came in (which tells fetching from compiling and starting).
async function loadOnce(b, url) {
  await b.goto('about:blank');
  await b.goto(url);
  await waitFor(() => b.run(() => window.lotsplitDrawnAt), 20_000, `${url} to be ready and drawn`);
  return b.run(() => ({
    ready: window.lotsplitReadyAt,
    drawn: window.lotsplitDrawnAt,
    fetched: Math.max(
      0,
      ...performance
        .getEntriesByType('resource')
        .map((e) => e.responseEnd)
        .filter((end) => end <= window.lotsplitReadyAt),
    ),
  }));
}

async function clearOrigin(b, url) {
  await b.cdp('Storage.clearDataForOrigin', { origin: new URL(url).origin, storageTypes: 'all' });
  await b.cdp('Network.clearBrowserCache', {});
}

const hosts = await startHosts();
const b = await startChromium();
const times = { cold: { lotsplit: [], floor: [] }, warm: { lotsplit: [], floor: [] } };
try {
  await b.cdp('Page.enable', {});
  await b.cdp('Network.enable', {});
  await b.cdp('Page.addScriptToEvaluateOnNewDocument', { source: MARK_READY });
  for (let i = 0; i < ROUNDS; i++) {
    for (const who of i % 2 ? ['floor', 'lotsplit'] : ['lotsplit', 'floor']) {
      await clearOrigin(b, hosts[who]);
      times.cold[who].push(await loadOnce(b, hosts[who]));
    }
  }
  // One visit each installs the worker; from then on it serves every load.
  for (const who of ['lotsplit', 'floor']) {
    await loadOnce(b, hosts[who]);
    await b.run(() => navigator.serviceWorker.ready);
    await loadOnce(b, hosts[who]);
    await waitFor(
      () => b.run(() => !!navigator.serviceWorker.controller),
      10_000,
      `${who}'s worker`,
    );
  }
  for (let i = 0; i < ROUNDS; i++) {
    for (const who of i % 2 ? ['floor', 'lotsplit'] : ['lotsplit', 'floor']) {
      times.warm[who].push(await loadOnce(b, hosts[who]));
      if (!(await b.run(() => !!navigator.serviceWorker.controller)))
        throw new Error(`${who}: no worker in control`);
    }
  }
} finally {
  await b.stop();
  await hosts.stop();
}

console.log(`load to ready, Chromium, ${ROUNDS} loads each, taking turns (median ms; min-max)`);
for (const kind of ['cold', 'warm']) {
  const l = times[kind].lotsplit.map((t) => t.ready);
  const f = times[kind].floor.map((t) => t.ready);
  const fetched = median(times[kind].lotsplit.map((t) => t.fetched));
  const drawn = (who) => median(times[kind][who].map((t) => t.drawn));
  console.log(
    `${kind}: Lotsplit ${spread(l)} (its files in by ${fetched.toFixed(1)}), floor ${spread(f)}, ` +
      `ratio ${(median(l) / median(f)).toFixed(2)}x; ` +
      `drawn: Lotsplit ${drawn('lotsplit').toFixed(1)}, floor ${drawn('floor').toFixed(1)}, ` +
      `ratio ${(drawn('lotsplit') / drawn('floor')).toFixed(2)}x`,
  );
}
