// The window's stylesheet, made at build time from the layout document
// (make-site inlines it in index.html after styles.css): the font,
// the colour and every control's place and size, one rule a control by its
// id, so the window's markup carries no style of its own.
//
// Two layouts come from the one table. With a mouse on a screen that holds
// the window, every control stands at its place from the table, at 1:1.
// Under a finger, or on a screen narrower than the window, the window fills
// the screen: across, every place is scaled to the width (below the
// table's width, sparing the one-word labels); down, each row of controls
// grows to what a finger or its text needs and the space between rows
// takes up (or gives back) the rest of the height. The rows are found from
// the table, so the same controls stand in the same rows and columns.

// Where the finger layout applies: the primary pointer is a finger (not
// any-pointer: a laptop's touch screen used with its mouse keeps the
// desktop layout, while a phone with a mouse paired keeps the finger's),
// or the window, with its 1-px border (the page's --window-border), does
// not fit across.
const BORDER = 1;
// "Narrower than w" as max-width, which every engine reads (the range
// syntax, width < w, is younger): viewport widths are whole CSS px or
// fractions of a device pixel, never within 0.02 px below a whole one.
const below = (width) => `(max-width: ${width - 0.02}px)`;

// What a control needs to be shown at, under a finger, in CSS px: Apple's
// 44-pt and WCAG 2.5.5's 44-px target; an edit whose text is at least 16 px
// (iOS zooms into a smaller one when it takes the focus): a line of 16 px
// is about 19 px, with 2 px of border and some air.
const TARGET_PX = 44;
const ENTRY_FONT_PX = 16;
const RESULT_PX = 28;
const MENUBAR_TOUCH_PX = TARGET_PX;
// The share of each space between rows that a short screen may take back.
const GAP_SHRINK = 0.6;

const px = (value) => `${+value.toFixed(3)}px`;

function selectorOf(name) {
  if (!/^[A-Za-z_][A-Za-z0-9_-]*$/.test(name)) throw new Error(`a control name that is no plain id: ${name}`);
  return `#${name}`;
}

// The element that takes a control's place: a radio button's label box.
export function placedId(control) {
  return control.kind === 'RadioButton' ? `${control.name}-box` : control.name;
}

const isMenu = (control) => control.kind === 'MainMenu' || control.kind === 'MenuItem';
const isFrame = (control) => control.kind === 'GroupBox' || control.kind === 'RadioGroup';

// Every placed control's box in the window's client area, and the client
// area of each frame in it.
function absoluteBoxes(layout) {
  const byName = new Map(layout.controls.map((c) => [c.name, c]));
  const boxes = new Map();
  const clientOrigin = (name) => {
    if (name === layout.formName) return { x: 0, y: 0 };
    const frame = byName.get(name);
    const box = boxes.get(name);
    return { x: box.x + frame.clientLeft, y: box.y + frame.clientTop };
  };
  for (const c of layout.controls) {
    if (isMenu(c)) continue;
    const o = clientOrigin(c.parent);
    boxes.set(c.name, { x: o.x + c.left, y: o.y + c.top, width: c.width, height: c.height });
  }
  return { byName, boxes, clientOrigin };
}

// The least height each piece of the table needs under a finger: a target
// 44, an edit of results its text, a frame's caption and a label what they
// have (their text is no larger than the table's).
function needOf(control) {
  if (control.kind === 'Button' || control.kind === 'RadioButton' || control.entry) return TARGET_PX;
  if (control.kind === 'Edit') return RESULT_PX;
  return control.height;
}

// The rows of the window: the spans of the table's height that hold
// controls (each control, and each frame's caption, its own span; spans
// that overlap make one row), each with the height it needs. Between them
// lie the gaps.
export function rowsOf(layout) {
  const { byName, boxes } = absoluteBoxes(layout);
  const spans = [];
  for (const [name, box] of boxes) {
    const control = byName.get(name);
    if (isFrame(control)) {
      spans.push({ top: box.y, bottom: box.y + control.clientTop, need: control.clientTop, height: control.clientTop });
    } else {
      spans.push({ top: box.y, bottom: box.y + box.height, need: needOf(control), height: box.height });
    }
  }
  spans.sort((a, b) => a.top - b.top);
  const rows = [];
  for (const span of spans) {
    const last = rows[rows.length - 1];
    if (last && span.top < last.bottom) {
      last.bottom = Math.max(last.bottom, span.bottom);
      last.members.push(span);
    } else {
      rows.push({ top: span.top, bottom: span.bottom, members: [span] });
    }
  }
  // A row is scaled as a whole, so it grows until its member that needs
  // most, in proportion to its own height, has what it needs.
  for (const row of rows) {
    const tall = row.bottom - row.top;
    row.shown = Math.max(tall, ...row.members.map((m) => (m.need * tall) / m.height));
  }
  return rows;
}

