// The failure dialog: a press that fails on an entry, OK, Return, Cancel
// and Escape; an entry far longer than any the window keeps, and a core
// out of memory, each failing as a press does, the next press working.
import assert from 'node:assert/strict';
import {
  answer,
  calculate,
  enter,
  open,
  openDialog,
  saveScreenshot,
  snapshot,
  startingSnapshot,
  state,
  typeInto,
  waitNoDialog,
  waitReady,
  withoutFocus,
} from '../support/page.js';
import { waitFor } from '../support/process.js';
import { FAILURES, failureBody } from '../support/worked-examples.js';

// How much taller than its content the open dialog and each of its buttons
// are shown, in CSS px: a box stretched to the screen's height shows as
// far more than the pixel or two of rounding.
function dialogOverhang(b) {
  return b.run(() => {
    const d = document.querySelector('dialog[open]');
    const px = (style, ...names) => names.reduce((sum, name) => sum + parseFloat(style[name]), 0);
    const edges = (style) =>
      px(style, 'paddingTop', 'paddingBottom', 'borderTopWidth', 'borderBottomWidth');
    const box = d.getBoundingClientRect();
    const bottom = Math.max(
      ...[...d.querySelectorAll('*')].map((e) => e.getBoundingClientRect().bottom),
    );
    const buttons = [...d.querySelectorAll('button')].map((button) => {
      const style = getComputedStyle(button);
      const text = document.createRange();
      text.selectNodeContents(button);
      const natural = Math.max(
        parseFloat(style.minHeight) || 0,
        text.getBoundingClientRect().height + edges(style),
      );
      return button.getBoundingClientRect().height - natural;
    });
    const style = getComputedStyle(d);
    return {
      dialog: box.bottom - bottom - px(style, 'paddingBottom', 'borderBottomWidth'),
      buttons,
    };
  });
}

// Records console.error in the page, where the diagnostic line goes.
function watchConsole(b) {
  return b.run(() => {
    window.lotsplitTestErrors = [];
    const original = console.error.bind(console);
    console.error = (...args) => {
      window.lotsplitTestErrors.push(args.map(String).join(' '));
      original(...args);
    };
  });
}

