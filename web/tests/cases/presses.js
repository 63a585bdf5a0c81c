// Presses of Calculate: the worked examples, the warnings that change
// nothing else, and values written into edits a kilo press disabled.
import assert from 'node:assert/strict';
import {
  SIX_EDITS,
  answer,
  calculate,
  enter,
  open,
  openDialog,
  snapshot,
  waitNoDialog,
  waitSettled,
  withoutFocus,
} from '../support/page.js';
import { WARNINGS, WORKED, expectedAfter } from '../support/worked-examples.js';

export default function addCases(add, ctx) {
  for (const row of WORKED) {
    add(`worked example: ${row.name}`, async (b) => {
      await open(b, ctx.url);
      const before = withoutFocus(await snapshot(b));
      await enter(b, row.unit, row.amount, row.price);
      const expected = expectedAfter(before, row);
      const dialog = await calculate(b);
      if (row.message) {
        assert.ok(dialog, 'a message opens');
        assert.equal(dialog.body, row.message);
        // Behind the open box every field already holds the breakdown.
        const behind = withoutFocus(await snapshot(b));
        assert.deepEqual({ ...behind, dialog: null }, expected);
        await answer(b, 'OK');
      } else {
        assert.equal(dialog, null, 'no message');
      }
      assert.deepEqual(withoutFocus(await snapshot(b)), expected);
    });
  }

  for (const row of WARNINGS) {
    add(`warning: ${row.name}`, async (b) => {
      await open(b, ctx.url);
      await enter(b, 'Kilos', '1', '99.9'); // kilo texts and disabled edits that must stay
      await calculate(b);
      await enter(b, row.unit, row.amount, 'not a number');
      const before = withoutFocus(await snapshot(b));
      const dialog = await calculate(b);
      assert.deepEqual(dialog, {
        modal: true,
        heading: null,
        body: row.message,
        buttons: ['OK'],
        focused: 'OK',
      });
      // The message box has no cancel button: Escape leaves it open.
      await b.press('Escape');
      await waitSettled(b);
      assert.ok(await openDialog(b), 'Escape closed the message box');
      // Return presses the default button (see the case below where an
      // engine's synthetic keys cannot activate a button).
      if (b.can('keysActivateButtons')) await b.press('Enter');
      else await b.clickButton('OK');
      await waitNoDialog(b);
      assert.deepEqual(withoutFocus(await snapshot(b)), before);
    });
  }

  add('a kilo press, then ounces: values written into edits that stay disabled', async (b) => {
    await open(b, ctx.url);
    await enter(b, 'Kilos', '1', '99.9');
    await calculate(b);
    // A disabled edit takes no typing.
    await b.run(() => document.getElementById('txtDime').focus());
    await b.type('9');
    await enter(b, 'Ounces', '2', '99.9');
    assert.equal(await calculate(b), null);
    const s = await snapshot(b);
    assert.deepEqual(s.disabled, [...SIX_EDITS].sort());
    assert.deepEqual(
      SIX_EDITS.map((id) => s.texts[id]),
      ['2g', '1g', '$6.00', '$3.00', '$12.00', '$6.00'],
    );
  });
}
