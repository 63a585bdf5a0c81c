// Size benchmark: every file a first visit fetches (the page's own loads
// and what its service worker precaches), each compressed with gzip -9 and
// brotli, against the 64 kB budget for the whole visit.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { startChromium } from '../tests/lib/engines.js';
import { open } from '../tests/lib/page.js';
import { siteDir, startServer, waitFor } from '../tests/lib/process.js';

const BUDGET = 64 * 1024;

const site = siteDir();
const server = await startServer(site);
const b = await startChromium();
let urls;
try {
  await open(b, server.url);
  await b.run(() => navigator.serviceWorker.ready);
  await waitFor(() => b.run(async () => (await caches.keys()).length > 0), 10_000, 'the precache');
  urls = await b.run(async () => {
    const seen = new Set([location.href]);
    for (const e of performance.getEntriesByType('resource')) seen.add(e.name);
    const reg = await navigator.serviceWorker.getRegistration();
    if (reg && reg.active) seen.add(reg.active.scriptURL);
    for (const name of await caches.keys()) {
      for (const req of await (await caches.open(name)).keys()) seen.add(req.url);
    }
    return [...seen];
  });
} finally {
  await b.stop();
  await server.stop();
}

const files = new Map();
for (const u of urls) {
  const url = new URL(u);
  if (url.origin !== new URL(server.url).origin) continue;
  let name = decodeURIComponent(url.pathname).replace(/^\//, '');
  if (name === '' || name.endsWith('/')) name += 'index.html';
  files.set(name, readFileSync(path.join(site, name)));
}

const rows = [...files].map(([name, bytes]) => ({
  name,
  raw: bytes.length,
  gzip: gzipSync(bytes, { level: 9 }).length,
  brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
})).sort((x, y) => y.gzip - x.gzip);
const total = rows.reduce((t, r) => ({ raw: t.raw + r.raw, gzip: t.gzip + r.gzip, brotli: t.brotli + r.brotli }), { raw: 0, gzip: 0, brotli: 0 });
const pad = (s, n) => String(s).padStart(n);
console.log(`size: the files of a first visit (${site})`);
console.log(`${'file'.padEnd(28)}${pad('bytes', 10)}${pad('gzip -9', 10)}${pad('brotli', 10)}`);
for (const r of rows) console.log(`${r.name.padEnd(28)}${pad(r.raw, 10)}${pad(r.gzip, 10)}${pad(r.brotli, 10)}`);
console.log(`${'total'.padEnd(28)}${pad(total.raw, 10)}${pad(total.gzip, 10)}${pad(total.brotli, 10)}`);
console.log(`budget ${BUDGET} bytes (64 kB): gzip ${(100 * total.gzip / BUDGET).toFixed(1)} %, brotli ${(100 * total.brotli / BUDGET).toFixed(1)} %`
  + `${total.gzip > BUDGET ? ' (gzip OVER the budget)' : ''}`);
