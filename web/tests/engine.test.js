// Runs the list of cases in one engine, named by LOTSPLIT_ENGINE (chromium,
// webkit or firefox), against the site as a static host serves it.
import { after, before, describe, it } from 'node:test';
import { mkdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { cases } from './cases.js';
import { sequenceCases } from './sequences.js';
import { contrastCases } from './contrast.js';
import { CAN, engines } from '../lib/engines.js';
import { layoutDocument } from '../lib/documents.js';
import { coreName, siteDir, webDir } from '../lib/process.js';
import { SOURCES_PATH, startSiteHost } from './lib/site-host.js';

const engine = process.env.LOTSPLIT_ENGINE || 'chromium';
const ctx = {
  site: siteDir(),
  // One folder a user: another user's run (root's, say) may have made the
  // shared one, which this user cannot write to.
  screenshots: process.env.LOTSPLIT_SCREENSHOTS
    || path.join(os.tmpdir(), `lotsplit-web-screenshots-${os.userInfo().username}`),
  // A host of its own, for a case that stops it or serves the site otherwise.
  startHost: startSiteHost,
};
mkdirSync(ctx.screenshots, { recursive: true });

describe(engine, { timeout: 600_000 }, () => {
  let b;
  let server;
  before(async () => {
    // Beside the site: the site again from a host that sends .wasm with
    // another type, from one that lost the module, from one that lost the
    // script, and from a slow one; and the page's sources, whose window.js
    // the markup is checked against.
    server = await ctx.startHost([
      { path: '/octet/', dir: ctx.site, wasmType: 'application/octet-stream' },
      { path: '/nowasm/', dir: ctx.site, missing: [coreName(ctx.site)] },
      { path: '/noscript/', dir: ctx.site, missing: ['main.js'] },
      { path: '/slow/', dir: ctx.site, limitRate: '4k' },
      { path: SOURCES_PATH, dir: path.join(webDir, 'site') },
    ]);
    ctx.url = server.url;
    ctx.host = server.host;
    b = await engines[engine]();
    await b.resize(800, 700);
    await b.goto(ctx.url);
    ctx.layout = layoutDocument(ctx.site);
  }, { timeout: 120_000 });
  after(async () => {
    if (b) await b.stop();
    if (server) await server.stop();
  });
  for (const c of [...cases(ctx), ...sequenceCases(engine), ...contrastCases()]) {
    // A case that needs what this engine's driver cannot do is skipped,
    // with the reason.
    const skip = c.needs && !CAN[engine].includes(c.needs) ? `${engine}'s driver: no ${c.needs}` : false;
    it(c.name, { timeout: c.timeout ?? 60_000, skip }, () => c.run(b, ctx));
  }
});
