// Contrast in every state a user meets, in each engine: axe-core's
// color-contrast rule (WCAG AA, 4.5:1 for text) run in the page, injected
// by the test (the site never ships it). In the light scheme in every
// engine at a desktop width; in the dark scheme, and at a phone's width,
// where the driver can set them (Chromium, through DevTools: WebKit's and
// Firefox's drivers here set no colour scheme and, for WebKit, no width
// under its toolbar's).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { answer, calculate, enter, open, state, waitDialog } from '../support/page.js';
import { waitFor } from '../support/process.js';

const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The states, in the order one visit meets them: [name, reach(b, ctx)],
// each from where the one before it left the page; a visit of its own
// where a state needs one.
const STATES = [
  ['at start', (b, ctx) => open(b, ctx.url)],
  [
    'after a press',
    async (b) => {
      await enter(b, 'Ounces', '2', '99.9');
      assert.equal(await calculate(b), null);
    },
  ],
  [
    'in the message box',
    async (b) => {
      await enter(b, 'Kilos', '3', '100');
      assert.ok(await calculate(b));
    },
  ],
  [
    'in the failure dialog',
    async (b) => {
      await answer(b, 'OK');
      await enter(b, 'Ounces', 'abc', '0');
      assert.ok(await calculate(b));
    },
  ],
  [
    'with the File menu open',
    async (b) => {
      await answer(b, 'OK');
      await b.click('#mnuFile');
      await waitFor(
        () => b.run(() => !document.getElementById('mnuFile-menu').hidden),
        5000,
        'the menu',
      );
    },
  ],
  [
    'in the About box',
    async (b) => {
      await b.click('#MenuItem1');
      await waitDialog(b);
    },
  ],
  [
    'on the notice after Cancel',
    async (b) => {
      await answer(b, 'OK');
      await enter(b, 'Ounces', 'abc', '0');
      assert.ok(await calculate(b));
      await answer(b, 'Cancel');
      await waitFor(async () => (await state(b)) === 'ended', 5000, 'data-lotsplit="ended"');
    },
  ],
  [
    'on the notice when the core cannot be fetched',
    async (b, ctx) => {
      await b.goto(ctx.host.url('/nowasm/'));
      await waitFor(async () => (await state(b)) === 'failed', 20_000, 'data-lotsplit="failed"');
    },
  ],
  [
    'on the notice shown without a script',
    async (b, ctx) => {
      // Its 10 s wait passes at once where DevTools can speed the page's
      // animations up.
      if (b.cdp) {
        await b.cdp('Animation.enable', {});
        await b.cdp('Animation.setPlaybackRate', { playbackRate: 100 });
      }
      try {
        await b.goto(ctx.host.url('/noscript/'));
        await waitFor(
          () =>
            b.run(
              () =>
                getComputedStyle(document.querySelector('.notice.unloaded')).visibility ===
                'visible',
            ),
          15_000,
          'the notice',
        );
      } finally {
        if (b.cdp) await b.cdp('Animation.setPlaybackRate', { playbackRate: 1 });
      }
    },
  ],
];

// The screens: a desktop width in either scheme, and a phone's.
const SETTINGS = [
  { name: 'light, 800 px', width: 800, height: 700, scheme: 'light' },
  { name: 'dark, 800 px', width: 800, height: 700, scheme: 'dark', needs: 'cdp' },
  { name: 'light, a 320-px phone', width: 320, height: 568, scheme: 'light', needs: 'cdp' },
  { name: 'dark, a 320-px phone', width: 320, height: 568, scheme: 'dark', needs: 'cdp' },
];

async function violations(b) {
  await b.run(`function () { ${AXE}\n}`);
  return b.run(() =>
    window.axe
      .run(document, { runOnly: ['color-contrast'], resultTypes: ['violations'] })
      .then((r) =>
        r.violations.flatMap((v) =>
          v.nodes.map((n) => `${n.target.join(' ')}: ${n.any.map((a) => a.message).join('; ')}`),
        ),
      ),
  );
}

async function setting(b, s) {
  if (s.needs !== 'cdp') return b.resize(s.width, s.height);
  await b.cdp('Emulation.setEmulatedMedia', {
    features: [{ name: 'prefers-color-scheme', value: s.scheme }],
  });
  return b.cdp('Emulation.setDeviceMetricsOverride', {
    width: s.width,
    height: s.height,
    deviceScaleFactor: 1,
    mobile: s.width < 400,
  });
}

async function unset(b, s) {
  if (s.needs !== 'cdp') return;
  await b.cdp('Emulation.setEmulatedMedia', { features: [] });
  await b.cdp('Emulation.clearDeviceMetricsOverride', {});
}

export function contrastCases() {
  return SETTINGS.map((s) => ({
    name: `contrast (${s.name}): axe-core's color-contrast finds nothing at start, after a press, in each dialog, with the menu open, on each notice`,
    needs: s.needs,
    // Nine states, one of them 10 s into a visit.
    timeout: 180_000,
    run: async (b, ctx) => {
      await setting(b, s);
      try {
        const found = [];
        for (const [name, reach] of STATES) {
          await reach(b, ctx);
          for (const v of await violations(b)) found.push(`${name}: ${v}`);
        }
        assert.deepEqual(found, [], `contrast under 4.5:1:\n${found.join('\n')}`);
      } finally {
        await unset(b, s);
      }
    },
  }));
}
