// The window comes with the page's first bytes, and its script takes it
// over where it stands: the markup as the build's builder makes it in
// this engine, the window without a script, nothing moved by the
// take-over, and a slow first visit painted before its script.
import assert from 'node:assert/strict';
import { expectGeometry, rects } from '../support/geometry.js';
import { open, saveScreenshot, state, waitReady, waitTakenOver } from '../support/page.js';
import { waitFor } from '../support/process.js';
import { BUILD_PATH, SITE_PATH } from '../support/site-host.js';

export default function addCases(add, ctx) {
  add(
    "the page's markup holds the window as the build's buildWindow makes it in this engine",
    async (b) => {
      await open(b, ctx.url);
      const { served, built } = await b.run(
        async (page, builder, layout) => {
          const { buildWindow } = await import(`${builder}window-markup.js`);
          // Each node as markup gives it: its tag and attributes, its text, its children.
          const tree = (node) =>
            node.nodeType === Node.TEXT_NODE
              ? { text: node.data }
              : {
                  tag: node.tagName,
                  attributes: [...node.attributes].map((a) => `${a.name}=${a.value}`).sort(),
                  children: [...node.childNodes].map(tree),
                };
          const markup = new DOMParser().parseFromString(
            await (await fetch(page, { cache: 'no-store' })).text(),
            'text/html',
          );
          return {
            served: [...markup.getElementById('stage').children]
              .filter((e) => !e.matches('.notice.unloaded'))
              .map(tree),
            built: buildWindow(layout).map(tree),
          };
        },
        ctx.url,
        ctx.host.url(BUILD_PATH),
        ctx.layout,
      );
      assert.ok(served.length > 0, 'a window in the markup');
      assert.deepEqual(served, built);
    },
  );

  for (const row of [
    { how: 'the script missing on the host', path: '/noscript/' },
    { how: 'scripts blocked', path: SITE_PATH, blocked: true, needs: 'cdp' },
  ]) {
    add(
      `${row.how}: the window as its first paint shows it, then, 10 s on, the notice in its place`,
      async (b) => {
        await b.resize(800, 700);
        if (row.blocked) await b.cdp('Emulation.setScriptExecutionDisabled', { value: true });
        try {
          await b.goto(ctx.host.url(row.path));
          const { seen } = await expectGeometry(b, ctx.layout, 1);
          assert.ok(
            Object.values(seen).every((r) => r.visible),
            'every control visible',
          );
          assert.equal(await state(b), 'loading');
          assert.equal(
            await b.run(
              () => getComputedStyle(document.querySelector('.notice.unloaded')).visibility,
            ),
            'hidden',
          );
          await saveScreenshot(b, ctx, `no-script${row.blocked ? '-blocked' : ''}`);
          const late = await waitFor(
            () =>
              b.run(() => {
                const notice = document.querySelector('.notice.unloaded');
                return (
                  getComputedStyle(notice).visibility === 'visible' && {
                    at: performance.now(),
                    text: notice.textContent,
                  }
                );
              }),
            15_000,
            'the notice',
          );
          assert.equal(late.text, ctx.layout.loadFailedText);
          assert.ok(late.at >= 9_900, `the notice at ${late.at} ms`);
          const shown = await rects(
            b,
            ctx.layout.controls.map((c) => c.name),
          );
          assert.deepEqual(
            Object.entries(shown)
              .filter(([, r]) => r.visible)
              .map(([n]) => n),
            [],
            'controls shown beside the notice',
          );
          await saveScreenshot(b, ctx, `no-script${row.blocked ? '-blocked' : ''}-late`);
        } finally {
          if (row.blocked) await b.cdp('Emulation.setScriptExecutionDisabled', { value: false });
        }
      },
      { needs: row.needs },
    );
  }

  // A desktop's window, and a phone's width, where the window fills the
  // screen as its media queries lay it out.
  for (const [width, height] of [
    [800, 700],
    [360, 740],
  ]) {
    add(
      `the take-over moves nothing at ${width}x${height}: every box as the markup alone lays it out`,
      async (b) => {
        const names = ['stage', ...ctx.layout.controls.map((c) => c.name)];
        const boxes = async (url, ready, screenshot) => {
          await b.goto(url);
          const framed = (await b.run(() => innerWidth)) !== width && b.enterFrame;
          if (framed) {
            await b.enterFrame(width, height);
            await waitFor(
              () => b.run(() => document.readyState === 'complete'),
              10_000,
              'the frame to load',
            );
          }
          try {
            await ready();
            assert.equal(await b.run(() => innerWidth), width);
            const seen = await rects(b, names);
            if (screenshot) await saveScreenshot(b, ctx, screenshot);
            return seen;
          } finally {
            if (framed) await b.leaveFrame();
          }
        };
        await b.resize(width, height);
        try {
          const markup = await boxes(
            ctx.host.url('/noscript/'),
            async () => {},
            `no-script-${width}`,
          );
          const taken = await boxes(ctx.url, () => waitReady(b), `taken-over-${width}`);
          const moved = names
            .filter((n) => JSON.stringify(markup[n]) !== JSON.stringify(taken[n]))
            .map((n) => `${n}: ${JSON.stringify(markup[n])} -> ${JSON.stringify(taken[n])}`);
          assert.deepEqual(moved, [], `moved by the take-over:\n${moved.join('\n')}`);
        } finally {
          await b.resize(800, 700);
        }
      },
    );

    add(
      `a slow first visit at ${width}x${height}: the window painted before the script arrived, and no layout shift`,
      async (b) => {
        await b.resize(width, height);
        // A first visit: an origin of its own, with nothing cached.
        const served = await ctx.startHost([{ path: '/slow/', dir: ctx.site, limitRate: '4k' }]);
        try {
          await b.goto(served.host.url('/slow/'));
          await waitTakenOver(b);
          assert.equal(await b.run(() => innerWidth), width);
          const seen = await b.run(
            () =>
              new Promise((resolve) => {
                const script = performance
                  .getEntriesByType('resource')
                  .find((e) => new URL(e.name).pathname.endsWith('/main.js'));
                const paint = performance.getEntriesByName('first-contentful-paint')[0];
                const found = (shifts) =>
                  resolve({ paint: paint?.startTime, script: script?.responseEnd, shifts });
                // Every shift since the page began, as the browser buffered them.
                new PerformanceObserver((list, observer) => {
                  observer.disconnect();
                  found(list.getEntries().map((e) => e.value));
                }).observe({ type: 'layout-shift', buffered: true });
                setTimeout(() => found([]), 1000);
              }),
          );
          assert.ok(seen.paint > 0 && seen.script > 0, JSON.stringify(seen));
          assert.ok(
            seen.paint < seen.script,
            `first paint at ${seen.paint} ms, the script in at ${seen.script} ms`,
          );
          assert.equal(
            seen.shifts.reduce((t, v) => t + v, 0),
            0,
            `layout shifts: ${seen.shifts}`,
          );
        } finally {
          await served.stop();
          await b.resize(800, 700);
        }
      },
      { needs: 'layoutShift' },
    );
  }
}
