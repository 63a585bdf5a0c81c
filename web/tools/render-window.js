// Renders the window's markup at build time: the layout document (JSON on
// standard input) built into the window by the page's own code
// (site/window.js) under jsdom, as it stands before any command, written to
// standard output. make-site puts it into index.html, so that the window
// comes with the page's first bytes; the page's script then takes it over
// where it stands (takeOverWindow) rather than building it again.
import { readFileSync } from 'node:fs';
import { JSDOM } from 'jsdom';
import { buildWindow } from '../site/window.js';

const layout = JSON.parse(readFileSync(0, 'utf8'));
// window.js builds through the global document, as in the page.
globalThis.document = new JSDOM('<!doctype html>').window.document;
process.stdout.write(buildWindow(layout).nodes.map((node) => node.outerHTML).join(''));
