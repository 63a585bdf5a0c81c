// What the tests read of the page and do to it, through a browser of
// engines.js. The functions passed to b.run() run inside the page, so each
// is self-contained.
import assert from 'node:assert/strict';
import { waitFor } from './process.js';

// prettier-ignore
export const RESULT_EDITS = [
  'txtInvestment', 'txtTotalGrams', 'txtHalf', 'txtQtr', 'txtEth', 'txtDime', 'txtNkl',
  'txtBaseWhole', 'txtBaseHalf', 'txtBaseQtr', 'txtBaseEth', 'txtBaseDime', 'txtBaseNkl',
  'txtProHalf', 'txtProQtr', 'txtProEth', 'txtProDime', 'txtProNkl',
];
export const SIX_EDITS = ['txtDime', 'txtNkl', 'txtBaseDime', 'txtBaseNkl', 'txtProDime', 'txtProNkl'];
export const UNITS = { Ounces: 'radOunces', Pounds: 'radPounds', Kilos: 'radKilos' };

export async function state(b) {
  return b.run(() => document.documentElement.getAttribute('data-lotsplit'));
}

export async function waitReady(b, ms = 20_000) {
  await waitFor(async () => (await state(b)) === 'ready', ms, 'data-lotsplit="ready"');
}

// The page's script has taken over the window its markup holds (until it
// has, the window is drawn but runs no command).
export async function waitTakenOver(b, ms = 20_000) {
  await waitFor(() => b.run(() => document.getElementById('stage')?.classList.contains('awaiting-script') === false),
    ms, 'the script to take the window over');
}

// A fresh visit: the starting window.
export async function open(b, url) {
  await b.goto(url);
  await waitReady(b);
}

// Everything a command could change: each edit's text and enabled state,
// each label's caption, which unit is checked, the open dialog, the focus.
export function snapshot(b) {
  return b.run(() => {
    const s = { texts: {}, disabled: [], checked: null, dialog: null, state: document.documentElement.getAttribute('data-lotsplit') };
    for (const e of document.querySelectorAll('input[type=text][id]')) {
      s.texts[e.id] = e.value;
      if (e.disabled) s.disabled.push(e.id);
    }
    for (const id of ['Label1', 'Label2', 'Label3', 'Label4', 'Label5', 'Label6', 'Label7', 'Label8', 'Label9', 'Half']) {
      const e = document.getElementById(id);
      if (e) s.texts[id] = e.textContent;
    }
    for (const e of document.querySelectorAll('input[type=radio][id]')) if (e.checked) s.checked = e.id;
    s.disabled.sort();
    const d = document.querySelector('dialog[open]');
    if (d) s.dialog = d.id || 'dialog';
    s.focus = document.activeElement ? document.activeElement.id : null;
    return s;
  });
}

// The open dialog as a user meets it, or null; run in the page, and
// self-contained, so that a caller's own script in the page may call it.
export function dialogInPage() {
  const d = document.querySelector('dialog[open]');
  if (!d) return null;
  const byIds = (attr) => {
    const ids = (d.getAttribute(attr) || '').split(/\s+/).filter(Boolean);
    if (ids.length === 0) return null;
    return ids.map((id) => { const e = document.getElementById(id); return e ? e.textContent : `<no element ${id}>`; }).join(' ');
  };
  return {
    modal: d.matches(':modal'),
    heading: byIds('aria-labelledby'),
    body: byIds('aria-describedby'),
    buttons: [...d.querySelectorAll('button')].filter((x) => x.offsetParent !== null || x.getClientRects().length > 0).map((x) => x.textContent.trim()),
    focused: d.contains(document.activeElement) && document.activeElement.tagName === 'BUTTON' ? document.activeElement.textContent.trim() : null,
  };
}

export function openDialog(b) {
  return b.run(dialogInPage);
}

export async function waitDialog(b, ms = 5000) {
  return waitFor(() => openDialog(b), ms, 'a dialog to open');
}

export async function waitNoDialog(b, ms = 5000) {
  await waitFor(async () => (await openDialog(b)) === null, ms, 'the dialog to close');
}

// Types into an entry as a user does: a click into it, its text selected,
// then the keys.
export async function typeInto(b, id, text) {
  await b.click(`#${id}`);
  await b.run((i) => { const e = document.getElementById(i); e.focus(); e.select(); }, id);
  if (text === '') await b.press('Backspace');
  else await b.type(text);
  assert.equal(await b.run((i) => document.getElementById(i).value, id), text, `typed into ${id}`);
}

export async function enter(b, unit, amount, price) {
  await b.click(`#${UNITS[unit]}`);
  assert.equal(await b.run((i) => document.getElementById(i).checked, UNITS[unit]), true, `${unit} checked`);
  await typeInto(b, 'txtAmount', amount);
  await typeInto(b, 'txtPrice', price);
}

// Clicks Calculate and waits until the press is over (no dialog open) or a
// dialog has opened; gives the dialog, or null.
export async function calculate(b) {
  await b.click('#btnEnter');
  await waitSettled(b);
  return openDialog(b);
}

// The page applies a press's effects in one go and opens a dialog at the
// end, so two animation frames after the click all that is to come is there.
// Run in the page, self-contained, as dialogInPage.
export function settledInPage() {
  return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 20))));
}

export async function waitSettled(b) {
  await b.run(settledInPage);
}

export async function answer(b, button) {
  await b.clickButton(button);
  await waitNoDialog(b);
}

// The starting window the table gives: each edit's starting text, each
// label's caption, the checked unit.
export function startingSnapshot(layout) {
  const s = { texts: {}, disabled: [], checked: null, dialog: null, state: 'ready' };
  for (const c of layout.controls) {
    if (c.kind === 'Edit' || c.kind === 'Label') s.texts[c.name] = c.text;
    if (c.kind === 'RadioButton' && c.checked) s.checked = c.name;
  }
  return s;
}

export function withoutFocus(s) {
  const { focus, ...rest } = s;
  return rest;
}