// The finger layout's map of the table's heights: a table y to the shown
// y as a sum of three terms, in px, in the screen's spare height (--grow,
// shared by everything in proportion to the table) and in the height
// taken back from the gaps on a short screen (--shrink, negative, shared
// by the gaps).
export function verticalMap(layout) {
  const rows = rowsOf(layout);
  const height = layout.clientHeight;
  const gaps = [];
  let previous = 0;
  for (const row of rows) {
    gaps.push({ top: previous, bottom: row.top });
    previous = row.bottom;
  }
  gaps.push({ top: previous, bottom: height });
  const gapTotal = gaps.reduce((sum, g) => sum + g.bottom - g.top, 0);
  const least = rows.reduce((sum, r) => sum + r.shown, 0) + gapTotal;
  const map = (y) => {
    let fixed = 0;
    let gapBefore = 0;
    for (const gap of gaps) {
      const part = Math.min(Math.max(y - gap.top, 0), gap.bottom - gap.top);
      fixed += part;
      gapBefore += part;
    }
    for (const row of rows) {
      const part = Math.min(Math.max(y - row.top, 0), row.bottom - row.top);
      fixed += (part * row.shown) / (row.bottom - row.top);
    }
    return { fixed, grow: y / height, shrink: gapBefore / gapTotal };
  };
  return { map, least, gapTotal, rows };
}

// Across, under a finger: every place scaled to the client area's width
// (100cqw, the client area being the container). Where that width is less
// than the table's, the labels in the small font, which are one word each
// and cannot wrap, keep the room the table gives them up to the control
// beside them at 1:1, and the rest of the width is shared by everything
// else; the labels of several words wrap instead.
export function horizontalMaps(layout) {
  const { byName, boxes } = absoluteBoxes(layout);
  const width = layout.clientWidth;
  const kept = [];
  for (const [name, box] of boxes) {
    const control = byName.get(name);
    if (control.kind !== 'Label' || control.font !== 'small') continue;
    const right = box.x + box.width;
    // Up to the nearest control level with it on its right, if any.
    const besides = [...boxes].filter(([other, o]) => {
      const beside = byName.get(other);
      const level = o.y < box.y + box.height && box.y < o.y + o.height;
      return beside.kind !== 'Label' && !isFrame(beside) && level && o.x >= right - 1;
    }).map(([, o]) => o.x);
    kept.push([box.x, besides.length ? Math.max(right, Math.min(...besides)) : right]);
  }
  kept.sort((a, b) => a[0] - b[0]);
  const spans = [];
  for (const [a, b] of kept) {
    const last = spans[spans.length - 1];
    if (last && a <= last[1]) last[1] = Math.max(last[1], b);
    else spans.push([a, b]);
  }
  const keptTotal = spans.reduce((sum, [a, b]) => sum + b - a, 0);
  const keptBefore = (x) => spans.reduce((sum, [a, b]) => sum + Math.min(Math.max(x - a, 0), b - a), 0);
  return {
    wide: (x) => ({ cqw: (100 * x) / width }),
    narrow: (x) => {
      const kept = keptBefore(x);
      const shared = x - kept;
      return { fixed: kept - (shared * keptTotal) / (width - keptTotal), cqw: (100 * shared) / (width - keptTotal) };
    },
    spans,
  };
}

// A length of the finger layout as CSS: px, a share of the client area's
// width, of the spare height and of the height taken back from the gaps.
function length({ fixed = 0, cqw = 0, grow = 0, shrink = 0 }) {
  const terms = [];
  if (Math.abs(fixed) > 5e-4 || !(cqw || grow || shrink)) terms.push(px(fixed));
  if (cqw) terms.push(`${+cqw.toFixed(5)}cqw`);
  if (grow) terms.push(`${+grow.toFixed(5)} * var(--grow)`);
  if (shrink) terms.push(`${+shrink.toFixed(5)} * var(--shrink)`);
  return terms.length === 1 && !grow && !shrink ? terms[0] : `calc(${terms.join(' + ')})`;
}

const minus = (a, b) => ({
  fixed: (a.fixed ?? 0) - (b.fixed ?? 0), cqw: (a.cqw ?? 0) - (b.cqw ?? 0),
  grow: (a.grow ?? 0) - (b.grow ?? 0), shrink: (a.shrink ?? 0) - (b.shrink ?? 0),
});

function rule(selector, declarations) {
  const body = Object.entries(declarations).map(([property, value]) => `${property}:${value}`).join(';');
  return `${selector}{${body}}`;
}

// The desktop layout: each control at its place from the table.
function desktopRules(layout) {
  const rules = [
    rule('body', {
      'font-family': `${JSON.stringify(layout.fontFamily)}, var(--fallback-fonts)`,
      'font-stretch': layout.fontStretch,
      'font-size': px(layout.fontPixels),
    }),
    rule(':root', { '--window-color': layout.color, '--window-border': px(BORDER) }),
    rule('.window', { 'background-color': 'var(--window-color)' }),
    rule('.window > .client', { width: px(layout.clientWidth), height: px(layout.clientHeight) }),
  ];
  for (const c of layout.controls) {
    if (isMenu(c)) continue;
    rules.push(rule(selectorOf(placedId(c)), {
      left: px(c.left), top: px(c.top), width: px(c.width), height: px(c.height),
      ...(c.font === 'small' ? { 'font-size': px(layout.smallFontPixels) } : {}),
      ...(isFrame(c) ? { '--client-top': px(c.clientTop) } : {}),
    }));
    // A label whose caption changes fits its new one (window.js).
    if (c.kind === 'Label') rules.push(rule(`${selectorOf(c.name)}.fits-caption`, { width: 'auto' }));
    if (isFrame(c)) {
      rules.push(rule(`${selectorOf(c.name)} > .client`, {
        left: px(c.clientLeft), top: px(c.clientTop), width: px(c.clientWidth), height: px(c.clientHeight),
      }));
    }
  }
  return rules;
}

