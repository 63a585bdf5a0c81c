// What a designer measures of the finished page, in the page
// (self-contained functions for page.evaluate): the room each caption
// has in its button, whether an edit shows its whole text, how true the
// grid is, how the open dialog sits on the screen, and the spacing of
// buttons side by side.

// The room beside each button's caption, left and right, in CSS px.
export function captionRooms(ids) {
  return ids.map((id) => {
    const button = document.getElementById(id);
    const range = document.createRange();
    range.selectNodeContents(button);
    const text = range.getBoundingClientRect();
    const box = button.getBoundingClientRect();
    return { id, left: text.left - box.left, right: box.right - text.right };
  });
}

// Each edit's text width against the width it shows, with the text given
// (or its own).
export function editFits(ids, text) {
  return ids.map((id) => {
    const edit = document.getElementById(id);
    const was = edit.value;
    if (text !== undefined) edit.value = text;
    const style = getComputedStyle(edit);
    const padding = parseFloat(style.paddingLeft) + parseFloat(style.paddingRight);
    const canvas = document.createElement('canvas').getContext('2d');
    canvas.font = `${style.fontSize} ${style.fontFamily}`;
    canvas.fontStretch = style.fontStretch;
    const need = canvas.measureText(edit.value).width;
    const out = {
      id,
      value: edit.value,
      scrollWidth: edit.scrollWidth,
      clientWidth: edit.clientWidth,
      shown: edit.clientWidth - padding,
      need,
    };
    if (text !== undefined) edit.value = was;
    return out;
  });
}

// How far the grid strays: for each group of ids that should share a
// measure (columns: left and width; rows: top; labels: their centre
// against their row's centre), the largest spread, with the worst group.
export function gridSpreads({ columns, rows, labels }) {
  const box = (id) => {
    let e = document.getElementById(id);
    if (e.matches('input[type=radio]') && e.labels?.[0]?.contains(e)) e = e.labels[0];
    return e.getBoundingClientRect();
  };
  const textBox = (id) => {
    const range = document.createRange();
    range.selectNodeContents(document.getElementById(id));
    return range.getBoundingClientRect();
  };
  const spread = (values) => Math.max(...values) - Math.min(...values);
  const worst = (groups, measure) =>
    groups
      .map((g) => ({ group: g.join(' '), spread: measure(g) }))
      .reduce((a, b) => (b.spread > a.spread ? b : a), { group: '', spread: 0 });
  return {
    columns: worst(columns, (g) =>
      Math.max(spread(g.map((id) => box(id).left)), spread(g.map((id) => box(id).width))),
    ),
    rows: worst(rows, (g) => spread(g.map((id) => box(id).top))),
    labels: worst(
      labels.map(([label, ...row]) => [label, ...row]),
      ([label, ...row]) => {
        const t = textBox(label);
        const centre = (t.top + t.bottom) / 2;
        return Math.max(...row.map((id) => Math.abs(centre - (box(id).top + box(id).bottom) / 2)));
      },
    ),
  };
}

// The open dialog: its box, its text's smallest size and its buttons,
// with the least space between two of them.
export function dialogFigures() {
  const d = document.querySelector('dialog[open]');
  if (!d) return null;
  const r = d.getBoundingClientRect();
  const sizes = [...d.querySelectorAll('h2, .body')].map((e) =>
    parseFloat(getComputedStyle(e).fontSize),
  );
  const buttons = [...d.querySelectorAll('button')]
    .map((b) => b.getBoundingClientRect())
    .sort((a, b) => a.left - b.left);
  const apart = buttons.slice(1).map((b, i) => b.left - buttons[i].right);
  return {
    left: r.left,
    right: innerWidth - r.right,
    width: r.width,
    screen: innerWidth,
    text: Math.min(...sizes),
    buttons: buttons.map((b) => ({ width: b.width, height: b.height })),
    apart: apart.length ? Math.min(...apart) : null,
  };
}

// The gap between two boxes side by side, left to right.
export function apart(leftId, rightId) {
  const a = document.getElementById(leftId).getBoundingClientRect();
  const b = document.getElementById(rightId).getBoundingClientRect();
  return b.left - a.right;
}

// The size of the window's labels' text as shown (their smallest).
export function labelText() {
  return Math.min(
    ...[...document.querySelectorAll('.window .label')].map((e) =>
      parseFloat(getComputedStyle(e).fontSize),
    ),
  );
}
