// Renders the window at build time from the layout document (JSON on
// standard input): its markup, built by window-markup.js under jsdom, as
// the window stands before any command, and its stylesheet and the media
// query of its finger layout from window-css.js. Writes them to standard
// output as JSON ({ markup, css, media }). make-site puts the markup and
// the stylesheet into index.html, so that the window comes with the page's
// first bytes; the page's script then takes it over where it stands
// (web/site/window.js, takeOverWindow) rather than building it again.
//   node web/site-build/render-window.js < layout.json
import { readFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';

if (process.argv.length > 2) {
  process.stderr.write('usage: render-window.js < layout.json\n');
  process.exit(2);
}
const layout = JSON.parse(readFileSync(0, 'utf8'));
// window-markup.js builds through the global document, as a page does.
globalThis.document = new JSDOM('<!doctype html>').window.document;
const { buildWindow } = await import('./window-markup.js');
const { touchMedia, windowCss } = await import('./window-css.js');
process.stdout.write(
  JSON.stringify({
    markup: buildWindow(layout)
      .map((node) => node.outerHTML)
      .join(''),
    css: windowCss(layout),
    media: touchMedia(layout),
  }),
);
