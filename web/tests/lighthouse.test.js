// Lighthouse's accessibility and best-practices audits of the page, run on
// Debian's Chromium: both must score 100; a lower score names the audits
// that failed.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import os from 'node:os';
import path from 'node:path';
import { startSiteHost } from './lib/site-host.js';

const require = createRequire(import.meta.url);
const cli = path.join(path.dirname(require.resolve('lighthouse/package.json')), 'cli', 'index.js');

function lighthouse(url, out, profile) {
  const flags = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) flags.push('--no-sandbox');
  const args = [cli, url, '--quiet', '--only-categories=accessibility,best-practices', '--output=json',
    `--output-path=${out}`, `--chrome-flags=${flags.join(' ')}`, '--max-wait-for-load=30000'];
  const env = { ...process.env, CHROME_PATH: process.env.CHROME_PATH || '/usr/bin/chromium' };
  return new Promise((resolve, reject) => {
    execFile(process.execPath, args, { env, timeout: 180_000 }, (err, stdout, stderr) => {
      if (err) reject(new Error(`lighthouse failed: ${err.message}\n${stderr}`));
      else resolve(JSON.parse(readFileSync(out, 'utf8')));
    });
  });
}

describe('lighthouse (chromium)', { timeout: 300_000 }, () => {
  let server;
  let report;
  let dir;
  before(async () => {
    server = await startSiteHost();
    dir = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-lighthouse-'));
    report = await lighthouse(server.url, path.join(dir, 'report.json'), path.join(dir, 'profile'));
  }, { timeout: 240_000 });
  after(async () => {
    if (server) await server.stop();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  for (const category of ['accessibility', 'best-practices']) {
    it(`${category} scores 100`, () => {
      const c = report.categories[category];
      const failing = c.auditRefs
        .map((r) => report.audits[r.id])
        .filter((a) => a.score !== null && a.score < 1 && a.scoreDisplayMode !== 'informative' && a.scoreDisplayMode !== 'notApplicable')
        .map((a) => `${a.id} (${a.score}): ${a.title}${a.details && a.details.items ? ` ${JSON.stringify(a.details.items).slice(0, 400)}` : ''}`);
      console.log(`lighthouse ${category}: ${Math.round(c.score * 100)}`);
      assert.equal(c.score, 1, `${category} scores ${c.score}; failing audits:\n${failing.join('\n')}`);
    });
  }
});
