// Two builds of the site on one host, the second taking the first's place
// as a new release does: the host serves a link that the test repoints
// (nginx.js follows links at every request).
import { mkdtempSync, renameSync, rmSync, symlinkSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { coreName } from './process.js';
import { makeSecondBuild } from './second-build.js';

// more(dir): further locations of the host, given the linked folder (may
// be async).
// Resolves to { served (as ctx.startHost gives it), dir (the linked
// folder), first and second ({ site, core: the core's file name }),
// replace() (the second build in the first's place), stop() }.
export async function startTwoBuilds(ctx, more = () => []) {
  const second = makeSecondBuild(ctx.site);
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-builds-'));
  const dir = path.join(scratch, 'site');
  symlinkSync(ctx.site, dir);
  const stopAll = () => {
    rmSync(scratch, { recursive: true, force: true });
    rmSync(second.scratch, { recursive: true, force: true });
  };
  let served;
  try {
    served = await ctx.startHost(await more(dir), { site: dir });
  } catch (e) {
    stopAll();
    throw e;
  }
  return {
    served,
    dir,
    first: { site: ctx.site, core: coreName(ctx.site) },
    second: { site: second.site, core: coreName(second.site) },
    // In one step, as a host's deploy switches: a request meets one build
    // or the other, never neither.
    replace() {
      const next = path.join(scratch, 'next');
      symlinkSync(second.site, next);
      renameSync(next, dir);
    },
    async stop() {
      try {
        await served.stop();
      } finally {
        stopAll();
      }
    },
  };
}
