// Prints, for each phone, the tablet and a phone on its side, what a finger
// meets on the page: the smallest target (the smaller side of the smallest
// box among the entries, the radio buttons with their captions, Clear,
// Calculate, File, About and the About box's OK), the entries' text as
// shown, the smallest other text, the share of the screen's height the
// window covers, and whether the page scrolls (down, sideways). The site
// is served by the suites' own nginx host, in Chromium's device emulation,
// and used by taps. Figures, no assertions.
//
//   node web/tests/phone-figures.js [SITE]   (default: LOTSPLIT_SITE or build-wasm/site)
import puppeteer from 'puppeteer-core';
import { siteDir } from './support/process.js';
import { startSiteHost } from './support/site-host.js';
import {
  FIGURE_SCREENS,
  WINDOW_TARGETS,
  boxesIn,
  dialogButtons,
  pageFigures,
} from './support/hand.js';

const site = process.argv[2] || siteDir();
const server = await startSiteHost([], { site });
const browser = await puppeteer.launch({
  executablePath: process.env.CHROME_PATH || '/usr/bin/chromium',
  headless: true,
  args: process.getuid && process.getuid() === 0 ? ['--no-sandbox'] : [],
});

const side = (b) => Math.min(b.width, b.height);
const rows = [];
try {
  for (const screen of FIGURE_SCREENS) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(screen);
    await page.goto(server.url);
    await page.waitForFunction(() => document.documentElement.dataset.lotsplit === 'ready');
    await page.evaluate(() => document.fonts.ready);
    const figures = await pageFigures(page);
    const sizes = Object.entries(await boxesIn(page, WINDOW_TARGETS)).map(([id, b]) => [
      id,
      side(b),
    ]);
    await page.tap('#mnuFile');
    await page.waitForSelector('#MenuItem1', { visible: true });
    sizes.push(['About', side((await boxesIn(page, ['MenuItem1'])).MenuItem1)]);
    await page.tap('#MenuItem1');
    await page.waitForSelector('dialog[open] button', { visible: true });
    for (const b of await dialogButtons(page)) sizes.push([`${b.name} (About box)`, side(b)]);
    await page.tap('dialog[open] button');
    const [smallestId, smallest] = sizes.reduce((a, b) => (b[1] < a[1] ? b : a));
    const entry = Math.min(...figures.texts.filter((t) => t.entry).map((t) => t.size));
    const other = Math.min(...figures.texts.filter((t) => !t.entry).map((t) => t.size));
    rows.push([
      screen.name,
      `${smallest.toFixed(1)} (${smallestId})`,
      entry.toFixed(1),
      other.toFixed(1),
      `${Math.round(figures.heightShare * 100)} %`,
      [figures.down && 'down', figures.sideways && 'sideways'].filter(Boolean).join(', ') || 'no',
    ]);
    await context.close();
  }
} finally {
  await browser.close();
  await server.stop();
}

const head = [
  'screen',
  'smallest target, CSS px',
  'entry text, px',
  'other text, px',
  'height used',
  'scrolls',
];
console.log(`site: ${site}`);
console.log(`| ${head.join(' | ')} |`);
console.log(`|${head.map(() => '---').join('|')}|`);
for (const row of rows) console.log(`| ${row.join(' | ')} |`);
