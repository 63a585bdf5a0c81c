// The keyboard in the window: Tab's order, the result edits that take
// typing, Return and Escape in an entry, the keypad's decimal key.
import assert from 'node:assert/strict';
import {
  TAB_ORDER,
  focused,
  open,
  openDialog,
  snapshot,
  typeInto,
  waitSettled,
} from '../support/page.js';

async function expectUnchangedAfterKey(b, entry, key) {
  // Marks a Clear or a Calculate would undo.
  await b.run(() => {
    document.getElementById('txtInvestment').value = '$5.0';
    window.lotsplitTestMark = 1;
  });
  await b.click('#radKilos');
  await b.click(`#${entry}`);
  const before = await snapshot(b);
  const href = await b.run(() => location.href);
  await b.press(key);
  await waitSettled(b);
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(await openDialog(b), null, `${key} in ${entry} opened a dialog`);
  assert.equal(
    await b.run(() => window.lotsplitTestMark),
    1,
    `${key} in ${entry} reloaded the page`,
  );
  assert.equal(await b.run(() => location.href), href);
  assert.deepEqual(await snapshot(b), before);
}

export default function addCases(add, ctx) {
  for (const back of [false, true]) {
    for (const checked of ['radOunces', 'radPounds']) {
      add(
        `${back ? 'Shift+Tab' : 'Tab'} visits each tab stop in order and wraps (${checked} checked)`,
        async (b) => {
          await open(b, ctx.url);
          await b.click(`#${checked}`);
          await b.click('#txtAmount');
          assert.equal(await focused(b), 'txtAmount');
          const order = back
            ? [...TAB_ORDER.slice(1)].reverse().concat('txtAmount')
            : [...TAB_ORDER.slice(1), 'txtAmount'];
          const visited = [];
          for (let i = 0; i < order.length; i++) {
            if (back) await b.press('Shift', 'Tab');
            else await b.press('Tab');
            visited.push(await focused(b));
          }
          assert.deepEqual(visited, order);
        },
      );
    }
  }

  for (const field of ['txtTotalGrams', 'txtBaseDime', 'txtProNkl']) {
    add(`${field} takes a click and typing, and Tab goes on to btnClear`, async (b) => {
      await open(b, ctx.url);
      await b.click(`#${field}`);
      assert.equal(await focused(b), field);
      const before = await b.run((id) => {
        const e = document.getElementById(id);
        e.setSelectionRange(e.value.length, e.value.length);
        return e.value;
      }, field);
      await b.type('12');
      assert.equal(await b.run((id) => document.getElementById(id).value, field), `${before}12`);
      await b.press('Tab');
      assert.equal(await focused(b), 'btnClear');
    });
  }

  for (const entry of ['txtAmount', 'txtPrice']) {
    for (const key of ['Enter', 'NumpadEnter', 'Escape']) {
      add(`${key} in ${entry} does nothing`, (b) =>
        open(b, ctx.url).then(() => expectUnchangedAfterKey(b, entry, key)),
      );
    }
  }

  for (const row of [
    { name: "the keypad's decimal point", keys: ['1', 'NumpadDecimal', '5'], typed: '1.5' },
    { name: "a main keyboard's comma stays", keys: ['1', ',', '5'], typed: '1,5' },
    { name: "a main keyboard's point", keys: ['1', '.', '5'], typed: '1.5' },
  ]) {
    add(`typing into the amount: ${row.name}`, async (b) => {
      await open(b, ctx.url);
      await typeInto(b, 'txtAmount', '');
      for (const k of row.keys) await b.press(k);
      assert.equal(await b.run(() => document.getElementById('txtAmount').value), row.typed);
    });
  }

  add(
    'typing into the price: a comma-locale keypad\'s decimal key types "."',
    async (b) => {
      await open(b, ctx.url);
      await typeInto(b, 'txtPrice', '');
      const key = (type, k, code, text) =>
        b.cdp('Input.dispatchKeyEvent', {
          type,
          key: k,
          code,
          text,
          unmodifiedText: text,
          windowsVirtualKeyCode: code === 'NumpadDecimal' ? 110 : k.charCodeAt(0),
          location: 3,
        });
      for (const [k, code] of [
        ['1', 'Numpad1'],
        [',', 'NumpadDecimal'],
        ['5', 'Numpad5'],
      ]) {
        await key('keyDown', k, code, k);
        await key('keyUp', k, code, undefined);
      }
      assert.equal(await b.run(() => document.getElementById('txtPrice').value), '1.5');
    },
    { needs: 'cdp' },
  );
}
