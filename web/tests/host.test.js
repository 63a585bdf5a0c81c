// The static host the browser tests and benchmarks stand on (support/nginx.js):
// each location sends what its options say, or a test of the page's fallback
// for a host that sends .wasm as application/octet-stream would pass without
// ever meeting such a host, and a benchmark would measure uncompressed
// bytes as a phone's.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { gunzipSync } from 'node:zlib';
import { startNginx } from './support/nginx.js';
import { coreName, siteDir, waitFor } from './support/process.js';
import { startHeldCore } from './support/held-core.js';

// One GET; the headers and the body as sent.
function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    request(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () =>
        resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }),
      );
    })
      .on('error', reject)
      .end();
  });
}

const GZIP = { 'Accept-Encoding': 'gzip' };
const CORE = coreName();
// path, request headers, then status, type and encoding expected.
const CASES = [
  ['/lotsplit/', GZIP, 200, 'text/html', 'gzip'],
  [`/lotsplit/${CORE}`, GZIP, 200, 'application/wasm', 'gzip'],
  [`/lotsplit/${CORE}`, {}, 200, 'application/wasm', undefined],
  ['/lotsplit/main.js', GZIP, 200, 'application/javascript', 'gzip'],
  ['/lotsplit/manifest.webmanifest', GZIP, 200, 'application/manifest+json', 'gzip'],
  ['/lotsplit/icon-192.png', GZIP, 200, 'image/png', undefined],
  [`/octet/${CORE}`, GZIP, 200, 'application/octet-stream', undefined],
  ['/octet/main.js', GZIP, 200, 'application/javascript', 'gzip'],
  [`/nowasm/${CORE}`, GZIP, 404],
  ['/nowasm/main.js', GZIP, 200, 'application/javascript', 'gzip'],
  ['/', GZIP, 404],
  ['/elsewhere/index.html', GZIP, 404],
];

describe('static host (nginx)', { timeout: 60_000 }, () => {
  const site = siteDir();
  const locations = [
    { path: '/lotsplit/', dir: site },
    { path: '/octet/', dir: site, wasmType: 'application/octet-stream' },
    { path: '/nowasm/', dir: site, missing: [CORE] },
  ];
  let host;
  before(async () => {
    host = await startNginx({ locations });
  });
  after(async () => {
    if (host) await host.stop();
  });

  for (const [where, headers, status, type, encoding] of CASES) {
    it(`${where} ${headers['Accept-Encoding'] || 'identity'}: ${status} ${type || ''} ${encoding || ''}`, async () => {
      const r = await get(host.url(where), headers);
      assert.equal(r.status, status);
      if (status !== 200) return;
      assert.equal(r.headers['content-type'].split(';')[0], type);
      assert.equal(r.headers['content-encoding'], encoding);
      const name = where.replace(/^\/[^/]+\//, '') || 'index.html';
      const body = encoding === 'gzip' ? gunzipSync(r.body) : r.body;
      assert.ok(
        body.equals(readFileSync(path.join(site, name))),
        `${where} is not ${name} of the site`,
      );
    });
  }

  it('stops, freeing its port, and starts again on the same origin', async () => {
    const { port, origin } = host;
    await host.stop();
    await assert.rejects(get(`${origin}/lotsplit/`), /ECONNREFUSED/);
    host = await startNginx({ port, locations });
    assert.equal(host.origin, origin);
    assert.equal((await get(host.url('/lotsplit/'))).status, 200);
  });
});

// A location whose .wasm requests go to a test's server (support/held-core.js):
// the answer waits for the test, and is the file as the folder holds it
// then.
describe('static host (nginx): the core held by the test', { timeout: 60_000 }, () => {
  let dir;
  let held;
  let host;
  before(async () => {
    dir = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-held-'));
    writeFileSync(path.join(dir, 'core.wasm'), 'the first build');
    writeFileSync(path.join(dir, 'main.js'), 'export {};\n');
    held = await startHeldCore(dir);
    host = await startNginx({ locations: [{ path: '/held/', dir, wasmFrom: held.url }] });
  });
  after(async () => {
    if (host) await host.stop();
    if (held) await held.stop();
    rmSync(dir, { recursive: true, force: true });
  });

  it('answers once released, with the file the folder holds by then; other files straight from the folder', async () => {
    let answered = false;
    const response = get(host.url('/held/core.wasm'), GZIP).finally(() => {
      answered = true;
    });
    await waitFor(() => held.names.length > 0, 10_000, "the request to reach the test's server");
    assert.deepEqual(held.names, ['core.wasm']);
    const script = await get(host.url('/held/main.js'));
    assert.equal(script.status, 200);
    assert.deepEqual(held.names, ['core.wasm'], "main.js went to the test's server");
    assert.equal(answered, false, 'answered before the release');
    writeFileSync(path.join(dir, 'core.wasm'), 'the second build');
    held.release();
    const r = await response;
    assert.equal(r.status, 200);
    assert.equal(r.headers['content-type'].split(';')[0], 'application/wasm');
    const body = r.headers['content-encoding'] === 'gzip' ? gunzipSync(r.body) : r.body;
    assert.equal(body.toString(), 'the second build');
    assert.equal((await get(host.url('/held/none.wasm'))).status, 404);
  });
});
