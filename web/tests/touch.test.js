// The page in the hand: Chromium's emulation of a small phone, a large one,
// a phone on its side and a tablet (puppeteer-core: viewport, touch, a
// mobile user agent), used with real touch input (CDP touch events, tap),
// the site served by the suites' own nginx host. On each: the sizes a
// finger needs, measured from the page; the window as the whole screen;
// a whole use by taps. Then, on the small phone: the safe areas of a
// notch and a home bar, the on-screen keyboard, the keypad's separator,
// the home-screen icon and names, and that it is the same window as the
// desktop's (names, roles, Tab order).
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import puppeteer from 'puppeteer-core';
import { RESULT_EDITS, UNITS } from '../lib/page.js';
import { layoutDocument } from '../lib/documents.js';
import { siteDir } from '../lib/process.js';
import { FAILURES, KILO_MESSAGE, WORKED, failureBody } from './cases.js';
import {
  ENTRIES, SCREENS, TARGET_PX as TARGET, WINDOW_TARGETS, boxesIn, cutLabels, dialogButtons, fingerShortfalls, overlaps, pageFigures, shown,
} from './lib/hand.js';
import { startSiteHost } from './lib/site-host.js';

const site = siteDir();
const layout = layoutDocument(site);
const screenshots = process.env.LOTSPLIT_SCREENSHOTS
  || path.join(os.tmpdir(), `lotsplit-web-screenshots-${os.userInfo().username}`);
mkdirSync(screenshots, { recursive: true });

// Firefox's pointer capabilities, a bit set: 1 coarse, 2 fine, 4 hover.
const COARSE_FIREFOX = { 'ui.primaryPointerCapabilities': 1, 'ui.allPointerCapabilities': 1 };
const FIREFOX_SCREEN = { name: '320x568', viewport: { width: 320, height: 568, isLandscape: false } };
// Scrolling stops on a device pixel: a box scrolled into sight may stand a
// fraction of a CSS pixel past the edge.
const HAIR = 1;
const TAB_ORDER = ['txtAmount', 'txtPrice', 'radKilos', 'radPounds', 'radOunces', 'btnEnter', 'btnClear'];
const PLACED = layout.controls.filter((c) => c.kind !== 'MainMenu' && c.kind !== 'MenuItem').map((c) => c.name);

const worked = (name) => WORKED.find((w) => w.name === name);
const failure = (name) => FAILURES.find((f) => f.name === name);
const ready = (page) => page.waitForFunction(() => document.documentElement.dataset.lotsplit === 'ready', { timeout: 20_000 });
const settled = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => setTimeout(r, 20)))));
const value = (page, id) => page.$eval(`#${id}`, (e) => e.value);
const texts = (page, ids) => page.evaluate((names) => names.map((id) => document.getElementById(id).value), ids);
const openDialog = (page) => page.evaluate(() => {
  const d = document.querySelector('dialog[open]');
  return d && { body: d.querySelector('.body')?.textContent ?? null, buttons: [...d.querySelectorAll('button')].map((b) => b.textContent.trim()) };
});

async function tapButton(page, caption) {
  const handle = await page.evaluateHandle((t) => [...document.querySelectorAll('dialog[open] button')]
    .find((b) => b.textContent.trim() === t), caption);
  const button = handle.asElement();
  assert.ok(button, `no open dialog has a button ${caption}`);
  await button.tap();
  await page.waitForFunction(() => !document.querySelector('dialog[open]'), { timeout: 5000 });
}

// Types into an entry as a thumb does: a tap into it, the old text
// deleted, the new one typed.
async function tapAndType(page, id, text) {
  await page.tap(`#${id}`);
  assert.equal(await page.evaluate(() => document.activeElement.id), id, `the tap put the focus in ${id}`);
  await page.keyboard.press('End');
  for (let i = (await value(page, id)).length; i > 0; i--) await page.keyboard.press('Backspace');
  await page.keyboard.type(text);
  assert.equal(await value(page, id), text, `typed into ${id}`);
}

