// The page's markup as the static host serves it, read before any script
// runs (jsdom, scripts off): the whole window is in it, every control of
// the table by its id with its starting text, as the page's first paint
// shows it; it carries no style attribute, and its one inline stylesheet is
// allowed by its hash alone; and the build's markup escapes the table's
// texts.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { request } from 'node:http';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import { JSDOM } from 'jsdom';
import { layoutDocument } from './support/documents.js';
import { webDir } from './support/process.js';
import { startSiteHost } from './support/site-host.js';

// The page as a browser that takes gzip receives it.
function fetchPage(url) {
  return new Promise((resolve, reject) => {
    request(url, { headers: { 'Accept-Encoding': 'gzip' } }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const body = Buffer.concat(chunks);
        if (res.statusCode !== 200) reject(new Error(`${url}: ${res.statusCode}`));
        else
          resolve(
            (res.headers['content-encoding'] === 'gzip' ? gunzipSync(body) : body).toString('utf8'),
          );
      });
    })
      .on('error', reject)
      .end();
  });
}

// The element a control stands for, and what it shows before any script:
// an edit's starting text, a radio button's checked state and caption, any
// other control's own text (a frame's caption is the element that labels it).
const SHOWN = {
  Edit: (e) => ({ tag: e.tagName, type: e.getAttribute('type'), text: e.getAttribute('value') }),
  RadioButton: (e) => ({
    tag: e.tagName,
    type: e.getAttribute('type'),
    checked: e.hasAttribute('checked'),
    text: e.labels[0]?.textContent,
  }),
  Button: (e) => ({ tag: e.tagName, text: e.textContent }),
  // A label or a span, as it names an edit or not.
  Label: (e) => ({ text: e.textContent }),
  GroupBox: (e, d) => ({
    tag: e.tagName,
    text: d.getElementById(e.getAttribute('aria-labelledby'))?.textContent,
  }),
  MenuItem: (e) => ({ tag: e.tagName, text: e.firstElementChild?.textContent }),
  MainMenu: (e) => ({ tag: e.tagName }),
};
SHOWN.RadioGroup = SHOWN.GroupBox;
const TAGS = {
  Edit: 'INPUT',
  RadioButton: 'INPUT',
  Button: 'BUTTON',
  MenuItem: 'BUTTON',
  MainMenu: 'DIV',
  GroupBox: 'DIV',
  RadioGroup: 'DIV',
};

function expectedShown(control) {
  const tag = TAGS[control.kind];
  switch (control.kind) {
    case 'Edit':
      return { tag, type: 'text', text: control.text };
    case 'RadioButton':
      return { tag, type: 'radio', checked: control.checked, text: control.text };
    case 'MainMenu':
      return { tag };
    case 'Label':
      return { text: control.text };
    default:
      return { tag, text: control.text };
  }
}

// The page's Content-Security-Policy, directive by directive.
function policyOf(document) {
  const meta = document.querySelector('meta[http-equiv="Content-Security-Policy" i]');
  assert.ok(meta, 'the page carries its own Content-Security-Policy');
  return new Map(
    meta.content
      .split(';')
      .map((d) => d.trim())
      .filter(Boolean)
      .map((d) => {
        const [name, ...sources] = d.split(/\s+/);
        return [name, sources];
      }),
  );
}