// Text under a finger: the table's sizes, or larger on a larger screen
// (its smaller side against the table's width), up to half as large again.
const TEXT_GROWTH = 1.5;
function textSize(pixels, layout) {
  return `clamp(${px(pixels)}, ${+((100 * pixels) / layout.clientWidth).toFixed(4)}vmin, ${px(pixels * TEXT_GROWTH)})`;
}

// Each placed control's rule across, by one of the horizontal maps.
function acrossRules(layout, mapX) {
  const { boxes, clientOrigin } = absoluteBoxes(layout);
  const rules = [];
  for (const c of layout.controls) {
    if (isMenu(c)) continue;
    const box = boxes.get(c.name);
    const origin = clientOrigin(c.parent);
    rules.push(rule(selectorOf(placedId(c)), {
      left: length(minus(mapX(box.x), mapX(origin.x))), width: length(minus(mapX(box.x + box.width), mapX(box.x))),
    }));
    if (isFrame(c)) {
      const clientLeft = box.x + c.clientLeft;
      rules.push(rule(`${selectorOf(c.name)} > .client`, {
        left: length(minus(mapX(clientLeft), mapX(box.x))),
        width: length(minus(mapX(clientLeft + c.clientWidth), mapX(clientLeft))),
      }));
    }
  }
  return rules;
}

// The finger layout: down, the rows' map; across, the wide map, or the
// narrow one below the table's width; the text as large as the screen
// suits.
function touchRules(layout) {
  const { boxes, clientOrigin } = absoluteBoxes(layout);
  const { map, least, gapTotal } = verticalMap(layout);
  const { wide, narrow } = horizontalMaps(layout);
  const safe = 'env(safe-area-inset-top, 0px) - env(safe-area-inset-bottom, 0px)';
  const rules = [
    // The height the client area has on the screen, less the least the rows
    // and gaps need: what is spare is shared, what is short is taken from
    // the gaps, down to the share they keep; below that, the page scrolls.
    rule('.window', {
      '--menubar-height': px(MENUBAR_TOUCH_PX),
      '--screen-height': '100vh',
      '--grow': `max(0px, var(--screen-height) - var(--menubar-height) - ${safe} - ${px(least)})`,
      '--shrink': `min(0px, max(${px(-GAP_SHRINK * gapTotal)}, var(--screen-height) - var(--menubar-height) - ${safe} - ${px(least)}))`,
      'font-size': textSize(layout.fontPixels, layout),
    }),
    '@supports (height: 100dvh){.window{--screen-height:100dvh}}',
    rule('.window > .client', {
      width: 'auto', height: length(map(layout.clientHeight)), 'container-type': 'inline-size',
    }),
  ];
  for (const c of layout.controls) {
    if (isMenu(c)) continue;
    const box = boxes.get(c.name);
    const origin = clientOrigin(c.parent);
    const top = map(box.y);
    const bottom = map(box.y + box.height);
    const parentTop = map(origin.y);
    const clientTop = isFrame(c) && map(box.y + c.clientTop);
    rules.push(rule(selectorOf(placedId(c)), {
      top: length(minus(top, parentTop)), height: length(minus(bottom, top)),
      ...(isFrame(c) ? { '--client-top': length(minus(clientTop, top)) } : {}),
      ...(c.font === 'small' ? { 'font-size': textSize(layout.smallFontPixels, layout) } : {}),
      ...(c.entry ? { 'font-size': textSize(ENTRY_FONT_PX, layout) } : {}),
    }));
    if (isFrame(c)) {
      const clientBottom = map(box.y + c.clientTop + c.clientHeight);
      rules.push(rule(`${selectorOf(c.name)} > .client`, {
        top: length(minus(clientTop, top)), height: length(minus(clientBottom, clientTop)),
      }));
    }
  }
  return [
    ...rules,
    ...acrossRules(layout, wide),
    `@media ${below(layout.clientWidth)}{`,
    ...acrossRules(layout, narrow),
    '}',
  ];
}

// The media query of the finger layout.
export function touchMedia(layout) {
  return `(pointer: coarse), ${below(layout.clientWidth + 2 * BORDER)}`;
}

export function windowCss(layout) {
  return [
    '/* Made from the window\'s table by web/site-build/window-css.js: do not edit. */',
    ...desktopRules(layout),
    `@media ${touchMedia(layout)}{`,
    ...touchRules(layout),
    '}',
    '',
  ].join('\n');
}
