// The page's behaviour, one list of cases that runs in every engine: each
// case gets a browser (lib/engines.js) and the context of its run (the
// site's URL, the table of controls, a way to start a second server).
// Expected texts of presses, messages and dialogs are this file's own
// golden copy; places, sizes and starting texts come from the core's table.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import {
  RESULT_EDITS, SIX_EDITS, UNITS, answer, calculate, enter, open, openDialog, snapshot,
  startingSnapshot, state, typeInto, waitDialog, waitNoDialog, waitReady, waitSettled, waitTakenOver, withoutFocus,
} from '../lib/page.js';
import { waitFor } from '../lib/process.js';
import { fingerGrid } from '../site/window-css.js';
import { ENTRIES, WINDOW_TARGETS, fingerShortfalls, shown } from './lib/hand.js';
import { startHeldCore } from './lib/held-core.js';
import { SECOND_BUILD_MARK } from './lib/second-build.js';
import { startTwoBuilds } from './lib/two-builds.js';
import { NEIGHBOUR_CACHE, NEIGHBOUR_PATH, SITE_PATH, SOURCES_PATH } from './lib/site-host.js';

const OUNCE_WARNING = 'Dude, I think you want pounds.';
const POUND_WARNING = 'Dude, I think you want kilos.';
export const KILO_MESSAGE = 'Shit dude, with that kind of money you can hire an accountant!';
const FAILURE_LINES = ['', 'Press OK to ignore and risk data corruption.', 'Press Cancel to kill the program.'];
export const failureBody = (entry) => [`"${entry}" is an invalid float.`, ...FAILURE_LINES].join('\n');
const TAB_ORDER = ['txtAmount', 'txtPrice', 'radKilos', 'radPounds', 'radOunces', 'btnEnter', 'btnClear'];

const OUNCE_WEIGHTS = ['14g', '7g', '3.5g', '2g', '1g'];

// Worked examples from the starting window: the 18 result edits' texts in
// the order of RESULT_EDITS, the two captions, and the message, if any,
// that opens over the finished breakdown.
export const WORKED = [
  {
    name: 'starting window, Calculate', unit: 'Ounces', amount: '1', price: '0',
    texts: ['$0', '28g', ...OUNCE_WEIGHTS, '$0', '$0.00', '$0.00', '$0.00', '$0.00', '$0.00',
      '$0.00', '$0.00', '$0.00', '$0.00', '$0.00'],
    captions: ['Dime:', 'Nickel:'],
  },
  {
    name: 'Ounces 2 at 99.9', unit: 'Ounces', amount: '2', price: '99.9',
    texts: ['$199.8', '57g', ...OUNCE_WEIGHTS, '$99.9', '$50.00', '$25.00', '$12.00', '$6.00', '$3.00',
      '$100.00', '$50.00', '$24.00', '$12.00', '$6.00'],
    captions: ['Dime:', 'Nickel:'],
  },
  {
    name: 'Pounds 1 at 99.9', unit: 'Pounds', amount: '1', price: '99.9',
    texts: ['$99.9', '454g', '227g', '113g', '56.g', '28g', '14g', '$99.9', '$50.00', '$25.00', '$12.00',
      '$6.00', '$3.00', '$50.00', '$25.00', '$12.00', '$6.00', '$3.00'],
    captions: ['Ounce:', 'Half Oz:'],
  },
  {
    name: 'Kilos 1 at 99.9', unit: 'Kilos', amount: '1', price: '99.9',
    texts: ['$99.9', '2.2lbs', '1.1lbs', '0.5lbs', '0.2lbs', '0', '0', '$99.9', '$50.00', '$25.00', '$12.00',
      '$0.0', '$0.0', '$50.00', '$25.00', '$12.00', '$0.0', '$0.0'],
    captions: ['Dime:', 'Nickel:'], disables: true,
  },
  {
    name: 'Kilos 2 at 10: no message at exactly 2', unit: 'Kilos', amount: '2', price: '10',
    texts: ['$20', '4.4lbs', '1.1lbs', '0.5lbs', '0.2lbs', '0', '0', '$10', '$5.00', '$2.00', '$1.00',
      '$0.0', '$0.0', '$10.00', '$4.00', '$2.00', '$0.0', '$0.0'],
    captions: ['Dime:', 'Nickel:'], disables: true,
  },
  {
    name: 'Kilos 3 at 100, then the message', unit: 'Kilos', amount: '3', price: '100',
    texts: ['$300', '6.6lbs', '1.1lbs', '0.5lbs', '0.2lbs', '0', '0', '$100', '$50.00', '$25.00', '$12.00',
      '$0.0', '$0.0', '$150.00', '$75.00', '$36.00', '$0.0', '$0.0'],
    captions: ['Dime:', 'Nickel:'], disables: true, message: KILO_MESSAGE,
  },
];

// A press that only warns: nothing else changes, the price is not read.
const WARNINGS = [
  { name: '20 ounces', unit: 'Ounces', amount: '20', message: OUNCE_WARNING },
  { name: '16 ounces are a pound', unit: 'Ounces', amount: '16', message: OUNCE_WARNING },
  { name: '3 pounds', unit: 'Pounds', amount: '3', message: POUND_WARNING },
  { name: 'a kilo in pounds', unit: 'Pounds', amount: '2.20462', message: POUND_WARNING },
];