export default function addCases(add, ctx) {
  for (const row of FAILURES) {
    add(`failure dialog: ${row.name}; OK leaves the page as the press left it`, async (b) => {
      await open(b, ctx.url);
      await watchConsole(b);
      await enter(b, row.unit, row.amount, row.price);
      const before = withoutFocus(await snapshot(b));
      const dialog = await calculate(b);
      assert.deepEqual(dialog, {
        modal: true,
        heading: ctx.layout.title,
        body: failureBody(row.named),
        buttons: ['OK', 'Cancel'],
        focused: 'OK',
      });
      const overhang = await dialogOverhang(b);
      assert.ok(
        overhang.dialog < 2 && overhang.buttons.every((h) => h < 2),
        `the dialog and its buttons as tall as their content: ${JSON.stringify(overhang)}`,
      );
      const errors = await b.run(() => window.lotsplitTestErrors);
      assert.ok(
        errors.some(
          (e) =>
            e.includes('Failure left an event handler: ') &&
            e.includes(`"${row.named}" is an invalid float`),
        ),
        `the diagnostic line on the console: ${JSON.stringify(errors)}`,
      );
      assert.deepEqual(
        { ...withoutFocus(await snapshot(b)), dialog: null },
        before,
        'nothing written behind the dialog',
      );
      await answer(b, 'OK');
      assert.deepEqual(withoutFocus(await snapshot(b)), before);
      assert.equal(await state(b), 'ready');
      // Corrected, the press works.
      await enter(b, 'Ounces', '2', '99.9');
      assert.equal(await calculate(b), null);
      assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
    });
  }

  add(
    'failure dialog: Return is OK',
    async (b) => {
      await open(b, ctx.url);
      await enter(b, 'Ounces', 'abc', '0');
      const before = withoutFocus(await snapshot(b));
      assert.ok(await calculate(b));
      await b.press('Enter');
      await waitNoDialog(b);
      assert.equal(await state(b), 'ready');
      assert.deepEqual(withoutFocus(await snapshot(b)), before);
    },
    { needs: 'keysActivateButtons' },
  );

  for (const how of ['Cancel', 'Escape']) {
    add(`failure dialog: ${how} ends Lotsplit; a reload starts fresh`, async (b) => {
      await open(b, ctx.url);
      await enter(b, 'Ounces', 'abc', '0');
      assert.ok(await calculate(b));
      if (how === 'Cancel') await b.clickButton('Cancel');
      else await b.press('Escape');
      await waitFor(async () => (await state(b)) === 'ended', 5000, 'data-lotsplit="ended"');
      assert.equal(await openDialog(b), null, 'no dialog left open');
      const working = await b.run(
        (ids) =>
          ids.filter((id) => {
            const e = document.getElementById(id);
            return e && !e.disabled && !e.closest('[inert]') && e.getClientRects().length > 0;
          }),
        ctx.layout.controls
          .filter((c) => ['Edit', 'Button', 'RadioButton'].includes(c.kind))
          .map((c) => c.name),
      );
      assert.deepEqual(working, [], 'controls still working after the end');
      const shown = await b.run(() => document.body.innerText);
      assert.match(shown, /ended/i, 'the page says that Lotsplit has ended');
      await b.reload();
      await waitReady(b);
      assert.deepEqual(withoutFocus(await snapshot(b)), startingSnapshot(ctx.layout));
    });
  }

  add(
    'a paste of 1,000,000 characters: the entry keeps 32,767 of them, the failure dialog names them, the next press works',
    async (b) => {
      await open(b, ctx.url);
      const pasted = 'abcdefghij'.repeat(100_000);
      const kept = pasted.slice(
        0,
        ctx.layout.controls.find((c) => c.name === 'txtAmount').maxLength,
      );
      assert.equal(kept.length, 32_767);
      // Inserted as the browser inserts a paste: through its editing, which
      // keeps the entry's limit (setting the value would not).
      const value = await b.run((text) => {
        const e = document.getElementById('txtAmount');
        e.focus();
        e.select();
        document.execCommand('insertText', false, text);
        return e.value;
      }, pasted);
      assert.equal(value.length, kept.length);
      assert.equal(value, kept);
      const dialog = await calculate(b);
      assert.ok(dialog, 'the failure dialog');
      assert.equal(dialog.heading, ctx.layout.title);
      assert.equal(dialog.body, failureBody(kept));
      await saveScreenshot(b, ctx, 'long-paste');
      await answer(b, 'OK');
      await typeInto(b, 'txtAmount', '2');
      await typeInto(b, 'txtPrice', '99.9');
      assert.equal(await calculate(b), null);
      assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
    },
  );

  add(
    'the core out of memory in a press: the failure dialog, and the next press works',
    async (b) => {
      await open(b, ctx.url);
      await enter(b, 'Ounces', '2', '99.9');
      // An entry far longer than a paste keeps, set as a script may set it,
      // and a memory that can grow no more (the browser's limit reached).
      const grow = await b.run(() => {
        window.lotsplitTestGrow = WebAssembly.Memory.prototype.grow;
        WebAssembly.Memory.prototype.grow = () => {
          throw new RangeError('the test allows no more memory');
        };
        document.getElementById('txtAmount').value = 'x'.repeat(10_000_000);
        return typeof window.lotsplitTestGrow;
      });
      assert.equal(grow, 'function');
      try {
        const dialog = await calculate(b);
        assert.ok(dialog, 'the failure dialog');
        assert.equal(dialog.heading, ctx.layout.title);
        assert.deepEqual(dialog.buttons, ['OK', 'Cancel']);
        assert.match(
          dialog.body,
          /^.+\.\n\nPress OK to ignore and risk data corruption\.\nPress Cancel to kill the program\.$/,
        );
        await answer(b, 'OK');
      } finally {
        await b.run(() => {
          WebAssembly.Memory.prototype.grow = window.lotsplitTestGrow;
        });
      }
      await typeInto(b, 'txtAmount', '2');
      assert.equal(await calculate(b), null);
      assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
      // Setting the 10,000,000 characters alone took Chromium 28 s here on a
      // loaded machine (the whole case 45 to over 60 s).
    },
    { timeout: 240_000 },
  );
}
