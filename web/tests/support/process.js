// What the tests and benchmarks share about the programs they start: free
// ports, waiting with a deadline, the project's folders and the built site.
import { readdirSync } from 'node:fs';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';
import path from 'node:path';

export const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');
export const rootDir = path.resolve(webDir, '..');

export function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.unref();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls until check() gives a truthy value, which it returns; fails with
// what it waited for after the deadline.
export async function waitFor(check, ms, what) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    try {
      const v = await check();
      if (v) return v;
    } catch (e) {
      last = e;
      if (e && /exited/.test(e.message)) throw e;
    }
    if (Date.now() > end)
      throw new Error(
        `timed out after ${ms} ms waiting for ${what}${last ? `: ${last.message}` : ''}`,
      );
    await sleep(50);
  }
}

// The built site folder: LOTSPLIT_SITE or build-wasm/site.
export function siteDir() {
  return path.resolve(process.env.LOTSPLIT_SITE || path.join(rootDir, 'build-wasm', 'site'));
}

// The file name of a built site's core, its one .wasm file (named by the
// build after its contents).
export function coreName(site = siteDir()) {
  const found = readdirSync(site).filter((name) => name.endsWith('.wasm'));
  if (found.length !== 1)
    throw new Error(`${site}: not one core but ${found.join(', ') || 'none'}`);
  return found[0];
}