// Presses that fail on an entry: the text named, and nothing written.
export const FAILURES = [
  { name: 'Ounces, amount abc', unit: 'Ounces', amount: 'abc', price: '99.9', named: 'abc' },
  { name: 'Ounces, price abc', unit: 'Ounces', amount: '2', price: 'abc', named: 'abc' },
  { name: 'Kilos, both bad: the price is read first', unit: 'Kilos', amount: 'abc', price: 'xyz', named: 'xyz' },
  { name: 'Pounds, both bad: the amount is read first', unit: 'Pounds', amount: 'abc', price: 'xyz', named: 'abc' },
];

// Clear after some presses (each answered OK where it opens a dialog).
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

function expectedAfter(before, row) {
  const s = structuredClone(before);
  RESULT_EDITS.forEach((id, i) => { s.texts[id] = row.texts[i]; });
  [s.texts.Label5, s.texts.Label6] = row.captions;
  s.texts.txtAmount = row.amount;
  s.texts.txtPrice = row.price;
  s.checked = UNITS[row.unit];
  if (row.disables) s.disabled = [...new Set([...s.disabled, ...SIX_EDITS])].sort();
  s.dialog = null;
  return withoutFocus(s);
}

// How much taller than its content the open dialog and each of its buttons
// are shown, in CSS px: a box stretched to the screen's height shows as
// far more than the pixel or two of rounding.
function dialogOverhang(b) {
  return b.run(() => {
    const d = document.querySelector('dialog[open]');
    const px = (style, ...names) => names.reduce((sum, name) => sum + parseFloat(style[name]), 0);
    const edges = (style) => px(style, 'paddingTop', 'paddingBottom', 'borderTopWidth', 'borderBottomWidth');
    const box = d.getBoundingClientRect();
    const bottom = Math.max(...[...d.querySelectorAll('*')].map((e) => e.getBoundingClientRect().bottom));
    const buttons = [...d.querySelectorAll('button')].map((button) => {
      const style = getComputedStyle(button);
      const text = document.createRange();
      text.selectNodeContents(button);
      const natural = Math.max(parseFloat(style.minHeight) || 0, text.getBoundingClientRect().height + edges(style));
      return button.getBoundingClientRect().height - natural;
    });
    const style = getComputedStyle(d);
    return { dialog: box.bottom - bottom - px(style, 'paddingBottom', 'borderBottomWidth'), buttons };
  });
}

// Records console.error in the page, where the diagnostic line goes.
function watchConsole(b) {
  return b.run(() => {
    window.lotsplitTestErrors = [];
    const original = console.error.bind(console);
    console.error = (...args) => { window.lotsplitTestErrors.push(args.map(String).join(' ')); original(...args); };
  });
}

// The caption a control shows: an edit's text, a radio button's label, a
// frame's own caption (not its children's), any other element's text.
function captionsIn(b, names) {
  return b.run((ids) => {
    const out = {};
    for (const id of ids) {
      const e = document.getElementById(id);
      if (!e) { out[id] = null; continue; }
      if (e.matches('input[type=text]')) { out[id] = e.value; continue; }
      if (e.matches('input[type=radio]')) {
        out[id] = e.labels && e.labels.length ? e.labels[0].textContent.trim() : e.getAttribute('aria-label');
        continue;
      }
      // A frame's caption is the element that labels it, or its legend.
      const by = (e.getAttribute('aria-labelledby') || '').split(/\s+/).filter(Boolean);
      if (by.length) { out[id] = by.map((l) => document.getElementById(l)?.textContent ?? '').join(' ').trim(); continue; }
      if (e.matches('fieldset')) {
        const legend = e.querySelector(':scope > legend');
        out[id] = legend ? legend.textContent.trim() : null;
        continue;
      }
      // Text that belongs to the element itself, not to a child control nor
      // to a decoration (a menu item's shortcut).
      const own = [];
      const walk = (n) => {
        for (const c of n.childNodes) {
          if (c.nodeType === Node.TEXT_NODE) own.push(c.nodeValue);
          else if (c.nodeType === Node.ELEMENT_NODE && !(c.id && ids.includes(c.id))
            && c.getAttribute('aria-hidden') !== 'true') walk(c);
        }
      };
      walk(e);
      out[id] = own.join('').replace(/\s+/g, ' ').trim();
    }
    return out;
  }, names);
}

// Where each element lies, in CSS pixels of the viewport; a radio button is
// the label around its circle.
function rects(b, names) {
  return b.run((ids) => {
    const out = {};
    for (const id of ids) {
      let e = document.getElementById(id);
      if (!e) { out[id] = null; continue; }
      if (e.matches('input[type=radio]') && e.labels && e.labels.length && e.labels[0].contains(e)) e = e.labels[0];
      const r = e.getBoundingClientRect();
      const style = getComputedStyle(e);
      out[id] = { x: r.left, y: r.top, width: r.width, height: r.height, visible: style.visibility !== 'hidden' && r.width > 0 };
    }
    return out;
  }, names);
}

// Each control's box in the window's client area, from the table: a
// frame's children lie in the frame's client area.
function tablePlaces(layout) {
  const byName = Object.fromEntries(layout.controls.map((c) => [c.name, c]));
  const place = {};
  const origin = (name) => {
    if (name === 'Form1') return { x: 0, y: 0 };
    const p = place[name];
    const c = byName[name];
    return { x: p.x + c.clientLeft, y: p.y + c.clientTop };
  };
  for (const c of layout.controls) {
    if (c.kind === 'MainMenu' || c.kind === 'MenuItem') continue;
    const o = origin(c.parent);
    place[c.name] = { x: o.x + c.left, y: o.y + c.top, width: c.width, height: c.height };
  }
  return place;
}

