// How the window looks: legible under a dark colour scheme, filling a
// phone's width, and a screenshot of a worked example.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { expectRowsAndColumns } from '../support/geometry.js';
import { ENTRIES, WINDOW_TARGETS, fingerShortfalls, shown } from '../support/hand.js';
import { calculate, enter, open, saveScreenshot, snapshot, waitReady } from '../support/page.js';
import { waitFor } from '../support/process.js';

export default function addCases(add, ctx) {
  add(
    'legible under a dark colour scheme: dark text on light fields and frames',
    async (b) => {
      await b.cdp('Emulation.setEmulatedMedia', {
        features: [{ name: 'prefers-color-scheme', value: 'dark' }],
      });
      try {
        await open(b, ctx.url);
        assert.equal(await b.run(() => matchMedia('(prefers-color-scheme: dark)').matches), true);
        const names = ctx.layout.controls
          .filter((c) =>
            ['Edit', 'Label', 'Button', 'RadioButton', 'GroupBox', 'RadioGroup'].includes(c.kind),
          )
          .map((c) => c.name);
        // Each control's text colour against the first opaque background
        // behind it: the contrast ratio of WCAG.
        const low = await b.run((ids) => {
          const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
          const lum = ([r, g, bl]) => {
            const f = (v) => {
              v /= 255;
              return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
            };
            return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(bl);
          };
          const out = [];
          for (const id of ids) {
            let e = document.getElementById(id);
            if (e.matches('input[type=radio]') && e.labels && e.labels.length) e = e.labels[0];
            const fg = rgb(getComputedStyle(e).color);
            let bg = null;
            for (let a = e; a && !bg; a = a.parentElement) {
              const c = rgb(getComputedStyle(a).backgroundColor);
              if (c.length === 3 || (c.length === 4 && c[3] === 1)) bg = c.slice(0, 3);
            }
            bg = bg || [255, 255, 255];
            const [hi, lo] = [lum(fg), lum(bg)].sort((x, y) => y - x);
            const ratio = (hi + 0.05) / (lo + 0.05);
            if (ratio < 4.5) out.push(`${id}: ${ratio.toFixed(2)} (text ${fg}, background ${bg})`);
          }
          return out;
        }, names);
        assert.deepEqual(low, [], `contrast below 4.5:\n${low.join('\n')}`);
      } finally {
        await b.cdp('Emulation.setEmulatedMedia', { features: [] });
      }
    },
    { needs: 'cdp' },
  );

  add(
    'a 360-pixel-wide screen: the window fills the width, every control on it in its row and column and sized for a finger, no horizontal scroll',
    async (b) => {
      await b.resize(360, 740);
      let framed = false;
      try {
        await open(b, ctx.url);
        if ((await b.run(() => innerWidth)) !== 360 && b.enterFrame) {
          await b.enterFrame(360, 740);
          framed = true;
          await waitFor(
            () => b.run(() => document.readyState === 'complete'),
            10_000,
            'the frame to load',
          );
          await waitReady(b);
        }
        const m = await b.run(() => ({
          scroll: document.documentElement.scrollWidth,
          inner: innerWidth,
        }));
        assert.equal(m.inner, 360);
        assert.ok(m.scroll <= m.inner, `scrollWidth ${m.scroll} > innerWidth ${m.inner}`);
        const seen = await expectRowsAndColumns(b, ctx.layout, 360);
        for (const [n, r] of Object.entries(seen)) {
          assert.ok(
            r.visible && r.x >= 0 && r.x + r.width <= m.inner + 0.5,
            `${n} off the screen: ${JSON.stringify(r)}`,
          );
        }
        // The finger layout, by the width alone (the pointer is a mouse).
        assert.deepEqual(
          fingerShortfalls(await b.run(shown, WINDOW_TARGETS, ENTRIES)),
          [],
          'short of what a finger needs',
        );
        // Still working.
        await enter(b, 'Ounces', '2', '99.9');
        assert.equal(await calculate(b), null);
        assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
        await saveScreenshot(b, ctx, 360);
      } finally {
        if (framed) await b.leaveFrame();
        await b.resize(800, 700);
      }
    },
  );

  add('a screenshot of a worked example', async (b) => {
    await b.resize(800, 700);
    await open(b, ctx.url);
    await enter(b, 'Ounces', '2', '99.9');
    await calculate(b);
    const png = readFileSync(await saveScreenshot(b, ctx, ''));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    assert.ok(png.length > 5000, `a blank screenshot? ${png.length} bytes`);
  });
}