const sha256Source = (text) =>
  `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;

describe("the page's markup, before any script", { timeout: 60_000 }, () => {
  const layout = layoutDocument();
  let server;
  let document;
  before(async () => {
    server = await startSiteHost();
    // jsdom runs no script unless asked: the page as it stands before its own.
    document = new JSDOM(await fetchPage(server.url)).window.document;
  });
  after(async () => {
    if (server) await server.stop();
  });

  it('holds every control of the table by its id, showing its starting text', () => {
    const wrong = [];
    for (const control of layout.controls) {
      const element = document.getElementById(control.name);
      if (!element) {
        wrong.push(`${control.name}: no element`);
        continue;
      }
      const shown = SHOWN[control.kind](element, document);
      const want = expectedShown(control);
      if (JSON.stringify(shown) !== JSON.stringify(want))
        wrong.push(`${control.name}: ${JSON.stringify(shown)}, the table: ${JSON.stringify(want)}`);
    }
    assert.deepEqual(wrong, [], wrong.join('\n'));
  });

  it('holds the window in the stage, before the notice shown should the script never come', () => {
    const stage = document.getElementById('stage');
    assert.ok(stage.classList.contains('awaiting-script'));
    const window = stage.querySelector(':scope > .window');
    assert.ok(window, 'the window is a child of the stage');
    for (const control of layout.controls)
      assert.ok(
        window.contains(document.getElementById(control.name)),
        `${control.name} in the window`,
      );
    const notice = stage.querySelector(':scope > .notice.unloaded');
    assert.equal(notice.textContent, layout.loadFailedText);
    assert.equal(stage.lastElementChild, notice, 'the notice after the window');
    assert.equal(document.documentElement.dataset.lotsplit, 'loading');
  });

  it('has no style attribute anywhere', () => {
    const styled = [...document.querySelectorAll('[style]')].map(
      (e) => `${e.tagName}#${e.id}.${e.className}: ${e.getAttribute('style')}`,
    );
    assert.deepEqual(styled, []);
  });

  it('allows its inline stylesheets by their hashes alone, and fetches none', () => {
    const policy = policyOf(document);
    for (const [name, sources] of policy) {
      for (const loose of ["'unsafe-inline'", "'unsafe-hashes'", "'unsafe-eval'"]) {
        assert.ok(!sources.includes(loose), `${name} allows ${loose}`);
      }
    }
    const styles = [...document.querySelectorAll('style')];
    assert.ok(styles.length > 0, 'an inline stylesheet');
    const hashes = (policy.get('style-src') ?? []).filter((s) => s.startsWith("'sha256-"));
    assert.deepEqual(
      hashes.sort(),
      styles.map((s) => sha256Source(s.textContent)).sort(),
      'style-src hashes each inline stylesheet',
    );
    assert.deepEqual(
      [...document.querySelectorAll('link[rel~="stylesheet" i]')].map((l) => l.href),
      [],
      'the first paint waits for no stylesheet',
    );
    // Scripts from the site only: no inline script to allow.
    assert.deepEqual(
      [...document.querySelectorAll('script:not([src])')].map((s) => s.textContent),
      [],
    );
    assert.deepEqual(policy.get('script-src'), ["'self'", "'wasm-unsafe-eval'"]);
  });

  it("escapes the table's texts: a text that looks like markup shows as that text", () => {
    const hostile = '<b id="injected">&amp;</b> "q" \'a\' </style><script>x</script>';
    const changed = structuredClone(layout);
    for (const control of changed.controls) control.text = `${control.name} ${hostile}`;
    for (const entry of changed.accessible) {
      if (entry.name) entry.name = `${entry.control} ${hostile}`;
      if (entry.description) entry.description = `${entry.control} ${hostile}`;
    }
    const { markup } = JSON.parse(
      execFileSync(process.execPath, [path.join(webDir, 'site-build', 'render-window.js')], {
        input: JSON.stringify(changed),
        encoding: 'utf8',
      }),
    );
    const page = new JSDOM(`<!doctype html><body>${markup}`).window.document;
    assert.deepEqual(
      [...page.querySelectorAll('b, script, style')].map((e) => e.outerHTML),
      [],
      'markup from the table',
    );
    for (const control of changed.controls) {
      const element = page.getElementById(control.name);
      const shown = SHOWN[control.kind](element, page).text;
      if (control.kind !== 'MainMenu') assert.equal(shown, control.text, `${control.name}'s text`);
    }
    for (const entry of changed.accessible) {
      const element = page.getElementById(entry.control);
      if (entry.name) assert.equal(element.getAttribute('aria-label'), entry.name);
      if (entry.description)
        assert.equal(
          page.getElementById(element.getAttribute('aria-describedby')).textContent,
          entry.description,
        );
    }
  });
});