const near = (a, b) => Math.abs(a - b) < 0.02;

async function expectGeometry(b, layout, scale) {
  const places = tablePlaces(layout);
  const names = Object.keys(places);
  const seen = await rects(b, names);
  // The client area's corner: the page may scale the window, never move a
  // control against another.
  const first = names[0];
  const ox = seen[first].x - places[first].x * scale;
  const oy = seen[first].y - places[first].y * scale;
  const wrong = [];
  for (const n of names) {
    const want = places[n];
    const got = seen[n];
    if (!got) { wrong.push(`${n}: no element`); continue; }
    const ok = near(got.x - ox, want.x * scale) && near(got.y - oy, want.y * scale)
      && near(got.width, want.width * scale) && near(got.height, want.height * scale);
    if (!ok) {
      wrong.push(`${n}: at ${((got.x - ox) / scale).toFixed(2)},${((got.y - oy) / scale).toFixed(2)} `
        + `size ${(got.width / scale).toFixed(2)}x${(got.height / scale).toFixed(2)}, `
        + `the table: ${want.x},${want.y} ${want.width}x${want.height}`);
    }
  }
  assert.deepEqual(wrong, [], `controls off their places (scale ${scale}):\n${wrong.join('\n')}`);
  return { ox, oy, seen };
}

// Where the window fills a screen: its controls in the grid made from the
// table's rows and columns. For any two controls, their left edges, their
// right edges and their tops stand in the order of the grid's lines they
// stand on, those on one line level on the screen (however the screen's
// width and height are shared out between them).
async function expectRowsAndColumns(b, layout, width) {
  const places = fingerGrid(layout, width < layout.clientWidth);
  const names = Object.keys(places);
  const seen = await rects(b, names);
  const edges = {
    left: (r) => r.x,
    right: (r) => r.x + r.width,
    top: (r) => r.y,
  };
  const wrong = [];
  for (const n of names) {
    if (!seen[n]) { wrong.push(`${n}: no element`); continue; }
    for (const o of names) {
      if (o === n || !seen[o]) continue;
      for (const [edge, of] of Object.entries(edges)) {
        const table = Math.sign(places[o][edge] - places[n][edge]);
        const shown = of(seen[o]) - of(seen[n]);
        const same = table === 0 ? Math.abs(shown) <= 0.5 : Math.sign(shown) === table;
        if (!same) wrong.push(`${o}'s ${edge} against ${n}'s: the table ${table}, shown ${shown.toFixed(2)}`);
      }
    }
  }
  assert.deepEqual(wrong, [], `controls out of their rows and columns:\n${wrong.join('\n')}`);
  return seen;
}

async function focused(b) { return b.run(() => (document.activeElement ? document.activeElement.id : null)); }

async function expectUnchangedAfterKey(b, entry, key) {
  // Marks a Clear or a Calculate would undo.
  await b.run(() => { document.getElementById('txtInvestment').value = '$5.0'; window.lotsplitTestMark = 1; });
  await b.click('#radKilos');
  await b.click(`#${entry}`);
  const before = await snapshot(b);
  const href = await b.run(() => location.href);
  await b.press(key);
  await waitSettled(b);
  await new Promise((r) => setTimeout(r, 100));
  assert.equal(await openDialog(b), null, `${key} in ${entry} opened a dialog`);
  assert.equal(await b.run(() => window.lotsplitTestMark), 1, `${key} in ${entry} reloaded the page`);
  assert.equal(await b.run(() => location.href), href);
  assert.deepEqual(await snapshot(b), before);
}

