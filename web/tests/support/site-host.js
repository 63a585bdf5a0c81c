// The built site as it is published: served by a real static host (nginx,
// with gzip) under a sub-path, beside a small neighbour app that has its
// own worker and cache on the same origin.
import path from 'node:path';
import { startNginx } from './nginx.js';
import { siteDir, webDir } from './process.js';

export const SITE_PATH = '/lotsplit/';
export const NEIGHBOUR_PATH = '/neighbour/';
export const NEIGHBOUR_DIR = path.join(webDir, 'tests', 'neighbour');
export const NEIGHBOUR_CACHE = 'neighbour-notes-v1';
// Where a host may serve the build's modules (web/site-build/) as they are.
export const BUILD_PATH = '/site-build/';

// The host; more locations may be given (another copy, a broken host).
// Resolves to { host, url (the site's), stop() }.
export async function startSiteHost(more = [], { site = siteDir() } = {}) {
  const host = await startNginx({
    locations: [
      { path: SITE_PATH, dir: site },
      { path: NEIGHBOUR_PATH, dir: NEIGHBOUR_DIR },
      ...more,
    ],
  });
  return { host, url: host.url(SITE_PATH), stop: () => host.stop() };
}
