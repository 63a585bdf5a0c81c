// The page in the hand: the screens it is tried on (puppeteer-core's
// emulation of phones and a tablet, with touch) and what is measured of it
// there, for the touch suite (touch.test.js) and the figures of
// phone-figures.js. The functions passed to page.evaluate run inside the
// page, so each is self-contained.
import { KnownDevices } from 'puppeteer-core';

const turned = (device, name) => ({
  ...device,
  name,
  viewport: {
    ...device.viewport,
    width: device.viewport.height,
    height: device.viewport.width,
    isLandscape: true,
  },
});

// A device of KnownDevices under the name the tables give it.
const known = (name, as = name) => ({ ...KnownDevices[name], name: as });

// The phones the page is measured on, the smallest first; the large phone
// also at its whole screen's height (430 x 932, as the installed app has
// it: KnownDevices gives Safari's height with its bars, 739); a phone
// turned on its side; a tablet.
export const SCREENS = {
  small: known('iPhone SE', 'iPhone SE 320x568'),
  large: {
    ...known('iPhone 15 Pro Max', 'iPhone 15 Pro Max 430x932'),
    viewport: { ...KnownDevices['iPhone 15 Pro Max'].viewport, height: 932 },
  },
  landscape: turned(KnownDevices['iPhone 13'], 'iPhone 13 landscape 844x390'),
  tablet: known('iPad', 'iPad 768x1024'),
};

export const FIGURE_SCREENS = [
  SCREENS.small,
  known('Galaxy S9+', 'Galaxy S9+ 320x658'),
  known('Moto G4', 'Moto G4 360x640'),
  known('iPhone 13', 'iPhone 13 390x844'),
  known('Pixel 5', 'Pixel 5 393x851'),
  known('iPhone 15 Pro Max', 'iPhone 15 Pro Max 430x739'),
  SCREENS.large,
  turned(KnownDevices['iPhone SE'], 'iPhone SE landscape 568x320'),
  SCREENS.landscape,
  SCREENS.tablet,
];

// The controls a finger uses in the window: the two entries, each radio
// button with its caption (the label around it), Clear, Calculate and the
// File menu. The About item and the dialogs' buttons are measured when
// they are open.
export const WINDOW_TARGETS = [
  'txtAmount',
  'txtPrice',
  'radKilos',
  'radPounds',
  'radOunces',
  'btnClear',
  'btnEnter',
  'mnuFile',
];
export const ENTRIES = ['txtAmount', 'txtPrice'];

// What the page shows, in the page (self-contained: page.evaluate(shown,
// ids, entryIds), or an engine's b.run(shown, ids, entryIds)):
// - boxes: each element of ids, its box in CSS px of the viewport (a radio
//   button's the label around it) and the scale it is shown at, the product
//   of the transforms (and scale properties) of it and every element
//   around it;
// - texts: each element of the window that holds text of its own, its
//   computed font size times that scale, the entries' marked;
// - what scrolls, and the share of the screen's height the window covers.
export function shown(ids, entryIds) {
  const shownScale = (e) => {
    let scale = 1;
    for (let a = e; a; a = a.parentElement) {
      const style = getComputedStyle(a);
      if (style.transform && style.transform !== 'none') scale *= new DOMMatrix(style.transform).a;
      if (style.scale && style.scale !== 'none') scale *= parseFloat(style.scale);
    }
    return scale;
  };
  const boxes = {};
  for (const id of ids) {
    let e = document.getElementById(id);
    if (!e) {
      boxes[id] = null;
      continue;
    }
    if (e.matches('input[type=radio]') && e.labels && e.labels[0] && e.labels[0].contains(e))
      e = e.labels[0];
    const r = e.getBoundingClientRect();
    boxes[id] = { x: r.left, y: r.top, width: r.width, height: r.height, scale: shownScale(e) };
  }
  const texts = [];
  const win = document.querySelector('.window');
  for (const e of win.querySelectorAll('*')) {
    const own = [...e.childNodes].some(
      (n) => n.nodeType === Node.TEXT_NODE && n.textContent.trim(),
    );
    const isEdit = e.matches('input[type=text]');
    if (!own && !isEdit) continue;
    if (e.closest('[hidden]') || e.getClientRects().length === 0) continue;
    const size = parseFloat(getComputedStyle(e).fontSize) * shownScale(e);
    texts.push({
      id: e.id || e.closest('[id]')?.id || e.tagName,
      size,
      entry: entryIds.includes(e.id),
    });
  }
  const root = document.documentElement;
  const r = win.getBoundingClientRect();
  const covered = Math.max(0, Math.min(r.bottom, innerHeight) - Math.max(r.top, 0));
  return {
    boxes,
    texts,
    sideways: root.scrollWidth > root.clientWidth,
    down: root.scrollHeight > root.clientHeight,
    heightShare: covered / innerHeight,
    width: innerWidth,
    height: innerHeight,
  };
}

export const boxesIn = async (page, ids) => (await page.evaluate(shown, ids, ENTRIES)).boxes;
export const pageFigures = (page, entries = ENTRIES) => page.evaluate(shown, [], entries);

// The open dialog's buttons, as boxes by their captions.
export function dialogButtons(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('dialog[open] button')].map((b) => {
      const r = b.getBoundingClientRect();
      return { name: b.textContent.trim(), x: r.left, y: r.top, width: r.width, height: r.height };
    }),
  );
}

// What a finger needs, for every engine: the targets of the window at least
// 44 x 44 as shown and none over another, the entries' text at least 16 px
// as shown and every other text at least 12 px. Gives what falls short.
export const TARGET_PX = 44;
export const ENTRY_TEXT_PX = 16;
export const OTHER_TEXT_PX = 12;
export function fingerShortfalls({ boxes, texts }) {
  const wrong = [];
  for (const [id, b] of Object.entries(boxes)) {
    if (!b) wrong.push(`${id}: no element`);
    else if (!(b.width >= TARGET_PX && b.height >= TARGET_PX))
      wrong.push(`${id}: ${b.width.toFixed(1)}x${b.height.toFixed(1)}`);
  }
  for (const pair of overlaps(boxes)) wrong.push(`${pair} overlap`);
  for (const t of texts) {
    if (t.size < (t.entry ? ENTRY_TEXT_PX : OTHER_TEXT_PX))
      wrong.push(`${t.id}: text ${t.size} px`);
  }
  return wrong;
}

// The pairs of boxes that overlap (by more than a hair, for rounding).
export function overlaps(boxes) {
  const list = Object.entries(boxes).filter(([, b]) => b);
  const found = [];
  for (let i = 0; i < list.length; i++) {
    for (let j = i + 1; j < list.length; j++) {
      const [a, p] = list[i];
      const [b, q] = list[j];
      const across = Math.min(p.x + p.width, q.x + q.width) - Math.max(p.x, q.x);
      const down = Math.min(p.y + p.height, q.y + q.height) - Math.max(p.y, q.y);
      if (across > 0.5 && down > 0.5) found.push(`${a} and ${b}`);
    }
  }
  return found;
}

// Labels whose text does not fit their box: cut off or running under the
// control beside them.
export function cutLabels(page) {
  return page.evaluate(() =>
    [...document.querySelectorAll('.window .label, .window .caption, .window .radio')]
      .filter((e) => e.scrollWidth > e.clientWidth + 0.5 || e.scrollHeight > e.clientHeight + 0.5)
      .map(
        (e) =>
          `${e.id || e.textContent}: ${e.scrollWidth}x${e.scrollHeight} in ${e.clientWidth}x${e.clientHeight}`,
      ),
  );
}
