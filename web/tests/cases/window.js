// The starting window: every control as the table has it, at its place
// and size at 1:1, and a click on a unit that changes that alone.
import assert from 'node:assert/strict';
import { expectGeometry, rects } from '../support/geometry.js';
import { open, snapshot, startingSnapshot, withoutFocus } from '../support/page.js';

// The caption a control shows: an edit's text, a radio button's label, a
// frame's own caption (not its children's), any other element's text.
function captionsIn(b, names) {
  return b.run((ids) => {
    const out = {};
    for (const id of ids) {
      const e = document.getElementById(id);
      if (!e) {
        out[id] = null;
        continue;
      }
      if (e.matches('input[type=text]')) {
        out[id] = e.value;
        continue;
      }
      if (e.matches('input[type=radio]')) {
        out[id] =
          e.labels && e.labels.length
            ? e.labels[0].textContent.trim()
            : e.getAttribute('aria-label');
        continue;
      }
      // A frame's caption is the element that labels it, or its legend.
      const by = (e.getAttribute('aria-labelledby') || '').split(/\s+/).filter(Boolean);
      if (by.length) {
        out[id] = by
          .map((l) => document.getElementById(l)?.textContent ?? '')
          .join(' ')
          .trim();
        continue;
      }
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
          else if (
            c.nodeType === Node.ELEMENT_NODE &&
            !(c.id && ids.includes(c.id)) &&
            c.getAttribute('aria-hidden') !== 'true'
          )
            walk(c);
        }
      };
      walk(e);
      out[id] = own.join('').replace(/\s+/g, ' ').trim();
    }
    return out;
  }, names);
}

export default function addCases(add, ctx) {
  add('starting window: every control as the table has it', async (b) => {
    await open(b, ctx.url);
    const layout = ctx.layout;
    assert.equal(await b.run(() => document.title), layout.title);
    assert.equal(
      await b.run(() => document.querySelector('meta[name=viewport]').content),
      'width=device-width, initial-scale=1, viewport-fit=cover',
    );
    const names = layout.controls.map((c) => c.name);
    const captions = await captionsIn(b, names);
    const kinds = await b.run(
      (ids) =>
        Object.fromEntries(
          ids.map((id) => {
            const e = document.getElementById(id);
            return [
              id,
              e && {
                tag: e.tagName,
                type: e.getAttribute('type'),
                disabled: !!e.disabled,
                checked: !!e.checked,
                font: parseFloat(getComputedStyle(e).fontSize),
                tabIndex: e.tabIndex,
                inputmode: e.getAttribute('inputmode'),
                maxLength: e.maxLength,
              },
            ];
          }),
        ),
      names,
    );
    const TAGS = { Edit: 'INPUT', Button: 'BUTTON', RadioButton: 'INPUT' };
    for (const c of layout.controls) {
      const k = kinds[c.name];
      assert.ok(k, `no element with the id ${c.name}`);
      if (c.kind !== 'MainMenu') assert.equal(captions[c.name], c.text, `${c.name}'s text`);
      if (TAGS[c.kind]) assert.equal(k.tag, TAGS[c.kind], `${c.name} is a ${c.kind}`);
      if (c.kind === 'Edit') assert.equal(k.type, 'text', `${c.name} is a text input`);
      if (c.kind === 'Edit')
        assert.equal(
          k.maxLength,
          c.maxLength,
          `${c.name} keeps as many characters as the window's`,
        );
      if (c.kind === 'RadioButton') {
        assert.equal(k.type, 'radio', `${c.name} is a radio input`);
        assert.equal(k.checked, c.checked, `${c.name} checked`);
      }
      if (['Edit', 'Button', 'RadioButton'].includes(c.kind))
        assert.equal(k.disabled, false, `${c.name} enabled`);
      if (c.kind === 'Edit' && c.tabStop === 'off')
        assert.equal(k.tabIndex, -1, `${c.name} is not a tab stop`);
      if (c.kind === 'Label' && c.font === 'small')
        assert.equal(k.font, layout.smallFontPixels, `${c.name}'s font`);
    }
    for (const id of ['txtAmount', 'txtPrice'])
      assert.equal(kinds[id].inputmode, 'decimal', `${id}'s keypad`);
    // The window's font and the About key as assistive technology hears it.
    const face = await b.run(() => {
      const style = getComputedStyle(document.getElementById('btnEnter'));
      return {
        family: style.fontFamily,
        stretch: style.fontStretch,
        size: style.fontSize,
        keys: document.getElementById('MenuItem1').getAttribute('aria-keyshortcuts'),
      };
    });
    assert.match(face.family, /^"?DejaVu Sans"?, /, "the window's font family first");
    assert.ok(
      ['87.5%', 'semi-condensed'].includes(face.stretch),
      `semi-condensed, not ${face.stretch}`,
    );
    assert.equal(face.size, '13px', "the window's font size");
    assert.equal(face.keys, 'Control+A', "the About item's aria-keyshortcuts");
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
    assert.ok(
      menu.mnuFile.y + menu.mnuFile.height <= oy + 0.5,
      'the menu bar lies above the client area',
    );
    assert.ok(
      Object.values(seen).every((r) => r.visible),
      'every control visible',
    );
  });

  for (const [start, click] of [
    ['radOunces', 'radKilos'],
    ['radOunces', 'radPounds'],
    ['radKilos', 'radOunces'],
  ]) {
    add(`a click on ${click} with ${start} checked changes that alone`, async (b) => {
      await open(b, ctx.url);
      await b.click(`#${start}`);
      const before = withoutFocus(await snapshot(b));
      await b.click(`#${click}`);
      assert.deepEqual(withoutFocus(await snapshot(b)), { ...before, checked: click });
    });
  }
}
