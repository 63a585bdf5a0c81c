// About, by its key from any control and from the File menu, and the
// menu's Tab.
import assert from 'node:assert/strict';
import { answer, focused, open, snapshot, waitDialog, withoutFocus } from '../support/page.js';

export default function addCases(add, ctx) {
  for (const from of ['txtAmount', 'txtPrice', 'txtHalf', 'btnClear', 'radKilos']) {
    add(`Ctrl+A in ${from} opens About and selects nothing`, async (b) => {
      await open(b, ctx.url);
      await b.run((id) => document.getElementById(id).focus(), from);
      assert.equal(await focused(b), from);
      const before = withoutFocus(await snapshot(b));
      await b.press('Control', 'a');
      const dialog = await waitDialog(b);
      const lines = (dialog.body || '').split('\n');
      assert.equal(lines.length, 3, `three lines: ${JSON.stringify(dialog.body)}`);
      assert.equal(lines[0], 'Lotsplit 0.1b');
      assert.ok(lines[1].length > 0, 'an author line');
      assert.equal(lines[2], 'Created July 2012 for the hell of it.');
      assert.deepEqual(
        { ...dialog, body: null },
        { modal: true, heading: null, body: null, buttons: ['OK'], focused: 'OK' },
      );
      await answer(b, 'OK');
      assert.deepEqual(withoutFocus(await snapshot(b)), before);
      const selected = await b.run((id) => {
        const e = document.getElementById(id);
        return e.matches('input[type=text]') ? e.selectionEnd - e.selectionStart : 0;
      }, from);
      assert.equal(selected, 0, 'Ctrl+A selected the entry');
    });
  }

  add('File > About from the menu', async (b) => {
    await open(b, ctx.url);
    await b.click('#mnuFile');
    await b.click('#MenuItem1');
    const dialog = await waitDialog(b);
    assert.equal((dialog.body || '').split('\n')[0], 'Lotsplit 0.1b');
    await answer(b, 'OK');
  });

  for (const keys of [['Tab'], ['Shift', 'Tab']]) {
    add(`${keys.join('+')} in the open File menu closes it, and the focus goes back`, async (b) => {
      await open(b, ctx.url);
      await b.click('#txtPrice');
      await b.click('#mnuFile');
      const menuState = () =>
        b.run(() => ({
          expanded: document.getElementById('mnuFile').getAttribute('aria-expanded'),
          focus: document.activeElement ? document.activeElement.id : null,
        }));
      assert.deepEqual(await menuState(), { expanded: 'true', focus: 'MenuItem1' });
      await b.press(...keys);
      assert.deepEqual(await menuState(), { expanded: 'false', focus: 'txtPrice' });
    });
  }
}
