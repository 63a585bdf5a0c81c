// The site's worker on an origin it shares, offline beside a neighbour
// app, and updates from one build to the next. Last in a run: they leave
// workers behind, on hosts that are stopped.
import assert from 'node:assert/strict';
import {
  calculate,
  enter,
  shownNotice,
  snapshot,
  state,
  waitReady,
  withoutFocus,
} from '../support/page.js';
import { waitFor } from '../support/process.js';
import { startHeldCore } from '../support/held-core.js';
import { SECOND_BUILD_MARK } from '../support/second-build.js';
import { NEIGHBOUR_CACHE, NEIGHBOUR_PATH, SITE_PATH } from '../support/site-host.js';
import { startTwoBuilds } from '../support/two-builds.js';
import { WORKED, expectedAfter } from '../support/worked-examples.js';

export default function addCases(add, ctx) {
  add(
    'offline beside a neighbour app and a second copy: each loads with the host stopped, no cache lost',
    async (b) => {
      const served = await ctx.startHost([{ path: '/copy/', dir: ctx.site }]);
      const { origin } = served.host;
      const neighbour = served.host.url(NEIGHBOUR_PATH);
      const copy = served.host.url('/copy/');
      let before;
      try {
        // The neighbour first: a worker that cleared the origin's other
        // caches would take its copy.
        await visitUntilControlled(b, neighbour, () => neighbourReady(b));
        await visitUntilControlled(b, served.url, () => waitReady(b));
        await visitUntilControlled(b, copy, () => waitReady(b));
        before = await cacheNames(b);
      } finally {
        await served.stop();
      }
      assert.ok(before.includes(NEIGHBOUR_CACHE), `the neighbour's cache is gone: ${before}`);
      for (const scope of [SITE_PATH, '/copy/']) {
        assert.equal(
          before.filter((n) => n.startsWith(`lotsplit ${origin}${scope} `)).length,
          1,
          `one cache of Lotsplit at ${scope}: ${before}`,
        );
      }
      const down = await fetch(served.url, { signal: AbortSignal.timeout(5000) }).then(
        () => false,
        () => true,
      );
      assert.ok(down, 'the host still answers');
      await b.goto(neighbour);
      await neighbourReady(b);
      for (const url of [served.url, copy]) {
        await b.goto(url);
        await waitReady(b);
        await enter(b, 'Ounces', '2', '99.9');
        assert.equal(await calculate(b), null, url);
        assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8', url);
      }
      assert.deepEqual((await cacheNames(b)).sort(), [...before].sort());
    },
  );

  // An update. Emscripten's minified names of the core's imports and
  // exports move from one build to the next, so a page's script works with
  // its own build's core alone.
  add(
    "an update while a page of the first build is open: the new build waits, then replaces its own cache whole and no other app's",
    async (b) => {
      const builds = await startTwoBuilds(ctx);
      const { served } = builds;
      try {
        await visitUntilControlled(b, served.host.url(NEIGHBOUR_PATH), () => neighbourReady(b));
        await visitUntilControlled(b, served.url, () => waitReady(b));
        const [first] = (await workerState(b, served.url)).caches;
        assert.ok(first, 'the first build has its cache');
        builds.replace();
        await checkForUpdate(b, served.url);
        const waiting = await waitFor(
          async () => {
            const w = await workerState(b, served.url);
            return w.stage !== 'installing' && w.caches.length === 2 && w;
          },
          20_000,
          "the second build's worker to install",
        );
        assert.equal(
          waiting.stage,
          'waiting',
          'the second build waits while a page of the first is open',
        );
        // A page started now is still the first build's, its core included.
        await b.reload();
        await waitReady(b);
        assert.deepEqual(await coresFetched(b), [builds.first.core]);
        await calculatesRight(b, 'a page of the first build during the update');
        await closeAndRevisit(b, builds);
        assert.ok(
          (await b.run(() => fetch('./').then((r) => r.text()))).includes(SECOND_BUILD_MARK),
          'the page comes from the second build',
        );
        assert.ok((await cacheNames(b)).includes(NEIGHBOUR_CACHE), "the neighbour's cache is kept");
      } finally {
        await builds.stop();
      }
    },
  );

  // The core's fetch held in the page itself, before its worker answers it
  // (an answer from the worker's cache never reaches the host), while the
  // second build's worker installs, and activates if it would.
  add(
    "an update while a page of the first build waits for its core: that page calculates with its own build's core",
    async (b) => {
      const builds = await startTwoBuilds(ctx);
      const { served } = builds;
      let hold = null;
      let watcher = null;
      try {
        await visitUntilControlled(b, served.url, () => waitReady(b));
        const [first] = (await workerState(b, served.url)).caches;
        builds.replace();
        hold = await b.reloadHolding('.wasm');
        await withDeadline(hold.asked, 20_000, 'the page to ask for its core');
        // Watched from the neighbour's page, of the same origin.
        watcher = await b.otherPage(served.host.url(NEIGHBOUR_PATH));
        await checkForUpdate(watcher, served.url);
        await waitFor(
          async () => {
            const w = await workerState(watcher, served.url);
            return (
              ['waiting', 'active'].includes(w.stage) && w.caches.some((n) => n !== first) && w
            );
          },
          20_000,
          "the second build's worker to install",
        );
        await watcher.close();
        watcher = null;
        await hold.release();
        hold = null;
        await waitReady(b);
        assert.deepEqual(await coresFetched(b), [builds.first.core]);
        await calculatesRight(b, 'the page that waited for its core');
        await closeAndRevisit(b, builds);
      } finally {
        if (watcher) await watcher.close().catch(() => {});
        if (hold) await hold.release().catch(() => {});
        await builds.stop();
      }
    },
    { needs: 'holdFetches' },
  );

  // With no worker (a first visit), the host itself may have changed
  // between the page's script and its core.
  add(
    'a first visit whose core is asked for as the host is replaced: the could-not-load notice, and a reload runs the new build',
    async (b) => {
      let held = null;
      const builds = await startTwoBuilds(ctx, async (dir) => {
        held = await startHeldCore(dir);
        return [{ path: '/held/', dir, wasmFrom: held.url }];
      });
      try {
        await b.goto(builds.served.host.url('/held/'));
        await waitFor(() => held.names.length > 0, 20_000, 'the page to ask for its core');
        assert.deepEqual(
          held.names,
          [builds.first.core],
          "the script asks for its own build's core",
        );
        builds.replace();
        held.release();
        await waitFor(async () => (await state(b)) !== 'loading', 20_000, 'the page to settle');
        assert.deepEqual(await shownNotice(b), {
          role: 'alert',
          text: ctx.layout.loadFailedText,
          controls: 0,
        });
        await b.reload();
        await waitReady(b);
        assert.deepEqual(await coresFetched(b), [builds.second.core]);
        await calculatesRight(b, 'the reload');
      } finally {
        await builds.stop();
        if (held) await held.stop();
      }
    },
  );
}

