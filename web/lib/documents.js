// The core's documents as the build makes them, from the build's own
// program (web/tools/layout_document.cpp, for node): the layout document
// that the page's script holds, and a press's document from the starting
// values, for what the tests expect and the benchmarks write. The page
// itself offers no door to its core.
import { execFileSync } from 'node:child_process';
import path from 'node:path';
import { siteDir } from './process.js';

// The program, beside the site the build made.
export function documentsProgram(site = siteDir()) {
  return path.join(path.dirname(site), 'web', 'web_layout_document.js');
}

// The command that prints them, as the build runs it.
export function documentsCommand(site = siteDir()) {
  return [process.execPath, '--no-experimental-fetch', documentsProgram(site)];
}

function documentOf(site, args) {
  const [program, ...options] = documentsCommand(site);
  return JSON.parse(execFileSync(program, [...options, ...args], { encoding: 'utf8' }));
}

export function layoutDocument(site = siteDir()) {
  return documentOf(site, []);
}

// unit: the number a radio button carries in the layout document.
export function pressDocument(unit, amount, price, site = siteDir()) {
  return documentOf(site, ['press', String(unit), amount, price]);
}
