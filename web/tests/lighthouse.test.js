// Lighthouse's accessibility and best-practices audits of the page, run on
// Debian's Chromium: both must score 100; a lower score names the audits
// that failed.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { lighthouse } from './support/lighthouse.js';
import { startSiteHost } from './support/site-host.js';

describe('lighthouse (chromium)', { timeout: 300_000 }, () => {
  let server;
  let report;
  before(
    async () => {
      server = await startSiteHost();
      ({ report } = await lighthouse(server.url, {
        categories: ['accessibility', 'best-practices'],
      }));
    },
    { timeout: 240_000 },
  );
  after(async () => {
    if (server) await server.stop();
  });

  for (const category of ['accessibility', 'best-practices']) {
    it(`${category} scores 100`, () => {
      const c = report.categories[category];
      const failing = c.auditRefs
        .map((r) => report.audits[r.id])
        .filter(
          (a) =>
            a.score !== null &&
            a.score < 1 &&
            a.scoreDisplayMode !== 'informative' &&
            a.scoreDisplayMode !== 'notApplicable',
        )
        .map(
          (a) =>
            `${a.id} (${a.score}): ${a.title}${a.details && a.details.items ? ` ${JSON.stringify(a.details.items).slice(0, 400)}` : ''}`,
        );
      console.log(`lighthouse ${category}: ${Math.round(c.score * 100)}`);
      assert.equal(
        c.score,
        1,
        `${category} scores ${c.score}; failing audits:\n${failing.join('\n')}`,
      );
    });
  }
});