async function tapUnit(page, unit) {
  await page.tap(`#${UNITS[unit]}-box`);
  assert.equal(await page.$eval(`#${UNITS[unit]}`, (e) => e.checked), true, `${unit} checked by a tap`);
}

async function tapCalculate(page) {
  await page.tap('#btnEnter');
  await settled(page);
  return openDialog(page);
}

// Every dialog button at least a target's size, none over another.
async function expectFingerButtons(page, what) {
  const buttons = await dialogButtons(page);
  assert.ok(buttons.length > 0, `${what}: no buttons`);
  for (const b of buttons) {
    assert.ok(b.width >= TARGET && b.height >= TARGET, `${what}: ${b.name} is ${b.width.toFixed(1)}x${b.height.toFixed(1)}`);
  }
  assert.deepEqual(overlaps(Object.fromEntries(buttons.map((b) => [b.name, b]))), [], `${what}: buttons overlap`);
}

async function fresh(browser, screen, { locale } = {}) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate(screen);
  if (locale) {
    const cdp = await page.createCDPSession();
    await cdp.send('Emulation.setLocaleOverride', { locale });
  }
  await page.goto(server.url);
  await ready(page);
  await page.evaluate(() => document.fonts.ready);
  return { context, page };
}

// A use of a fresh page, closed after it however it ends.
async function onFreshPage(screen, options, use) {
  const { context, page } = await fresh(browser, screen, options);
  try {
    await use(page);
  } finally {
    await context.close();
  }
}

