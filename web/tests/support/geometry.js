// Where the page shows the window's controls, against the table's places:
// at a scale (the desktop layout), or in the table's rows and columns (the
// layout that fills a screen). Each check gives what is wrong, all at once.
import assert from 'node:assert/strict';
import { fingerGrid } from '../../site-build/window-css.js';

// Where each element lies, in CSS pixels of the viewport; a radio button is
// the label around its circle.
export function rects(b, names) {
  return b.run((ids) => {
    const out = {};
    for (const id of ids) {
      let e = document.getElementById(id);
      if (!e) {
        out[id] = null;
        continue;
      }
      if (e.matches('input[type=radio]') && e.labels && e.labels.length && e.labels[0].contains(e))
        e = e.labels[0];
      const r = e.getBoundingClientRect();
      const style = getComputedStyle(e);
      out[id] = {
        x: r.left,
        y: r.top,
        width: r.width,
        height: r.height,
        visible: style.visibility !== 'hidden' && r.width > 0,
      };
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

export async function expectGeometry(b, layout, scale) {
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
    if (!got) {
      wrong.push(`${n}: no element`);
      continue;
    }
    const ok =
      near(got.x - ox, want.x * scale) &&
      near(got.y - oy, want.y * scale) &&
      near(got.width, want.width * scale) &&
      near(got.height, want.height * scale);
    if (!ok) {
      wrong.push(
        `${n}: at ${((got.x - ox) / scale).toFixed(2)},${((got.y - oy) / scale).toFixed(2)} ` +
          `size ${(got.width / scale).toFixed(2)}x${(got.height / scale).toFixed(2)}, ` +
          `the table: ${want.x},${want.y} ${want.width}x${want.height}`,
      );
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
export async function expectRowsAndColumns(b, layout, width) {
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
    if (!seen[n]) {
      wrong.push(`${n}: no element`);
      continue;
    }
    for (const o of names) {
      if (o === n || !seen[o]) continue;
      for (const [edge, of] of Object.entries(edges)) {
        const table = Math.sign(places[o][edge] - places[n][edge]);
        const shown = of(seen[o]) - of(seen[n]);
        const same = table === 0 ? Math.abs(shown) <= 0.5 : Math.sign(shown) === table;
        if (!same)
          wrong.push(
            `${o}'s ${edge} against ${n}'s: the table ${table}, shown ${shown.toFixed(2)}`,
          );
      }
    }
  }
  assert.deepEqual(wrong, [], `controls out of their rows and columns:\n${wrong.join('\n')}`);
  return seen;
}
