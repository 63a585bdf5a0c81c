// The core's documents as the build makes them, from the build's own
// program (web/site-build/layout_document.cpp, for node): the layout document
// that the page's script holds, and a press's document from the starting
// values, for what the tests expect and the benchmarks write; and from the
// native build, sequences of a user's commands with what the page must
// show after each. The page itself offers no door to its core.
import { execFileSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { rootDir, siteDir } from './process.js';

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

// The native build (LOTSPLIT_NATIVE_BUILD or build/), on the x87 unit.
export function nativeBuildDir() {
  return path.resolve(process.env.LOTSPLIT_NATIVE_BUILD || path.join(rootDir, 'build'));
}

// A seeded sequence of `length` commands from the starting window, each
// with the steps a user takes and what the page shows after it
// (web/tests/differential/command_sequence.cpp says the form).
export function commandSequence(seed, length, build = nativeBuildDir()) {
  const program = path.join(build, 'web', 'tests', 'differential', 'command_sequence');
  if (!existsSync(program)) {
    throw new Error(
      `no ${program} (the native build makes it: cmake --build ${build} --target command_sequence)`,
    );
  }
  return JSON.parse(execFileSync(program, [String(seed), String(length)], { encoding: 'utf8' }));
}
