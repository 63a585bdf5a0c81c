// What a screen reader gets of the page, read from Chromium's accessibility
// tree over the DevTools protocol: every control's name and description as
// the desktop gives them (the core's accessible table), names that follow
// the captions Calculate changes, and Chromium's installability check.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { startChromium } from './support/engines.js';
import { layoutDocument, pressDocument } from './support/documents.js';
import { calculate, enter, open } from './support/page.js';
import { startSiteHost } from './support/site-host.js';

const ROLES = {
  Edit: ['textbox'],
  Button: ['button'],
  RadioButton: ['radio'],
  GroupBox: ['group'],
  RadioGroup: ['group', 'radiogroup'],
};

// Each control's name and description in the accessibility tree, found
// through its element.
async function axOf(b, ids) {
  await b.cdp('Accessibility.enable', {});
  const { nodes } = await b.cdp('Accessibility.getFullAXTree', {});
  const byBackend = new Map(
    nodes.filter((n) => n.backendDOMNodeId).map((n) => [n.backendDOMNodeId, n]),
  );
  const { root } = await b.cdp('DOM.getDocument', { depth: 0 });
  const out = {};
  for (const id of ids) {
    const { nodeId } = await b.cdp('DOM.querySelector', {
      nodeId: root.nodeId,
      selector: `#${id}`,
    });
    if (!nodeId) {
      out[id] = null;
      continue;
    }
    const { node } = await b.cdp('DOM.describeNode', { nodeId });
    const ax = byBackend.get(node.backendNodeId);
    out[id] = ax && {
      ignored: ax.ignored,
      role: ax.role && ax.role.value,
      name: ax.name ? ax.name.value : '',
      description: ax.description ? ax.description.value : '',
    };
  }
  return out;
}

// What the desktop names each control: the core's accessible table, with
// the names that a press's new captions give (renamed: control -> name).
function expectedNames(layout, renamed) {
  const acc = Object.fromEntries(layout.accessible.map((a) => [a.control, a]));
  const out = {};
  for (const c of layout.controls) {
    if (!ROLES[c.kind]) continue;
    const a = acc[c.name];
    out[c.name] = {
      role: ROLES[c.kind],
      name: renamed[c.name] ?? (a && a.name ? a.name : c.text),
      description: a ? a.description : null,
    };
  }
  return out;
}

// The names the core gives with the captions a press writes.
function renamesOf(unit, amount, price) {
  const out = {};
  for (const [kind, , , names] of pressDocument(unit, amount, price).effects) {
    for (const [control, name] of (kind === 'setCaption' && names) || []) out[control] = name;
  }
  return out;
}

function compare(seen, expected) {
  const wrong = [];
  for (const [id, want] of Object.entries(expected)) {
    const got = seen[id];
    if (!got || got.ignored) {
      wrong.push(`${id}: not in the accessibility tree`);
      continue;
    }
    if (!want.role.includes(got.role))
      wrong.push(`${id}: role ${got.role}, not ${want.role.join(' or ')}`);
    if (got.name !== want.name)
      wrong.push(`${id}: named ${JSON.stringify(got.name)}, not ${JSON.stringify(want.name)}`);
    if (want.description !== null && got.description !== want.description) {
      wrong.push(
        `${id}: described ${JSON.stringify(got.description)}, not ${JSON.stringify(want.description)}`,
      );
    }
  }
  return wrong;
}

describe('accessibility (chromium)', { timeout: 300_000 }, () => {
  let b;
  let server;
  let layout;
  before(
    async () => {
      server = await startSiteHost();
      b = await startChromium();
      await open(b, server.url);
      layout = layoutDocument();
    },
    { timeout: 120_000 },
  );
  after(async () => {
    if (b) await b.stop();
    if (server) await server.stop();
  });

  it('every control named and described as on the desktop', { timeout: 60_000 }, async () => {
    await open(b, server.url);
    const expected = expectedNames(layout, {});
    assert.equal(expected.txtDime.name, 'Dime weight');
    const wrong = compare(await axOf(b, Object.keys(expected)), expected);
    assert.deepEqual(wrong, [], wrong.join('\n'));
  });

  it('the names follow the captions a pound press writes', { timeout: 60_000 }, async () => {
    await open(b, server.url);
    await enter(b, 'Pounds', '1', '99.9');
    assert.equal(await calculate(b), null);
    const expected = expectedNames(layout, renamesOf(1, '1', '99.9'));
    // By example, as the desktop says it: the fourth row holds an ounce.
    assert.equal(expected.txtDime.name, 'Ounce weight');
    assert.equal(expected.txtBaseNkl.name, 'Half Oz base price');
    // The tree catches up with the page's changes within a few frames.
    let wrong;
    for (let i = 0; i < 20; i++) {
      wrong = compare(await axOf(b, Object.keys(expected)), expected);
      if (wrong.length === 0) break;
      await new Promise((r) => setTimeout(r, 100));
    }
    assert.deepEqual(wrong, [], wrong.join('\n'));
  });

  it('no two fields share a name', { timeout: 60_000 }, async () => {
    await open(b, server.url);
    const edits = layout.controls.filter((c) => c.kind === 'Edit').map((c) => c.name);
    const names = Object.values(await axOf(b, edits)).map((n) => n && n.name);
    assert.equal(new Set(names).size, edits.length, JSON.stringify(names));
  });

  it(
    'the dialogs: a failure dialog named by its heading, described by its body',
    { timeout: 60_000 },
    async () => {
      await open(b, server.url);
      await enter(b, 'Ounces', 'abc', '0');
      assert.ok(await calculate(b));
      const id = await b.run(() => {
        const d = document.querySelector('dialog[open]');
        if (!d.id) d.id = 'lotsplitTestDialog';
        return d.id;
      });
      const ax = (await axOf(b, [id]))[id];
      assert.equal(ax.role, 'dialog');
      assert.equal(ax.name, layout.title);
      assert.match(ax.description, /^"abc" is an invalid float\./);
    },
  );

  it('installable: Chromium reports no installability error', { timeout: 60_000 }, async () => {
    await open(b, server.url);
    await b.run(() => navigator.serviceWorker.ready);
    const { installabilityErrors } = await b.cdp('Page.getInstallabilityErrors', {});
    assert.deepEqual(installabilityErrors, []);
  });
});