// What is tried on each screen, in order on one page: [name, run(page)].
function screenChecks(kind, screen) {
  const portrait = !screen.viewport.isLandscape;
  const list = [];
  const check = (name, run) => list.push([name, run]);
  check('sized for a finger: every target at least 44 x 44 as shown and none over another; the entries\' text at least 16 px, every other text at least 12 px, at 1:1', async (page) => {
    assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true, 'a coarse pointer');
    const figures = await page.evaluate(shown, WINDOW_TARGETS, ENTRIES);
    assert.deepEqual(fingerShortfalls(figures), [], 'short of what a finger needs');
    for (const [id, b] of Object.entries(figures.boxes)) assert.equal(b.scale, 1, `${id} shown at scale ${b.scale}`);
    assert.deepEqual(figures.texts.filter((t) => t.entry).map((t) => t.id).sort(), [...ENTRIES].sort());
    assert.deepEqual(await cutLabels(page), [], 'captions cut off');
  });

  check(portrait
    ? 'the whole screen: width and height filled in the window\'s colour, everything on it, Calculate included, without scrolling'
    : 'the whole width in the window\'s colour; it scrolls down to Calculate, never sideways', async (page) => {
    const figures = await pageFigures(page);
    assert.equal(figures.sideways, false, 'scrolls sideways');
    const win = await page.$eval('.window', (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left, width: r.width, height: r.height, color: getComputedStyle(e).backgroundColor, page: getComputedStyle(document.documentElement).backgroundColor };
    });
    assert.equal(win.x, 0);
    assert.equal(win.width, figures.width, 'the window across the whole width');
    const rgb = `rgb(${[1, 3, 5].map((i) => parseInt(layout.color.slice(i, i + 2), 16)).join(', ')})`;
    assert.equal(win.color, rgb, 'the window\'s colour');
    assert.equal(win.page, rgb, 'the page behind it the same colour, to every edge');
    const placed = await boxesIn(page, PLACED);
    if (portrait) {
      assert.equal(figures.down, false, 'scrolls down');
      assert.ok(win.height >= figures.height, `the window ${win.height} px high on a ${figures.height} px screen`);
      const off = Object.entries(placed).filter(([, b]) => b.y < 0 || b.y + b.height > figures.height || b.x + b.width > figures.width)
        .map(([id]) => id);
      assert.deepEqual(off, [], 'controls off the screen');
    } else {
      assert.equal(figures.down, true, 'a phone on its side scrolls down to the rest');
      await page.$eval('#btnEnter', (e) => e.scrollIntoView({ block: 'nearest' }));
      const { btnEnter } = await boxesIn(page, ['btnEnter']);
      assert.ok(btnEnter.y >= -HAIR && btnEnter.y + btnEnter.height <= figures.height + HAIR,
        `Calculate scrolled to ${btnEnter.y}-${btnEnter.y + btnEnter.height} on a ${figures.height} px screen`);
      await page.evaluate(() => scrollTo(0, 0));
    }
  });

  check('a whole use by taps: the amount, the price, a unit, Calculate, the 18 results read, a message closed by a tap; then a failure closed by a tap', async (page) => {
    // The README's picture (docs/phone.png) is the small phone's.
    const example = worked('Ounces 2 at 99.9');
    await tapAndType(page, 'txtAmount', example.amount);
    await tapAndType(page, 'txtPrice', example.price);
    assert.equal(await tapCalculate(page), null);
    assert.deepEqual(await texts(page, RESULT_EDITS), example.texts);
    await page.evaluate(() => document.activeElement.blur());
    await page.screenshot({ path: path.join(screenshots, `touch-${kind}.png`) });

    const row = worked('Kilos 3 at 100, then the message');
    await tapAndType(page, 'txtAmount', row.amount);
    await tapAndType(page, 'txtPrice', row.price);
    await tapUnit(page, row.unit);
    const message = await tapCalculate(page);
    assert.deepEqual(message, { body: KILO_MESSAGE, buttons: ['OK'] });
    await expectFingerButtons(page, 'the message');
    await tapButton(page, 'OK');
    assert.deepEqual(await texts(page, RESULT_EDITS), row.texts);
    await page.screenshot({ path: path.join(screenshots, `touch-${kind}-kilos.png`) });

    const bad = failure('Ounces, price abc');
    await tapUnit(page, bad.unit);
    await tapAndType(page, 'txtAmount', bad.amount);
    await tapAndType(page, 'txtPrice', bad.price);
    const dialog = await tapCalculate(page);
    assert.deepEqual(dialog, { body: failureBody(bad.named), buttons: ['OK', 'Cancel'] });
    await expectFingerButtons(page, 'the failure dialog');
    await tapButton(page, 'OK');
    assert.equal(await page.evaluate(() => document.documentElement.dataset.lotsplit), 'ready');
    await page.tap('#btnClear');
    assert.equal(await value(page, 'txtAmount'), layout.controls.find((c) => c.entry === 'amount').text, 'Clear by a tap');
  });

  check('File and About by taps, each at least 44 x 44; the About box\'s OK too, closed by a tap', async (page) => {
    await page.tap('#mnuFile');
    await page.waitForSelector('#MenuItem1', { visible: true });
    const { mnuFile, MenuItem1 } = await boxesIn(page, ['mnuFile', 'MenuItem1']);
    assert.ok(MenuItem1.width >= TARGET && MenuItem1.height >= TARGET, `About is ${MenuItem1.width}x${MenuItem1.height}`);
    assert.deepEqual(overlaps({ mnuFile, MenuItem1 }), []);
    await page.tap('#MenuItem1');
    await page.waitForSelector('dialog[open]', { visible: true });
    await expectFingerButtons(page, 'the About box');
    await tapButton(page, 'OK');
  });
  return list;
}

let server;
let browser;

