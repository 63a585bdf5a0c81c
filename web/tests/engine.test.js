// Runs every case of the page's behaviour in one engine, named by
// LOTSPLIT_ENGINE (chromium, webkit or firefox), against the site as a
// static host serves it. The cases (cases/, one file a feature) run the
// same in every engine: each gets a browser (support/engines.js) and the
// context of its run (the site's URL, the table of controls, a way to
// start a second host). Expected texts of presses, messages and dialogs
// come from support/worked-examples.js; places, sizes and starting texts
// from the core's table.
import { after, before, describe, it } from 'node:test';
import { mkdirSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import windowCases from './cases/window.js';
import pressCases from './cases/presses.js';
import failureCases from './cases/failures.js';
import clearCases from './cases/clear.js';
import keyCases from './cases/keys.js';
import aboutCases from './cases/about.js';
import lookCases from './cases/look.js';
import firstPaintCases from './cases/first-paint.js';
import loadingCases from './cases/loading.js';
import workerCases from './cases/offline-and-updates.js';
import { sequenceCases } from './sequences.js';
import { CAN, engines } from './support/engines.js';
import { layoutDocument } from './support/documents.js';
import { coreName, siteDir, webDir } from './support/process.js';
import { BUILD_PATH, startSiteHost } from './support/site-host.js';
import { contrastCases } from './cases/contrast.js';

const engine = process.env.LOTSPLIT_ENGINE || 'chromium';
// In this order: the worker's cases last, as they leave workers behind on
// hosts that are stopped.
const FEATURES = [
  windowCases,
  pressCases,
  failureCases,
  clearCases,
  keyCases,
  aboutCases,
  lookCases,
  firstPaintCases,
  loadingCases,
  workerCases,
];
const ctx = {
  site: siteDir(),
  // One folder a user: another user's run (root's, say) may have made the
  // shared one, which this user cannot write to.
  screenshots:
    process.env.LOTSPLIT_SCREENSHOTS ||
    path.join(os.tmpdir(), `lotsplit-web-screenshots-${os.userInfo().username}`),
  // A host of its own, for a case that stops it or serves the site otherwise.
  startHost: startSiteHost,
};
mkdirSync(ctx.screenshots, { recursive: true });

describe(engine, { timeout: 2_400_000 }, () => {
  let b;
  let server;
  before(
    async () => {
      // Beside the site: the site again from a host that sends .wasm with
      // another type, from one that lost the module, from one that lost the
      // script, and from a slow one; and the build's modules, whose
      // window-markup.js the markup is checked against.
      server = await ctx.startHost([
        { path: '/octet/', dir: ctx.site, wasmType: 'application/octet-stream' },
        { path: '/nowasm/', dir: ctx.site, missing: [coreName(ctx.site)] },
        { path: '/noscript/', dir: ctx.site, missing: ['main.js'] },
        { path: '/slow/', dir: ctx.site, limitRate: '4k' },
        { path: BUILD_PATH, dir: path.join(webDir, 'site-build') },
      ]);
      ctx.url = server.url;
      ctx.host = server.host;
      b = await engines[engine]();
      await b.resize(800, 700);
      await b.goto(ctx.url);
      ctx.layout = layoutDocument(ctx.site);
    },
    { timeout: 120_000 },
  );
  after(async () => {
    if (b) await b.stop();
    if (server) await server.stop();
  });
  const cases = [];
  const add = (name, run, opts = {}) => cases.push({ name, run, ...opts });
  for (const addCases of FEATURES) addCases(add, ctx);
  for (const c of [...cases, ...sequenceCases(engine), ...contrastCases()]) {
    // A case that needs what this engine's driver cannot do is skipped,
    // with the reason.
    const skip =
      c.needs && !CAN[engine].includes(c.needs) ? `${engine}'s driver: no ${c.needs}` : false;
    it(c.name, { timeout: c.timeout ?? 180_000, skip }, () => c.run(b, ctx));
  }
});