// Visits a page until its worker serves it: the first visit installs the
// worker, a reload comes under it.
async function visitUntilControlled(b, url, ready) {
  await b.goto(url);
  await ready();
  await b.run(() => navigator.serviceWorker.ready.then(() => true));
  await b.reload();
  await ready();
  await waitFor(
    () => b.run(() => !!navigator.serviceWorker.controller),
    10_000,
    `the worker to serve ${url}`,
  );
}

function neighbourReady(b) {
  return waitFor(
    () => b.run(() => document.documentElement.dataset.neighbour === 'ready'),
    10_000,
    'the neighbour app',
  );
}

function cacheNames(b) {
  return b.run(() => caches.keys());
}

// The names of the core files the page has fetched.
function coresFetched(b) {
  return b.run(() =>
    performance
      .getEntriesByType('resource')
      .map((e) => new URL(e.name).pathname.split('/').pop())
      .filter((name) => name.endsWith('.wasm')),
  );
}

// The browser's check for a new worker, as it makes one on a visit.
function checkForUpdate(b, scope) {
  return b.run(
    (s) =>
      navigator.serviceWorker
        .getRegistration(s)
        .then((r) => r.update())
        .then(() => true),
    scope,
  );
}

// Where the site's worker at the scope stands, asked from any page of the
// origin: its stage (none, installing, waiting: a new build's worker
// installed beside the old one's, active) and Lotsplit's caches there.
function workerState(b, scope) {
  return b.run(async (s) => {
    const r = await navigator.serviceWorker.getRegistration(s);
    if (!r) return { stage: 'none', caches: [] };
    const ours = (await caches.keys()).filter((name) => name.startsWith(`lotsplit ${r.scope} `));
    let stage = r.active ? r.active.state : 'none';
    if (r.waiting) stage = 'waiting';
    if (r.installing) stage = 'installing';
    return { stage: stage === 'activated' ? 'active' : stage, caches: ours };
  }, scope);
}

// A worked example pressed in the page as it stands: its 18 texts and
// captions.
async function calculatesRight(b, what) {
  const row = WORKED[1];
  const before = withoutFocus(await snapshot(b));
  await enter(b, row.unit, row.amount, row.price);
  assert.equal(await calculate(b), null, `${what}: a dialog opened`);
  assert.deepEqual(withoutFocus(await snapshot(b)), expectedAfter(before, row), what);
}

// Every page of the first build closed (its tab closed; the next page
// opens in a new tab): the second build's worker takes over, its cache
// alone left; the next visit runs the second build, script and core.
async function closeAndRevisit(b, builds) {
  const { served } = builds;
  await b.newTab();
  await b.goto(served.host.url(NEIGHBOUR_PATH));
  await neighbourReady(b);
  await waitFor(
    async () => {
      const w = await workerState(b, served.url);
      return w.stage === 'active' && w.caches.length === 1;
    },
    20_000,
    "the second build's worker alone, with its cache alone",
  );
  await b.goto(served.url);
  await waitReady(b);
  assert.deepEqual(await coresFetched(b), [builds.second.core]);
  await calculatesRight(b, 'the visit after the update');
}

function withDeadline(promise, ms, what) {
  let timer;
  return Promise.race([
    promise,
    new Promise((_, reject) => {
      timer = setTimeout(
        () => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)),
        ms,
      );
    }),
  ]).finally(() => clearTimeout(timer));
}
