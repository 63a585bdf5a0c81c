// Size benchmark: every file a first visit fetches (the page's own loads
// and what its service worker precaches), each as the static host sends it
// (nginx, gzip where the type is compressed) and, for the record,
// compressed with gzip -9 and brotli, against the 64 kB budget for the
// whole visit.
import { readFileSync } from 'node:fs';
import { get } from 'node:http';
import path from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';
import { startChromium } from '../tests/support/engines.js';
import { open } from '../tests/support/page.js';
import { siteDir, waitFor } from '../tests/support/process.js';
import { startHosts } from './support/hosts.js';

const BUDGET = 64 * 1024;

// The bytes of a response's body as sent to a browser that takes gzip.
function served(url) {
  return new Promise((resolve, reject) => {
    get(url, { headers: { 'Accept-Encoding': 'gzip' } }, (res) => {
      let n = 0;
      res.on('data', (c) => {
        n += c.length;
      });
      res.on('end', () =>
        res.statusCode === 200 ? resolve(n) : reject(new Error(`${url}: ${res.statusCode}`)),
      );
    }).on('error', reject);
  });
}

const site = siteDir();
const hosts = await startHosts();
const page = new URL(hosts.lotsplit);
const files = new Map();
try {
  const b = await startChromium();
  let urls;
  try {
    await open(b, page.href);
    await b.run(() => navigator.serviceWorker.ready);
    await waitFor(
      () => b.run(async () => (await caches.keys()).length > 0),
      10_000,
      'the precache',
    );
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
  }
  for (const u of urls) {
    const url = new URL(u);
    url.search = '';
    if (url.origin !== page.origin || !url.pathname.startsWith(page.pathname)) continue;
    let name = decodeURIComponent(url.pathname.slice(page.pathname.length));
    if (name === '' || name.endsWith('/')) name += 'index.html';
    if (!files.has(name))
      files.set(name, {
        bytes: readFileSync(path.join(site, name)),
        served: await served(url.href),
      });
  }
} finally {
  await hosts.stop();
}

const rows = [...files]
  .map(([name, { bytes, served: sent }]) => ({
    name,
    raw: bytes.length,
    served: sent,
    gzip: gzipSync(bytes, { level: 9 }).length,
    brotli: brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length,
  }))
  .sort((x, y) => y.gzip - x.gzip);
const total = rows.reduce(
  (t, r) => ({
    raw: t.raw + r.raw,
    served: t.served + r.served,
    gzip: t.gzip + r.gzip,
    brotli: t.brotli + r.brotli,
  }),
  { raw: 0, served: 0, gzip: 0, brotli: 0 },
);
const pad = (s, n) => String(s).padStart(n);
console.log(`size: the files of a first visit (${site})`);
console.log(
  `${'file'.padEnd(28)}${pad('bytes', 10)}${pad('served', 10)}${pad('gzip -9', 10)}${pad('brotli', 10)}`,
);
for (const r of rows)
  console.log(
    `${r.name.padEnd(28)}${pad(r.raw, 10)}${pad(r.served, 10)}${pad(r.gzip, 10)}${pad(r.brotli, 10)}`,
  );
console.log(
  `${'total'.padEnd(28)}${pad(total.raw, 10)}${pad(total.served, 10)}${pad(total.gzip, 10)}${pad(total.brotli, 10)}`,
);
const share = (n) => `${((100 * n) / BUDGET).toFixed(1)} %`;
console.log(
  `budget ${BUDGET} bytes (64 kB): served (nginx gzip) ${share(total.served)}, gzip -9 ${share(total.gzip)}, brotli ${share(total.brotli)}` +
    `${total.served > BUDGET ? ' (served OVER the budget)' : ''}`,
);
