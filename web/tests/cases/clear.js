// Clear, after presses of each kind: the starting window but for the
// investment, the captions as the last press left them.
import assert from 'node:assert/strict';
import {
  answer,
  calculate,
  enter,
  open,
  snapshot,
  startingSnapshot,
  waitSettled,
  withoutFocus,
} from '../support/page.js';

// Clear after some presses (each answered OK where it opens a dialog).
// prettier-ignore
const CLEARS = [
  { name: 'in the starting window: txtInvestment alone changes', presses: [], clicks: 1 },
  { name: 'after a kilo press: the six edits enabled again', presses: [['Kilos', '3', '100']], clicks: 1 },
  {
    name: 'twice after a pound and a kilo press: the pound captions stay',
    presses: [['Pounds', '1', '99.9'], ['Kilos', '1', '99.9']], clicks: 2, captions: ['Ounce:', 'Half Oz:'],
  },
  { name: 'after a failed press: the entries back', presses: [['Pounds', 'abc', 'xyz']], clicks: 1 },
  { name: 'with Pounds chosen: Ounces checked again', presses: [['Pounds', '5', '1']], clicks: 1 },
];

export default function addCases(add, ctx) {
  for (const row of CLEARS) {
    add(`Clear ${row.name}`, async (b) => {
      await open(b, ctx.url);
      for (const [unit, amount, price] of row.presses) {
        await enter(b, unit, amount, price);
        if (await calculate(b)) await answer(b, 'OK');
      }
      for (let i = 0; i < row.clicks; i++) await b.click('#btnClear');
      await waitSettled(b);
      // The starting window but for txtInvestment; the captions stay.
      const expected = startingSnapshot(ctx.layout);
      expected.texts.txtInvestment = '0';
      if (row.captions) [expected.texts.Label5, expected.texts.Label6] = row.captions;
      assert.deepEqual(withoutFocus(await snapshot(b)), expected);
      // Calculate with the entries Clear wrote sets the ounce captions.
      assert.equal(await calculate(b), null);
      const after = await snapshot(b);
      assert.deepEqual([after.texts.Label5, after.texts.Label6], ['Dime:', 'Nickel:']);
    });
  }
}
