// The site as a host may serve it badly, and a first visit slow or cut
// off: the page says it could not load, or loads and calculates.
import assert from 'node:assert/strict';
import {
  calculate,
  enter,
  open,
  openDialog,
  saveScreenshot,
  shownNotice,
  snapshot,
  state,
  waitReady,
  waitSettled,
  waitTakenOver,
} from '../support/page.js';
import { waitFor } from '../support/process.js';

export default function addCases(add, ctx) {
  add('the core missing on the host: the page says Lotsplit could not load', async (b) => {
    await b.goto(ctx.host.url('/nowasm/'));
    await waitFor(async () => (await state(b)) === 'failed', 20_000, 'data-lotsplit="failed"');
    assert.deepEqual(await shownNotice(b), {
      role: 'alert',
      text: ctx.layout.loadFailedText,
      controls: 0,
    });
    await saveScreenshot(b, ctx, 'could-not-load');
  });

  add('.wasm sent as application/octet-stream: the page still loads and calculates', async (b) => {
    await open(b, ctx.host.url('/octet/'));
    await enter(b, 'Ounces', '2', '99.9');
    assert.equal(await calculate(b), null);
    assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
  });

  add(
    'a slow first visit: the window takes typing, and a Calculate pressed before the core is in runs once it is',
    async (b) => {
      await b.goto(ctx.host.url('/slow/'));
      await waitTakenOver(b);
      assert.equal(await state(b), 'loading', 'the window is there before the core');
      await enter(b, 'Ounces', '2', '99.9');
      await b.click('#btnEnter');
      assert.equal(await state(b), 'loading', 'the core is still on its way');
      await waitReady(b, 40_000);
      await waitSettled(b);
      assert.equal(await openDialog(b), null);
      const s = await snapshot(b);
      assert.equal(s.texts.txtInvestment, '$199.8');
      assert.equal(s.texts.txtProHalf, '$100.00');
    },
  );

  add(
    'a first visit cut off while the core comes: the window, then the notice, never a blank page',
    async (b) => {
      const served = await ctx.startHost([{ path: '/slow/', dir: ctx.site, limitRate: '4k' }]);
      try {
        await b.goto(served.host.url('/slow/'));
        await waitTakenOver(b);
        assert.equal(await state(b), 'loading');
      } finally {
        await served.stop();
      }
      await waitFor(async () => (await state(b)) === 'failed', 20_000, 'data-lotsplit="failed"');
      assert.deepEqual(await shownNotice(b), {
        role: 'alert',
        text: ctx.layout.loadFailedText,
        controls: 0,
      });
    },
  );
}
