// Renders the window at build time from the layout document (JSON on
// standard input), by the page's own modules in the sources folder given:
// the window built by window.js under jsdom, as it stands before any
// command, and the window's stylesheet and the media query of its finger
// layout from window-css.js. Writes them to standard output as JSON
// ({ markup, css, media }). make-site puts the markup and the stylesheet
// into index.html, so that the window comes with the page's first bytes;
// the page's script then takes it over where it stands (takeOverWindow)
// rather than building it again.
//   node web/build/render-window.js SOURCES_DIR < layout.json
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { JSDOM } from 'jsdom';

const [sources] = process.argv.slice(2);
if (!sources) {
  process.stderr.write('usage: render-window.js SOURCES_DIR < layout.json\n');
  process.exit(2);
}
const module = (name) => import(pathToFileURL(path.resolve(sources, name)).href);
const layout = JSON.parse(readFileSync(0, 'utf8'));
// window.js builds through the global document, as in the page.
globalThis.document = new JSDOM('<!doctype html>').window.document;
const { buildWindow } = await module('window.js');
const { touchMedia, windowCss } = await module('window-css.js');
process.stdout.write(JSON.stringify({
  markup: buildWindow(layout).nodes.map((node) => node.outerHTML).join(''),
  css: windowCss(layout),
  media: touchMedia(layout),
}));
