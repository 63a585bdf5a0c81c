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
  if (!/^[A-Za-z_][A-Za-z0-9_-]*$/.test(name))
    throw new Error(`a control name that is no plain id: ${name}`);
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
  if (control.kind === 'Button' || control.kind === 'RadioButton' || control.entry)
    return TARGET_PX;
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
      spans.push({
        top: box.y,
        bottom: box.y + control.clientTop,
        need: control.clientTop,
        height: control.clientTop,
      });
    } else {
      spans.push({
        top: box.y,
        bottom: box.y + box.height,
        need: needOf(control),
        height: box.height,
      });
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

function rule(selector, declarations) {
  const body = Object.entries(declarations)
    .map(([property, value]) => `${property}:${value}`)
    .join(';');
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
    rules.push(
      rule(selectorOf(placedId(c)), {
        left: px(c.left),
        top: px(c.top),
        width: px(c.width),
        height: px(c.height),
        ...(c.font === 'small' ? { 'font-size': px(layout.smallFontPixels) } : {}),
        ...(isFrame(c) ? { '--client-top': px(c.clientTop) } : {}),
      }),
    );
    // A label whose caption changes fits its new one (window.js).
    if (c.kind === 'Label')
      rules.push(rule(`${selectorOf(c.name)}.fits-caption`, { width: 'auto' }));
    if (isFrame(c)) {
      rules.push(
        rule(`${selectorOf(c.name)} > .client`, {
          left: px(c.clientLeft),
          top: px(c.clientTop),
          width: px(c.clientWidth),
          height: px(c.clientHeight),
        }),
      );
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

// The finger layout: a CSS grid made from the table's own rows and
// columns. Its column lines are the table's left and right edges of every
// control (a label's right edge being the control beside it), edges a
// hair apart taken as one; its row lines are the tops and bottoms of the
// table's rows (rowsOf) and the frames' bottoms. Each control spans the
// lines its table box meets, so the edits of a column share their edges,
// the controls of a row their top and height, and a label is centred on
// the row it names. A frame is a subgrid of the window's grid, and so is
// its client area.
const SNAP = 2;
// The height of a row of captions set above their edits: a line of the
// small text.
const CAPTION_ROW = '1.5em';
// The least room at the window's sides.
const SIDE_PX = 8;

// Sorted values, those within SNAP of the previous taken as one line (at
// their mean).
function linesOf(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const groups = [];
  for (const v of sorted) {
    const last = groups[groups.length - 1];
    if (last && v - last[last.length - 1] <= SNAP) last.push(v);
    else groups.push([v]);
  }
  return groups.map((g) => g.reduce((s, v) => s + v, 0) / g.length);
}

const nearest = (lines, v) =>
  lines.reduce((best, line, i) => (Math.abs(line - v) < Math.abs(lines[best] - v) ? i : best), 0);

// Rows of one height with gaps of one size between them, within a hair
// (the table's rows of portions stand 8, 10, 9 and 9 px apart), are made
// even: each row and each gap of such a run takes the run's mean.
function evenOut(tracks) {
  const near = (values) => Math.max(...values) - Math.min(...values) <= SNAP;
  const mean = (values) => values.reduce((s, v) => s + v, 0) / values.length;
  for (let start = 0; start < tracks.length; start++) {
    if (!tracks[start].row) continue;
    // The longest run row, gap, row, ... from here.
    let end = start;
    while (end + 2 < tracks.length && !tracks[end + 1].row && tracks[end + 2].row) {
      const rows = tracks
        .slice(start, end + 3)
        .filter((t) => t.row)
        .map((t) => t.size);
      const gaps = tracks
        .slice(start, end + 3)
        .filter((t) => !t.row)
        .map((t) => t.size);
      if (!near(rows) || !near(gaps)) break;
      end += 2;
    }
    if (end === start) continue;
    const run = tracks.slice(start, end + 1);
    const rowSize = mean(run.filter((t) => t.row).map((t) => t.size));
    const gapSize = mean(run.filter((t) => !t.row).map((t) => t.size));
    for (const t of run) t.size = t.row ? rowSize : gapSize;
    start = end;
  }
}

// The grid of the table: its lines across and down, what each track is,
// and each placed control's span of lines.
export function gridOf(layout) {
  const { byName, boxes } = absoluteBoxes(layout);
  const rows = rowsOf(layout);
  const spans = new Map();
  const level = (p, q) => p.y < q.y + q.height && q.y < p.y + p.height;
  // A label reaches to the nearest control level with it on its right.
  const besideOf = new Map();
  for (const [name, box] of boxes) {
    const control = byName.get(name);
    if (control.kind !== 'Label') continue;
    const right = box.x + box.width;
    const beside = [...boxes]
      .filter(([other, o]) => {
        const c = byName.get(other);
        return c.kind !== 'Label' && !isFrame(c) && level(box, o) && o.x >= right - SNAP - 2;
      })
      .sort((a, b) => a[1].x - b[1].x)[0];
    if (beside) besideOf.set(name, beside[0]);
  }
  const across = (name) => {
    const box = boxes.get(name);
    const beside = besideOf.get(name);
    return [box.x, beside ? boxes.get(beside).x : box.x + box.width];
  };
  const xs = linesOf([0, layout.clientWidth, ...[...boxes.keys()].flatMap(across)]);
  const rowOf = (y) => rows.findIndex((r) => r.top <= y + SNAP && y < r.bottom);
  const frameBottoms = [...boxes]
    .filter(([n]) => isFrame(byName.get(n)))
    .map(([, b]) => b.y + b.height);
  const ys = linesOf([
    0,
    layout.clientHeight,
    ...rows.flatMap((r) => [r.top, r.bottom]),
    ...frameBottoms,
  ]);
  for (const [name, box] of boxes) {
    const control = byName.get(name);
    const [left, right] = across(name);
    const first = rows[rowOf(box.y)];
    const bottom = isFrame(control)
      ? box.y + box.height
      : rows[rowOf(box.y + box.height - SNAP - 1)].bottom;
    spans.set(name, {
      x0: nearest(xs, left),
      x1: nearest(xs, right),
      y0: nearest(ys, first.top),
      y1: nearest(ys, bottom),
      // A frame's caption row.
      ...(isFrame(control) ? { yc: nearest(ys, box.y + control.clientTop) } : {}),
    });
  }
  // What each track down is: a row of controls, with the most it needs,
  // or a gap.
  const downTracks = ys.slice(1).map((y, i) => {
    const top = ys[i];
    const row = rows.find((r) => Math.abs(r.top - top) <= SNAP);
    return { size: y - top, row: row ?? null };
  });
  evenOut(downTracks);
  // The rows whose captions and edits stand side by side in turn (two
  // labels or more, each beside an edit): on a screen narrower than the
  // table, their captions go above their edits.
  const captionRows = new Set();
  rows.forEach((row, index) => {
    const labels = [...besideOf.keys()].filter((n) => rowOf(boxes.get(n).y) === index);
    if (labels.length >= 2) captionRows.add(nearest(ys, row.top));
  });
  return { byName, xs, ys, spans, downTracks, besideOf, captionRows };
}

// What an edit needs across under a finger, at least, in its own text's
// size: an entry its longest usual text (eight characters); a result the
// characters the table's width holds in the widest of its text's (digits
// and "$"), with its padding and border.
const RESULT_CHAR_EM = 0.6;
function leastWidth(control, layout) {
  if (control.entry) return 'calc(8ch + 16px)';
  if (control.kind === 'Edit')
    return `calc(${Math.round((control.width - 8) / (RESULT_CHAR_EM * layout.fontPixels))}ch + 12px)`;
  return null;
}

// The least height of a row of the table under a finger, as CSS.
function rowLeast(row, layout) {
  const needs = row.members.map((m) => m.need);
  const text = Math.max(...row.members.map((m) => m.height)) / layout.fontPixels;
  return `max(${px(Math.max(...needs))}, ${+text.toFixed(3)}em)`;
}

const line = (axis, index, narrow) => `${axis}${index}${narrow ? 'n' : ''}`;

// Each control's span of lines in the grid, as placed: narrow, the
// captions of the rows that cannot keep them beside their edits go
// above, over their edit's columns (or, an entry's, over the label's and
// the entry's together, which the entry then fills).
function placesOf(grid, narrow) {
  const { byName, spans, besideOf, captionRows } = grid;
  const labelOf = new Map([...besideOf].map(([label, edit]) => [edit, label]));
  const places = new Map();
  for (const [name, s] of spans) {
    const control = byName.get(name);
    const place = {
      x0: s.x0,
      x1: s.x1,
      top: line('y', s.y0),
      bottom: line('y', s.y1),
      moved: false,
    };
    if (narrow && captionRows.has(s.y0)) {
      if (besideOf.has(name)) {
        const edit = byName.get(besideOf.get(name));
        const editSpan = spans.get(edit.name);
        Object.assign(place, {
          x0: edit.entry ? s.x0 : editSpan.x0,
          x1: editSpan.x1,
          bottom: line('c', s.y0),
          moved: true,
        });
      } else {
        place.top = line('c', s.y0);
        if (control.entry && labelOf.has(name))
          Object.assign(place, { x0: spans.get(labelOf.get(name)).x0, moved: true });
      }
    }
    places.set(name, place);
  }
  return places;
}

// Where each control stands in the finger layout's grid, by its name: the
// indices of its left and right column lines and of its top row line (a
// row of captions set above its edits, narrow, between its row's lines),
// for the tests.
export function fingerGrid(layout, narrow) {
  const index = (name) => Number(name.slice(1)) - (name[0] === 'c' ? 0 : 0.5);
  return Object.fromEntries(
    [...placesOf(gridOf(layout), narrow)].map(([name, p]) => [
      name,
      { left: p.x0, right: p.x1, top: index(p.top) },
    ]),
  );
}

// The grid's template, and each control's place in it.
function gridRules(layout, grid, narrow) {
  const { byName, xs, ys, spans, downTracks, captionRows } = grid;
  const places = placesOf(grid, narrow);
  // Across, each track is as wide as the table's share of the width, or
  // as its controls need (their min-content: a label's longest word, a
  // button's caption with its padding, an edit's least width), which then
  // comes from the tracks that have room. The tracks that no edit or label
  // covers (the window's sides, the table's gaps between its columns, the
  // room a caption set above left) are free: each run of them keeps a
  // spacing unit, shared in proportion to the table's widths.
  const inColumn = (control) => control.kind === 'Edit' || control.kind === 'Label';
  const covered = (i) =>
    [...places].some(
      ([name, p]) => !p.moved && inColumn(byName.get(name)) && p.x0 <= i && i < p.x1,
    );
  const last = xs.length - 2;
  const free = xs.slice(1).map((_, i) => i === 0 || i === last || !covered(i));
  // Each run of free tracks, a gap, keeps the spacing unit at least, shared
  // in proportion to the table's widths.
  const gapOf = (i) => {
    let [a, b] = [i, i + 1];
    while (a > 0 && free[a - 1]) a--;
    while (b <= last && free[b]) b++;
    return xs[b] - xs[a];
  };
  const tracks = [];
  for (let i = 0; i <= last; i++) {
    const width = xs[i + 1] - xs[i];
    const least = free[i] ? px((SIDE_PX * width) / gapOf(i)) : 'min-content';
    tracks.push(
      `[${line('x', i)}] minmax(${least}, ${+((100 * width) / layout.clientWidth).toFixed(4)}%)`,
    );
  }
  const down = [];
  downTracks.forEach((track, i) => {
    if (narrow && captionRows.has(i))
      down.push(`[${line('y', i)}] ${CAPTION_ROW} [${line('c', i)}]`);
    else down.push(`[${line('y', i)}]`);
    down.push(
      track.row
        ? `minmax(${rowLeast(track.row, layout)}, ${+track.size.toFixed(3)}fr)`
        : `minmax(${px(track.size * GAP_SHRINK)}, ${+track.size.toFixed(3)}fr)`,
    );
  });
  down.push(`[${line('y', ys.length - 1)}]`);
  const rules = [
    rule('.window > .client', {
      'grid-template-columns': tracks.join(' '),
      'grid-template-rows': down.join(' '),
    }),
  ];
  for (const [name, p] of places) {
    const control = byName.get(name);
    rules.push(
      rule(selectorOf(placedId(control)), {
        'grid-column': `${line('x', p.x0)} / ${line('x', p.x1)}`,
        'grid-row': `${p.top} / ${p.bottom}`,
      }),
    );
    if (isFrame(control)) {
      const s = spans.get(name);
      rules.push(
        rule(`${selectorOf(control.name)} > .caption`, {
          'grid-row': `${line('y', s.y0)} / ${line('y', s.yc)}`,
        }),
      );
      rules.push(
        rule(`${selectorOf(control.name)} > .border, ${selectorOf(control.name)} > .client`, {
          'grid-row': `${line('y', s.yc)} / ${line('y', s.y1)}`,
          left: 'auto',
          top: 'auto',
          width: 'auto',
          height: 'auto',
        }),
      );
    }
  }
  return rules;
}

// The finger layout: the grid, the whole screen's height shared between
// its rows and gaps, the text as large as the screen suits.
function touchRules(layout) {
  const grid = gridOf(layout);
  const safe = 'env(safe-area-inset-top, 0px) - env(safe-area-inset-bottom, 0px)';
  const rules = [
    rule('.window', {
      '--menubar-height': px(MENUBAR_TOUCH_PX),
      '--screen-height': '100vh',
      'font-size': textSize(layout.fontPixels, layout),
    }),
    // The dialogs' text, outside the window, the size of the window's.
    rule(':root', { '--window-text': textSize(layout.fontPixels, layout) }),
    '@supports (height: 100dvh){.window{--screen-height:100dvh}}',
    rule('.window > .client', {
      width: 'auto',
      height: `calc(var(--screen-height) - var(--menubar-height) - ${safe})`,
      display: 'grid',
    }),
  ];
  for (const c of layout.controls) {
    if (isMenu(c)) continue;
    const least = leastWidth(c, layout);
    rules.push(
      rule(selectorOf(placedId(c)), {
        left: 'auto',
        top: 'auto',
        width: 'auto',
        height: 'auto',
        ...(least ? { 'min-width': least } : {}),
        ...(c.font === 'small' ? { 'font-size': textSize(layout.smallFontPixels, layout) } : {}),
        ...(c.entry ? { 'font-size': textSize(ENTRY_FONT_PX, layout) } : {}),
      }),
    );
  }
  return [
    ...rules,
    ...gridRules(layout, grid, false),
    `@media ${below(layout.clientWidth)}{`,
    ...gridRules(layout, grid, true),
    '}',
  ];
}

// The media query of the finger layout.
export function touchMedia(layout) {
  return `(pointer: coarse), ${below(layout.clientWidth + 2 * BORDER)}`;
}

export function windowCss(layout) {
  return [
    "/* Made from the window's table by web/site-build/window-css.js: do not edit. */",
    ...desktopRules(layout),
    `@media ${touchMedia(layout)}{`,
    ...touchRules(layout),
    '}',
    '',
  ].join('\n');
}