describe('touch', { timeout: 600_000 }, () => {
  before(async () => {
    server = await startSiteHost();
    browser = await puppeteer.launch({
      executablePath: process.env.CHROME_PATH || '/usr/bin/chromium',
      headless: true,
      args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
      protocolTimeout: 60_000,
    });
  }, { timeout: 60_000 });
  after(async () => {
    await browser?.close();
    await server?.stop();
  });

  for (const [kind, screen] of Object.entries(SCREENS)) {
    describe(`chromium, ${screen.name}`, () => {
      let context;
      let page;
      before(async () => { ({ context, page } = await fresh(browser, screen)); }, { timeout: 60_000 });
      after(() => context?.close());
      for (const [name, run] of screenChecks(kind, screen)) it(name, () => run(page));
    });
  }

  // Firefox emulates no phone, but takes a coarse pointer from its prefs,
  // and puppeteer's taps reach it as touch over WebDriver BiDi.
  describe(`firefox, ${FIREFOX_SCREEN.name}, a coarse pointer by its prefs`, () => {
    let firefox;
    let page;
    before(async () => {
      firefox = await puppeteer.launch({
        browser: 'firefox',
        executablePath: process.env.FIREFOX_PATH || '/usr/bin/firefox-esr',
        headless: true,
        userDataDir: mkdtempSync(path.join(os.tmpdir(), 'lotsplit-firefox-touch-')),
        defaultViewport: FIREFOX_SCREEN.viewport,
        extraPrefsFirefox: COARSE_FIREFOX,
        protocolTimeout: 60_000,
      });
      page = await firefox.newPage();
      await page.goto(server.url);
      await ready(page);
      await page.evaluate(() => document.fonts.ready.then(() => true));
    }, { timeout: 60_000 });
    after(() => firefox?.close());
    it('taps arrive as touch', async () => {
      await page.evaluate(() => {
        window.lotsplitTestPointers = [];
        addEventListener('pointerdown', (e) => window.lotsplitTestPointers.push(e.pointerType), true);
      });
      await page.tap('#txtPrice');
      assert.deepEqual(await page.evaluate(() => window.lotsplitTestPointers), ['touch']);
    });
    for (const [name, run] of screenChecks('firefox-small', FIREFOX_SCREEN)) it(name, () => run(page));
  });


  describe(`${SCREENS.small.name}: the pound captions, the dark scheme, the screen's edges, the keyboard, the keypad, the home screen`, () => {
    const screen = SCREENS.small;

    it('a pound press: the new captions fit their places and nothing overlaps', async () => {
      await onFreshPage(screen, {}, async (page) => {
        const row = worked('Pounds 1 at 99.9');
        await tapUnit(page, row.unit);
        await tapAndType(page, 'txtAmount', row.amount);
        await tapAndType(page, 'txtPrice', row.price);
        assert.equal(await tapCalculate(page), null);
        assert.deepEqual(await texts(page, RESULT_EDITS), row.texts);
        assert.deepEqual(await page.evaluate(() => ['Label5', 'Label6'].map((id) => document.getElementById(id).textContent)), row.captions);
        assert.deepEqual(await cutLabels(page), []);
        const rows = await boxesIn(page, ['Label5', 'txtDime', 'Label6', 'txtNkl']);
        assert.deepEqual(overlaps(rows), [], 'a caption over its edit');
        await page.screenshot({ path: path.join(screenshots, 'touch-small-pounds.png') });
      });
    });

    it('under a dark colour scheme the window keeps its light colours to every edge', async () => {
      await onFreshPage(screen, {}, async (page) => {
        await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: 'dark' }]);
        const row = worked('Ounces 2 at 99.9');
        await tapAndType(page, 'txtAmount', row.amount);
        await tapAndType(page, 'txtPrice', row.price);
        assert.equal(await tapCalculate(page), null);
        const colors = await page.evaluate(() => [document.documentElement, document.body, document.querySelector('.window')]
          .map((e) => getComputedStyle(e).backgroundColor));
        assert.equal(new Set(colors).size, 1, `the page, its body and the window: ${colors.join(', ')}`);
        await page.screenshot({ path: path.join(screenshots, 'touch-small-dark.png') });
      });
    });

    it('a notch and a home bar: the menu bar below the one, Calculate above the other, the window\'s colour under both', async () => {
      await onFreshPage(SCREENS.large, {}, async (page) => {
        const cdp = await page.createCDPSession();
        const insets = { top: 59, bottom: 34, left: 0, right: 0 };
        await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets });
        await settled(page);
        const { mnuFile, btnEnter } = await boxesIn(page, ['mnuFile', 'btnEnter']);
        const height = await page.evaluate(() => innerHeight);
        assert.ok(mnuFile.y >= insets.top, `File at ${mnuFile.y}, the notch to ${insets.top}`);
        assert.ok(btnEnter.y + btnEnter.height <= height - insets.bottom, `Calculate to ${btnEnter.y + btnEnter.height}, the home bar from ${height - insets.bottom}`);
        assert.equal((await pageFigures(page)).down, false, 'no scrolling for the insets');
        const win = await page.$eval('.window', (e) => { const r = e.getBoundingClientRect(); return { top: r.top, bottom: r.bottom }; });
        assert.ok(win.top <= 0 && win.bottom >= height, 'the window\'s colour under the notch and the home bar');
        await page.screenshot({ path: path.join(screenshots, 'touch-large-safe-areas.png') });
      });
    });

    it('with the on-screen keyboard up (the screen\'s lower half taken), the focused entry stays in sight', async () => {
      await onFreshPage(screen, {}, async (page) => {
        for (const id of ENTRIES) {
          await page.evaluate(() => scrollTo(0, 0));
          await page.tap(`#${id}`);
          await page.setViewport({ ...screen.viewport, height: Math.round(screen.viewport.height / 2) });
          await settled(page);
          const seen = await page.$eval(`#${id}`, (e) => {
            const r = e.getBoundingClientRect();
            const v = visualViewport;
            return { top: r.top, bottom: r.bottom, from: v.offsetTop, to: v.offsetTop + v.height, focused: document.activeElement === e };
          });
          assert.ok(seen.focused, `${id} still focused`);
          assert.ok(seen.top >= seen.from - HAIR && seen.bottom <= seen.to + HAIR, `${id} at ${seen.top}-${seen.bottom}, the visible part ${seen.from}-${seen.to}`);
          await page.setViewport(screen.viewport);
        }
      });
    });

    // Where the region writes decimals with a comma, iOS's decimal keypad
    // shows "," and no ".": its key is the keypad's separator, and types
    // ".", as the desktop's keypad decimal key does. Text that arrives as
    // it is (a paste, a hardware keyboard's comma) keeps its comma, and
    // the core rejects it as the desktop does.
    for (const row of [
      {
        name: 'the decimal keypad\'s "," (iOS: a key event with no code) types "."',
        typed: '1.5',
        type: async (page, cdp) => {
          for (const key of ['1', ',', '5']) {
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', key, text: key, unmodifiedText: key, windowsVirtualKeyCode: key.charCodeAt(0) });
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key, windowsVirtualKeyCode: key.charCodeAt(0) });
          }
        },
      },
      {
        name: 'the decimal keypad\'s "," (Android: an unidentified key, then its text) types "."',
        typed: '1.5',
        type: async (page, cdp) => {
          for (const key of ['1', ',', '5']) {
            await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Unidentified', windowsVirtualKeyCode: 229 });
            await cdp.send('Input.insertText', { text: key });
            await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', key: 'Unidentified', windowsVirtualKeyCode: 229 });
          }
        },
      },
      {
        name: 'a pasted "1,5" keeps its comma, and fails as on the desktop',
        typed: '1,5',
        type: (page, cdp) => cdp.send('Input.insertText', { text: '1,5' }),
      },
      {
        name: 'a hardware keyboard\'s comma keeps its comma, and fails as on the desktop',
        typed: '1,5',
        type: async (page) => {
          await page.keyboard.type('1');
          await page.keyboard.press('Comma');
          await page.keyboard.type('5');
        },
      },
    ]) {
      it(`in a comma region (de-DE): ${row.name}`, async () => {
        await onFreshPage(screen, { locale: 'de-DE' }, async (page) => {
          assert.equal(await page.evaluate(() => (1.5).toLocaleString()), '1,5', 'a comma region');
          assert.equal(await page.$eval('#txtPrice', (e) => e.inputMode), 'decimal', 'the decimal keypad');
          await tapAndType(page, 'txtAmount', '2');
          await tapAndType(page, 'txtPrice', '');
          const cdp = await page.createCDPSession();
          await row.type(page, cdp);
          assert.equal(await value(page, 'txtPrice'), row.typed);
          const dialog = await tapCalculate(page);
          if (row.typed === '1.5') {
            assert.equal(dialog, null);
            assert.equal(await value(page, 'txtInvestment'), '$3');
          } else {
            assert.deepEqual(dialog, { body: failureBody(row.typed), buttons: ['OK', 'Cancel'] });
            await tapButton(page, 'OK');
          }
        });
      });
    }

    it('on the home screen: an opaque 180 x 180 apple-touch-icon of the icon\'s art, the app\'s name, its colour in the status bar, the page under the notch', async () => {
      await onFreshPage(screen, {}, async (page) => {
        const head = await page.evaluate(() => {
          const meta = (name) => document.querySelector(`meta[name="${name}"]`)?.content ?? null;
          return {
            viewport: meta('viewport'), title: meta('apple-mobile-web-app-title'), capable: meta('apple-mobile-web-app-capable'),
            statusBar: meta('apple-mobile-web-app-status-bar-style'), theme: meta('theme-color'),
            icon: document.querySelector('link[rel="apple-touch-icon"]')?.href ?? null,
            manifest: document.querySelector('link[rel="manifest"]')?.href ?? null,
          };
      });
      assert.equal(head.viewport, 'width=device-width, initial-scale=1, viewport-fit=cover');
      assert.equal(head.title, layout.title);
      assert.equal(head.capable, 'yes');
      assert.equal(head.statusBar, 'default', 'dark text on the window\'s light colour');
      assert.equal(head.theme, layout.color);
      const manifest = await page.evaluate((url) => fetch(url).then((r) => r.json()), head.manifest);
      assert.deepEqual([manifest.name, manifest.short_name, manifest.display, manifest.theme_color], [layout.title, layout.title, 'standalone', layout.color]);
      const icon = await page.evaluate(async (url) => {
        const image = new Image();
        image.src = url;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        const { data } = g.getImageData(0, 0, canvas.width, canvas.height);
        let clear = 0;
        const colours = new Set();
        for (let i = 0; i < data.length; i += 4) {
          if (data[i + 3] !== 255) clear++;
          colours.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        }
        const corner = [data[0], data[1], data[2]];
        return { width: canvas.width, height: canvas.height, clear, colours: colours.size, corner };
      }, head.icon);
      assert.deepEqual([icon.width, icon.height], [180, 180]);
      assert.equal(icon.clear, 0, 'pixels not fully opaque');
      assert.ok(icon.colours >= 6, `the icon's art (${icon.colours} colours), not a plain square`);
      assert.deepEqual(icon.corner, [0x2f, 0x5d, 0x50], 'the corners in the art\'s own background');
      });
    });

    it('the same window as the desktop\'s: every control by its name and role, and the same Tab order', async () => {
      const tree = async (page) => {
        const cdp = await page.createCDPSession();
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        return nodes.filter((n) => !n.ignored && n.name?.value && n.role?.value !== 'InlineTextBox').map((n) => `${n.role?.value}: ${n.name.value}`).sort();
      };
      const order = async (page, tap) => {
        await page.evaluate(() => scrollTo(0, 0));
        if (tap) await page.tap('#txtAmount');
        else await page.click('#txtAmount');
        const seen = [];
        for (let i = 0; i < TAB_ORDER.length; i++) {
          seen.push(await page.evaluate(() => document.activeElement.id));
          await page.keyboard.press('Tab');
        }
        seen.push(await page.evaluate(() => document.activeElement.id));
        return seen;
      };
      const phone = await fresh(browser, screen);
      const desk = await fresh(browser, { viewport: { width: 800, height: 700 }, userAgent: await browser.userAgent() });
      try {
        assert.equal(await desk.page.evaluate(() => matchMedia('(pointer: coarse)').matches), false, 'the desktop has a fine pointer');
        assert.deepEqual(await tree(phone.page), await tree(desk.page));
        assert.deepEqual(await order(phone.page, true), [...TAB_ORDER, TAB_ORDER[0]]);
        assert.deepEqual(await order(desk.page, false), [...TAB_ORDER, TAB_ORDER[0]]);
      } finally {
        await phone.context.close();
        await desk.context.close();
      }
    });
  });
});