export function cases(ctx) {
  const list = [];
  const add = (name, run, opts = {}) => list.push({ name, run, ...opts });

  add('starting window: every control as the table has it', async (b) => {
    await open(b, ctx.url);
    const layout = ctx.layout;
    assert.equal(await b.run(() => document.title), layout.title);
    assert.equal(await b.run(() => document.querySelector('meta[name=viewport]').content),
      'width=device-width, initial-scale=1, viewport-fit=cover');
    const names = layout.controls.map((c) => c.name);
    const captions = await captionsIn(b, names);
    const kinds = await b.run((ids) => Object.fromEntries(ids.map((id) => {
      const e = document.getElementById(id);
      return [id, e && { tag: e.tagName, type: e.getAttribute('type'), disabled: !!e.disabled,
        checked: !!e.checked, font: parseFloat(getComputedStyle(e).fontSize), tabIndex: e.tabIndex,
        inputmode: e.getAttribute('inputmode'), maxLength: e.maxLength }];
    })), names);
    const TAGS = { Edit: 'INPUT', Button: 'BUTTON', RadioButton: 'INPUT' };
    for (const c of layout.controls) {
      const k = kinds[c.name];
      assert.ok(k, `no element with the id ${c.name}`);
      if (c.kind !== 'MainMenu') assert.equal(captions[c.name], c.text, `${c.name}'s text`);
      if (TAGS[c.kind]) assert.equal(k.tag, TAGS[c.kind], `${c.name} is a ${c.kind}`);
      if (c.kind === 'Edit') assert.equal(k.type, 'text', `${c.name} is a text input`);
      if (c.kind === 'Edit') assert.equal(k.maxLength, c.maxLength, `${c.name} keeps as many characters as the window's`);
      if (c.kind === 'RadioButton') {
        assert.equal(k.type, 'radio', `${c.name} is a radio input`);
        assert.equal(k.checked, c.checked, `${c.name} checked`);
      }
      if (['Edit', 'Button', 'RadioButton'].includes(c.kind)) assert.equal(k.disabled, false, `${c.name} enabled`);
      if (c.kind === 'Edit' && c.tabStop === 'off') assert.equal(k.tabIndex, -1, `${c.name} is not a tab stop`);
      if (c.kind === 'Label' && c.font === 'small') assert.equal(k.font, layout.smallFontPixels, `${c.name}'s font`);
    }
    for (const id of ['txtAmount', 'txtPrice']) assert.equal(kinds[id].inputmode, 'decimal', `${id}'s keypad`);
    // The window's font and the About key as assistive technology hears it.
    const face = await b.run(() => {
      const style = getComputedStyle(document.getElementById('btnEnter'));
      return { family: style.fontFamily, stretch: style.fontStretch, size: style.fontSize,
        keys: document.getElementById('MenuItem1').getAttribute('aria-keyshortcuts') };
    });
    assert.match(face.family, /^"?DejaVu Sans"?, /, 'the window\'s font family first');
    assert.ok(['87.5%', 'semi-condensed'].includes(face.stretch), `semi-condensed, not ${face.stretch}`);
    assert.equal(face.size, '13px', 'the window\'s font size');
    assert.equal(face.keys, 'Control+A', 'the About item\'s aria-keyshortcuts');
    const s = await snapshot(b);
    assert.equal(s.focus, 'txtAmount', 'the focus starts in txtAmount');
    assert.deepEqual(withoutFocus(s), startingSnapshot(layout));
    const colour = await b.run(() => {
      for (let e = document.getElementById('GroupBox1'); e; e = e.parentElement) {
        const c = getComputedStyle(e).backgroundColor;
        if (c !== 'rgba(0, 0, 0, 0)' && c !== 'transparent') return c;
      }
      return null;
    });
    assert.equal(colour, 'rgb(226, 226, 226)', 'the window colour');
  });

  add('every control at its place and size at 1:1, under the menu bar', async (b) => {
    await b.resize(800, 700);
    await open(b, ctx.url);
    const { oy, seen } = await expectGeometry(b, ctx.layout, 1);
    const menu = await rects(b, ['mnuFile']);
    assert.ok(menu.mnuFile && menu.mnuFile.visible, 'the File menu is shown');
    assert.ok(menu.mnuFile.y + menu.mnuFile.height <= oy + 0.5, 'the menu bar lies above the client area');
    assert.ok(Object.values(seen).every((r) => r.visible), 'every control visible');
  });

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
      assert.deepEqual(dialog, { modal: true, heading: null, body: row.message, buttons: ['OK'], focused: 'OK' });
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

  for (const row of FAILURES) {
    add(`failure dialog: ${row.name}; OK leaves the page as the press left it`, async (b) => {
      await open(b, ctx.url);
      await watchConsole(b);
      await enter(b, row.unit, row.amount, row.price);
      const before = withoutFocus(await snapshot(b));
      const dialog = await calculate(b);
      assert.deepEqual(dialog, {
        modal: true, heading: ctx.layout.title, body: failureBody(row.named), buttons: ['OK', 'Cancel'], focused: 'OK',
      });
      const overhang = await dialogOverhang(b);
      assert.ok(overhang.dialog < 2 && overhang.buttons.every((h) => h < 2),
        `the dialog and its buttons as tall as their content: ${JSON.stringify(overhang)}`);
      const errors = await b.run(() => window.lotsplitTestErrors);
      assert.ok(errors.some((e) => e.includes('Failure left an event handler: ') && e.includes(`"${row.named}" is an invalid float`)),
        `the diagnostic line on the console: ${JSON.stringify(errors)}`);
      assert.deepEqual({ ...withoutFocus(await snapshot(b)), dialog: null }, before, 'nothing written behind the dialog');
      await answer(b, 'OK');
      assert.deepEqual(withoutFocus(await snapshot(b)), before);
      assert.equal(await state(b), 'ready');
      // Corrected, the press works.
      await enter(b, 'Ounces', '2', '99.9');
      assert.equal(await calculate(b), null);
      assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
    });
  }

  add('failure dialog: Return is OK', async (b) => {
    await open(b, ctx.url);
    await enter(b, 'Ounces', 'abc', '0');
    const before = withoutFocus(await snapshot(b));
    assert.ok(await calculate(b));
    await b.press('Enter');
    await waitNoDialog(b);
    assert.equal(await state(b), 'ready');
    assert.deepEqual(withoutFocus(await snapshot(b)), before);
  }, { needs: 'keysActivateButtons' });

  for (const how of ['Cancel', 'Escape']) {
    add(`failure dialog: ${how} ends Lotsplit; a reload starts fresh`, async (b) => {
      await open(b, ctx.url);
      await enter(b, 'Ounces', 'abc', '0');
      assert.ok(await calculate(b));
      if (how === 'Cancel') await b.clickButton('Cancel');
      else await b.press('Escape');
      await waitFor(async () => (await state(b)) === 'ended', 5000, 'data-lotsplit="ended"');
      assert.equal(await openDialog(b), null, 'no dialog left open');
      const working = await b.run((ids) => ids.filter((id) => {
        const e = document.getElementById(id);
        return e && !e.disabled && !e.closest('[inert]') && e.getClientRects().length > 0;
      }), ctx.layout.controls.filter((c) => ['Edit', 'Button', 'RadioButton'].includes(c.kind)).map((c) => c.name));
      assert.deepEqual(working, [], 'controls still working after the end');
      const shown = await b.run(() => document.body.innerText);
      assert.match(shown, /ended/i, 'the page says that Lotsplit has ended');
      await b.reload();
      await waitReady(b);
      assert.deepEqual(withoutFocus(await snapshot(b)), startingSnapshot(ctx.layout));
    });
  }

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
    assert.deepEqual(SIX_EDITS.map((id) => s.texts[id]), ['2g', '1g', '$6.00', '$3.00', '$12.00', '$6.00']);
  });

  for (const [start, click] of [['radOunces', 'radKilos'], ['radOunces', 'radPounds'], ['radKilos', 'radOunces']]) {
    add(`a click on ${click} with ${start} checked changes that alone`, async (b) => {
      await open(b, ctx.url);
      await b.click(`#${start}`);
      const before = withoutFocus(await snapshot(b));
      await b.click(`#${click}`);
      assert.deepEqual(withoutFocus(await snapshot(b)), { ...before, checked: click });
    });
  }

  for (const back of [false, true]) {
    for (const checked of ['radOunces', 'radPounds']) {
      add(`${back ? 'Shift+Tab' : 'Tab'} visits each tab stop in order and wraps (${checked} checked)`, async (b) => {
        await open(b, ctx.url);
        await b.click(`#${checked}`);
        await b.click('#txtAmount');
        assert.equal(await focused(b), 'txtAmount');
        const order = back ? [...TAB_ORDER.slice(1)].reverse().concat('txtAmount') : [...TAB_ORDER.slice(1), 'txtAmount'];
        const visited = [];
        for (let i = 0; i < order.length; i++) {
          if (back) await b.press('Shift', 'Tab'); else await b.press('Tab');
          visited.push(await focused(b));
        }
        assert.deepEqual(visited, order);
      });
    }
  }

  for (const field of ['txtTotalGrams', 'txtBaseDime', 'txtProNkl']) {
    add(`${field} takes a click and typing, and Tab goes on to btnClear`, async (b) => {
      await open(b, ctx.url);
      await b.click(`#${field}`);
      assert.equal(await focused(b), field);
      const before = await b.run((id) => { const e = document.getElementById(id); e.setSelectionRange(e.value.length, e.value.length); return e.value; }, field);
      await b.type('12');
      assert.equal(await b.run((id) => document.getElementById(id).value, field), `${before}12`);
      await b.press('Tab');
      assert.equal(await focused(b), 'btnClear');
    });
  }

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
      assert.deepEqual({ ...dialog, body: null }, { modal: true, heading: null, body: null, buttons: ['OK'], focused: 'OK' });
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
      const menuState = () => b.run(() => ({
        expanded: document.getElementById('mnuFile').getAttribute('aria-expanded'),
        focus: document.activeElement ? document.activeElement.id : null,
      }));
      assert.deepEqual(await menuState(), { expanded: 'true', focus: 'MenuItem1' });
      await b.press(...keys);
      assert.deepEqual(await menuState(), { expanded: 'false', focus: 'txtPrice' });
    });
  }

  for (const entry of ['txtAmount', 'txtPrice']) {
    for (const key of ['Enter', 'NumpadEnter', 'Escape']) {
      add(`${key} in ${entry} does nothing`, (b) => open(b, ctx.url).then(() => expectUnchangedAfterKey(b, entry, key)));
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

  add('typing into the price: a comma-locale keypad\'s decimal key types "."', async (b) => {
    await open(b, ctx.url);
    await typeInto(b, 'txtPrice', '');
    const key = (type, k, code, text) => b.cdp('Input.dispatchKeyEvent', {
      type, key: k, code, text, unmodifiedText: text, windowsVirtualKeyCode: code === 'NumpadDecimal' ? 110 : k.charCodeAt(0), location: 3,
    });
    for (const [k, code] of [['1', 'Numpad1'], [',', 'NumpadDecimal'], ['5', 'Numpad5']]) {
      await key('keyDown', k, code, k);
      await key('keyUp', k, code, undefined);
    }
    assert.equal(await b.run(() => document.getElementById('txtPrice').value), '1.5');
  }, { needs: 'cdp' });

  add('legible under a dark colour scheme: dark text on light fields and frames', async (b) => {
    await b.cdp('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-color-scheme', value: 'dark' }] });
    try {
      await open(b, ctx.url);
      assert.equal(await b.run(() => matchMedia('(prefers-color-scheme: dark)').matches), true);
      const names = ctx.layout.controls.filter((c) => ['Edit', 'Label', 'Button', 'RadioButton', 'GroupBox', 'RadioGroup'].includes(c.kind)).map((c) => c.name);
      // Each control's text colour against the first opaque background
      // behind it: the contrast ratio of WCAG.
      const low = await b.run((ids) => {
        const rgb = (c) => (c.match(/[\d.]+/g) || []).map(Number);
        const lum = ([r, g, bl]) => {
          const f = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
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
  }, { needs: 'cdp' });

  add('a 360-pixel-wide screen: the window fills the width, every control on it in its row and column and sized for a finger, no horizontal scroll', async (b) => {
    await b.resize(360, 740);
    let framed = false;
    try {
      await open(b, ctx.url);
      if ((await b.run(() => innerWidth)) !== 360 && b.enterFrame) {
        await b.enterFrame(360, 740);
        framed = true;
        await waitFor(() => b.run(() => document.readyState === 'complete'), 10_000, 'the frame to load');
        await waitReady(b);
      }
      const m = await b.run(() => ({ scroll: document.documentElement.scrollWidth, inner: innerWidth }));
      assert.equal(m.inner, 360);
      assert.ok(m.scroll <= m.inner, `scrollWidth ${m.scroll} > innerWidth ${m.inner}`);
      const seen = await expectRowsAndColumns(b, ctx.layout, 360);
      for (const [n, r] of Object.entries(seen)) {
        assert.ok(r.visible && r.x >= 0 && r.x + r.width <= m.inner + 0.5, `${n} off the screen: ${JSON.stringify(r)}`);
      }
      // The finger layout, by the width alone (the pointer is a mouse).
      assert.deepEqual(fingerShortfalls(await b.run(shown, WINDOW_TARGETS, ENTRIES)), [], 'short of what a finger needs');
      // Still working.
      await enter(b, 'Ounces', '2', '99.9');
      assert.equal(await calculate(b), null);
      assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
      await saveScreenshot(b, ctx, 360);
    } finally {
      if (framed) await b.leaveFrame();
      await b.resize(800, 700);
    }
  });

  add('a screenshot of a worked example', async (b) => {
    await b.resize(800, 700);
    await open(b, ctx.url);
    await enter(b, 'Ounces', '2', '99.9');
    await calculate(b);
    const png = readFileSync(await saveScreenshot(b, ctx, ''));
    assert.equal(png.subarray(1, 4).toString(), 'PNG');
    assert.ok(png.length > 5000, `a blank screenshot? ${png.length} bytes`);
  });

  // The window comes with the page's first bytes, and its script takes it
  // over where it stands.
  add("the page's markup holds the window as the script's own buildWindow makes it", async (b) => {
    await open(b, ctx.url);
    const { served, built } = await b.run(async (page, sources, layout) => {
      const { buildWindow } = await import(`${sources}window.js`);
      // Each node as markup gives it: its tag and attributes, its text, its children.
      const tree = (node) => (node.nodeType === Node.TEXT_NODE ? { text: node.data } : {
        tag: node.tagName,
        attributes: [...node.attributes].map((a) => `${a.name}=${a.value}`).sort(),
        children: [...node.childNodes].map(tree),
      });
      const markup = new DOMParser().parseFromString(await (await fetch(page, { cache: 'no-store' })).text(), 'text/html');
      return {
        served: [...markup.getElementById('stage').children].filter((e) => !e.matches('.notice.unloaded')).map(tree),
        built: buildWindow(layout).nodes.map(tree),
      };
    }, ctx.url, ctx.host.url(SOURCES_PATH), ctx.layout);
    assert.ok(served.length > 0, 'a window in the markup');
    assert.deepEqual(served, built);
  });

  for (const row of [
    { how: 'the script missing on the host', path: '/noscript/' },
    { how: 'scripts blocked', path: SITE_PATH, blocked: true, needs: 'cdp' },
  ]) {
    add(`${row.how}: the window as its first paint shows it, then, 10 s on, the notice in its place`, async (b) => {
      await b.resize(800, 700);
      if (row.blocked) await b.cdp('Emulation.setScriptExecutionDisabled', { value: true });
      try {
        await b.goto(ctx.host.url(row.path));
        const { seen } = await expectGeometry(b, ctx.layout, 1);
        assert.ok(Object.values(seen).every((r) => r.visible), 'every control visible');
        assert.equal(await state(b), 'loading');
        assert.equal(await b.run(() => getComputedStyle(document.querySelector('.notice.unloaded')).visibility), 'hidden');
        await saveScreenshot(b, ctx, `no-script${row.blocked ? '-blocked' : ''}`);
        const late = await waitFor(() => b.run(() => {
          const notice = document.querySelector('.notice.unloaded');
          return getComputedStyle(notice).visibility === 'visible' && { at: performance.now(), text: notice.textContent };
        }), 15_000, 'the notice');
        assert.equal(late.text, ctx.layout.loadFailedText);
        assert.ok(late.at >= 9_900, `the notice at ${late.at} ms`);
        const shown = await rects(b, ctx.layout.controls.map((c) => c.name));
        assert.deepEqual(Object.entries(shown).filter(([, r]) => r.visible).map(([n]) => n), [], 'controls shown beside the notice');
        await saveScreenshot(b, ctx, `no-script${row.blocked ? '-blocked' : ''}-late`);
      } finally {
        if (row.blocked) await b.cdp('Emulation.setScriptExecutionDisabled', { value: false });
      }
    }, { needs: row.needs });
  }

  // A desktop's window, and a phone's width, where the window fills the
  // screen as its media queries lay it out.
  for (const [width, height] of [[800, 700], [360, 740]]) {
    add(`the take-over moves nothing at ${width}x${height}: every box as the markup alone lays it out`, async (b) => {
      const names = ['stage', ...ctx.layout.controls.map((c) => c.name)];
      const boxes = async (url, ready, screenshot) => {
        await b.goto(url);
        const framed = (await b.run(() => innerWidth)) !== width && b.enterFrame;
        if (framed) {
          await b.enterFrame(width, height);
          await waitFor(() => b.run(() => document.readyState === 'complete'), 10_000, 'the frame to load');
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
        const markup = await boxes(ctx.host.url('/noscript/'), async () => {}, `no-script-${width}`);
        const taken = await boxes(ctx.url, () => waitReady(b), `taken-over-${width}`);
        const moved = names.filter((n) => JSON.stringify(markup[n]) !== JSON.stringify(taken[n]))
          .map((n) => `${n}: ${JSON.stringify(markup[n])} -> ${JSON.stringify(taken[n])}`);
        assert.deepEqual(moved, [], `moved by the take-over:\n${moved.join('\n')}`);
      } finally {
        await b.resize(800, 700);
      }
    });

    add(`a slow first visit at ${width}x${height}: the window painted before the script arrived, and no layout shift`, async (b) => {
      await b.resize(width, height);
      // A first visit: an origin of its own, with nothing cached.
      const served = await ctx.startHost([{ path: '/slow/', dir: ctx.site, limitRate: '4k' }]);
      try {
        await b.goto(served.host.url('/slow/'));
        await waitTakenOver(b);
        assert.equal(await b.run(() => innerWidth), width);
        const seen = await b.run(() => new Promise((resolve) => {
          const script = performance.getEntriesByType('resource').find((e) => new URL(e.name).pathname.endsWith('/main.js'));
          const paint = performance.getEntriesByName('first-contentful-paint')[0];
          const found = (shifts) => resolve({ paint: paint?.startTime, script: script?.responseEnd, shifts });
          // Every shift since the page began, as the browser buffered them.
          new PerformanceObserver((list, observer) => {
            observer.disconnect();
            found(list.getEntries().map((e) => e.value));
          }).observe({ type: 'layout-shift', buffered: true });
          setTimeout(() => found([]), 1000);
        }));
        assert.ok(seen.paint > 0 && seen.script > 0, JSON.stringify(seen));
        assert.ok(seen.paint < seen.script, `first paint at ${seen.paint} ms, the script in at ${seen.script} ms`);
        assert.equal(seen.shifts.reduce((t, v) => t + v, 0), 0, `layout shifts: ${seen.shifts}`);
      } finally {
        await served.stop();
        await b.resize(800, 700);
      }
    }, { needs: 'layoutShift' });
  }

  // The site as a host may serve it badly, and a first visit cut off.
  add('the core missing on the host: the page says Lotsplit could not load', async (b) => {
    await b.goto(ctx.host.url('/nowasm/'));
    await waitFor(async () => (await state(b)) === 'failed', 20_000, 'data-lotsplit="failed"');
    assert.deepEqual(await shownNotice(b), { role: 'alert', text: ctx.layout.loadFailedText, controls: 0 });
    await saveScreenshot(b, ctx, 'could-not-load');
  });

  add('.wasm sent as application/octet-stream: the page still loads and calculates', async (b) => {
    await open(b, ctx.host.url('/octet/'));
    await enter(b, 'Ounces', '2', '99.9');
    assert.equal(await calculate(b), null);
    assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
  });

  add('a slow first visit: the window takes typing, and a Calculate pressed before the core is in runs once it is', async (b) => {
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
  });

  add('a first visit cut off while the core comes: the window, then the notice, never a blank page', async (b) => {
    const served = await ctx.startHost([{ path: '/slow/', dir: ctx.site, limitRate: '4k' }]);
    try {
      await b.goto(served.host.url('/slow/'));
      await waitTakenOver(b);
      assert.equal(await state(b), 'loading');
    } finally {
      await served.stop();
    }
    await waitFor(async () => (await state(b)) === 'failed', 20_000, 'data-lotsplit="failed"');
    assert.deepEqual(await shownNotice(b), { role: 'alert', text: ctx.layout.loadFailedText, controls: 0 });
  });

  add('a paste of 1,000,000 characters: the entry keeps 32,767 of them, the failure dialog names them, the next press works', async (b) => {
    await open(b, ctx.url);
    const pasted = 'abcdefghij'.repeat(100_000);
    const kept = pasted.slice(0, ctx.layout.controls.find((c) => c.name === 'txtAmount').maxLength);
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
  });

  add('the core out of memory in a press: the failure dialog, and the next press works', async (b) => {
    await open(b, ctx.url);
    await enter(b, 'Ounces', '2', '99.9');
    // An entry far longer than a paste keeps, set as a script may set it,
    // and a memory that can grow no more (the browser's limit reached).
    const grow = await b.run(() => {
      window.lotsplitTestGrow = WebAssembly.Memory.prototype.grow;
      WebAssembly.Memory.prototype.grow = () => { throw new RangeError('the test allows no more memory'); };
      document.getElementById('txtAmount').value = 'x'.repeat(10_000_000);
      return typeof window.lotsplitTestGrow;
    });
    assert.equal(grow, 'function');
    try {
      const dialog = await calculate(b);
      assert.ok(dialog, 'the failure dialog');
      assert.equal(dialog.heading, ctx.layout.title);
      assert.deepEqual(dialog.buttons, ['OK', 'Cancel']);
      assert.match(dialog.body, /^.+\.\n\nPress OK to ignore and risk data corruption\.\nPress Cancel to kill the program\.$/);
      await answer(b, 'OK');
    } finally {
      await b.run(() => { WebAssembly.Memory.prototype.grow = window.lotsplitTestGrow; });
    }
    await typeInto(b, 'txtAmount', '2');
    assert.equal(await calculate(b), null);
    assert.equal((await snapshot(b)).texts.txtInvestment, '$199.8');
  });

  // The site's worker on an origin it shares. Last: they leave workers
  // behind, on hosts that are stopped.
  add('offline beside a neighbour app and a second copy: each loads with the host stopped, no cache lost', async (b) => {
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
      assert.equal(before.filter((n) => n.startsWith(`lotsplit ${origin}${scope} `)).length, 1,
        `one cache of Lotsplit at ${scope}: ${before}`);
    }
    const down = await fetch(served.url, { signal: AbortSignal.timeout(5000) }).then(() => false, () => true);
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
  });

  // An update. Emscripten's minified names of the core's imports and
  // exports move from one build to the next, so a page's script works with
  // its own build's core alone.
  add("an update while a page of the first build is open: the new build waits, then replaces its own cache whole and no other app's", async (b) => {
    const builds = await startTwoBuilds(ctx);
    const { served } = builds;
    try {
      await visitUntilControlled(b, served.host.url(NEIGHBOUR_PATH), () => neighbourReady(b));
      await visitUntilControlled(b, served.url, () => waitReady(b));
      const [first] = (await workerState(b, served.url)).caches;
      assert.ok(first, 'the first build has its cache');
      builds.replace();
      await checkForUpdate(b, served.url);
      const waiting = await waitFor(async () => {
        const w = await workerState(b, served.url);
        return w.stage !== 'installing' && w.caches.length === 2 && w;
      }, 20_000, "the second build's worker to install");
      assert.equal(waiting.stage, 'waiting', 'the second build waits while a page of the first is open');
      // A page started now is still the first build's, its core included.
      await b.reload();
      await waitReady(b);
      assert.deepEqual(await coresFetched(b), [builds.first.core]);
      await calculatesRight(b, 'a page of the first build during the update');
      await closeAndRevisit(b, builds);
      assert.ok((await b.run(() => fetch('./').then((r) => r.text()))).includes(SECOND_BUILD_MARK),
        'the page comes from the second build');
      assert.ok((await cacheNames(b)).includes(NEIGHBOUR_CACHE), "the neighbour's cache is kept");
    } finally {
      await builds.stop();
    }
  });

  // The core's fetch held in the page itself, before its worker answers it
  // (an answer from the worker's cache never reaches the host), while the
  // second build's worker installs, and activates if it would.
  add("an update while a page of the first build waits for its core: that page calculates with its own build's core", async (b) => {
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
      await waitFor(async () => {
        const w = await workerState(watcher, served.url);
        return ['waiting', 'active'].includes(w.stage) && w.caches.some((n) => n !== first) && w;
      }, 20_000, "the second build's worker to install");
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
  }, { needs: 'holdFetches' });

  // With no worker (a first visit), the host itself may have changed
  // between the page's script and its core.
  add('a first visit whose core is asked for as the host is replaced: the could-not-load notice, and a reload runs the new build', async (b) => {
    let held = null;
    const builds = await startTwoBuilds(ctx, async (dir) => {
      held = await startHeldCore(dir);
      return [{ path: '/held/', dir, wasmFrom: held.url }];
    });
    try {
      await b.goto(builds.served.host.url('/held/'));
      await waitFor(() => held.names.length > 0, 20_000, 'the page to ask for its core');
      assert.deepEqual(held.names, [builds.first.core], 'the script asks for its own build\'s core');
      builds.replace();
      held.release();
      await waitFor(async () => (await state(b)) !== 'loading', 20_000, 'the page to settle');
      assert.deepEqual(await shownNotice(b), { role: 'alert', text: ctx.layout.loadFailedText, controls: 0 });
      await b.reload();
      await waitReady(b);
      assert.deepEqual(await coresFetched(b), [builds.second.core]);
      await calculatesRight(b, 'the reload');
    } finally {
      await builds.stop();
      if (held) await held.stop();
    }
  });

  return list;
}

// What the page shows in place of the window: its notice's role and text,
// and how many controls are left.
function shownNotice(b) {
  return b.run(() => {
    const notices = [...document.querySelectorAll('#stage > .notice')];
    return notices.length === 1
      ? { role: notices[0].getAttribute('role'), text: notices[0].textContent, controls: document.querySelectorAll('input, button').length }
      : { notices: notices.length };
  });
}

// Visits a page until its worker serves it: the first visit installs the
// worker, a reload comes under it.
async function visitUntilControlled(b, url, ready) {
  await b.goto(url);
  await ready();
  await b.run(() => navigator.serviceWorker.ready.then(() => true));
  await b.reload();
  await ready();
  await waitFor(() => b.run(() => !!navigator.serviceWorker.controller), 10_000, `the worker to serve ${url}`);
}

function neighbourReady(b) {
  return waitFor(() => b.run(() => document.documentElement.dataset.neighbour === 'ready'), 10_000, 'the neighbour app');
}

function cacheNames(b) {
  return b.run(() => caches.keys());
}

async function saveScreenshot(b, ctx, tag) {
  const file = path.join(ctx.screenshots, `${b.name}${tag ? `-${tag}` : ''}.png`);
  writeFileSync(file, await b.screenshot());
  return file;
}

// The names of the core files the page has fetched.
function coresFetched(b) {
  return b.run(() => performance.getEntriesByType('resource')
    .map((e) => new URL(e.name).pathname.split('/').pop()).filter((name) => name.endsWith('.wasm')));
}

// The browser's check for a new worker, as it makes one on a visit.
function checkForUpdate(b, scope) {
  return b.run((s) => navigator.serviceWorker.getRegistration(s).then((r) => r.update()).then(() => true), scope);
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
  await waitFor(async () => {
    const w = await workerState(b, served.url);
    return w.stage === 'active' && w.caches.length === 1;
  }, 20_000, "the second build's worker alone, with its cache alone");
  await b.goto(served.url);
  await waitReady(b);
  assert.deepEqual(await coresFetched(b), [builds.second.core]);
  await calculatesRight(b, 'the visit after the update');
}

function withDeadline(promise, ms, what) {
  let timer;
  return Promise.race([promise, new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`timed out after ${ms} ms waiting for ${what}`)), ms);
  })]).finally(() => clearTimeout(timer));
}
