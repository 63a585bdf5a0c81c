// The window's keys: Tab and Shift+Tab through the focus order (every
// radio button its own stop, wrapping at the ends), Ctrl+A for About from
// anywhere, an entry included, and the keypad's decimal key typing ".".
import { isDialogOpen } from './dialogs.js';

function isAboutKey(event, aboutKey) {
  if (!event.ctrlKey || event.metaKey || event.altKey || event.shiftKey) return false;
  // The letter itself, or the key where it stands on a non-Latin layout.
  if (event.key.length === 1 && /[a-z]/i.test(event.key))
    return event.key.toLowerCase() === aboutKey;
  return event.code === `Key${aboutKey.toUpperCase()}`;
}

// Tab by its key, or by its place where the key comes without a name
// (WebKit's driver gives Shift+Tab as "Unidentified" on the Tab key).
export function isTabKey(event) {
  return event.key === 'Tab' || (event.key === 'Unidentified' && event.code === 'Tab');
}

// The next control Tab gives the focus to, as the desktop walks its order:
// from a control in the order, the next stop after it; from anywhere else,
// the first stop (the last with Shift).
function nextStop(order, get, from, forward) {
  const count = order.length;
  const at = order.findIndex((entry) => get(entry.name) === from);
  const start = at >= 0 ? at : forward ? -1 : count;
  for (let step = 1; step <= count; step += 1) {
    const entry = order[(((start + (forward ? step : -step)) % count) + count) % count];
    const element = get(entry.name);
    if (entry.tabStop && !element.disabled) return element;
  }
  return null;
}

export function firstStop(layout, win) {
  return nextStop(layout.focusOrder, win.get, null, true);
}

export function wireKeys(layout, win, { about, menuOpen }) {
  document.addEventListener(
    'keydown',
    (event) => {
      // The window's keys while it is in the page, before the core is in too.
      if (isDialogOpen() || !win.form.isConnected) return;
      if (isAboutKey(event, layout.aboutKey)) {
        event.preventDefault();
        about();
        return;
      }
      if (isTabKey(event) && !event.ctrlKey && !event.altKey && !event.metaKey && !menuOpen()) {
        event.preventDefault();
        nextStop(layout.focusOrder, win.get, document.activeElement, !event.shiftKey)?.focus();
      }
    },
    true,
  );

  // The keypad's decimal key types "." whatever the keyboard layout puts
  // there; every other key and every paste reach the edit unchanged. A
  // physical keypad names its key NumpadDecimal. A phone's decimal keypad
  // (the entries ask for it) names no key at all: its "," in a comma
  // locale arrives as text after a keydown with no key code, and is the
  // same key.
  let softKey = false;
  win.form.addEventListener('keydown', (event) => {
    const edit = event.target;
    softKey = event.code === '' || event.key === 'Unidentified';
    if (!isTextEdit(edit)) return;
    if (event.code !== 'NumpadDecimal' || event.key === '.' || event.key.length !== 1) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    typePoint(edit);
  });
  win.form.addEventListener('beforeinput', (event) => {
    const fromSoftKey = softKey;
    softKey = false;
    if (!isTextEdit(event.target) || !fromSoftKey) return;
    if (event.inputType !== 'insertText' || event.data !== ',' || !event.cancelable) return;
    event.preventDefault();
    typePoint(event.target);
  });
}

function isTextEdit(element) {
  return element instanceof HTMLInputElement && element.type === 'text';
}

function typePoint(edit) {
  edit.setRangeText('.', edit.selectionStart, edit.selectionEnd, 'end');
  edit.dispatchEvent(
    new InputEvent('input', { bubbles: true, inputType: 'insertText', data: '.' }),
  );
}
