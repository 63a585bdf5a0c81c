// The two pages the benchmarks compare, served as a static host serves
// them (nginx, gzip), each under a sub-path of an origin of its own:
// Lotsplit at /lotsplit/, the floor page (web/bench/floor/) at /floor/.
// Two origins, not one, because each page is measured as a first or a
// returning visit of its own: clearing one origin's data for a cold load
// must not clear the other's.
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { startNginx } from '../../tests/support/nginx.js';
import { siteDir } from '../../tests/support/process.js';

export const floorDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', 'floor');

// Resolves to { lotsplit, floor, stop() }: each page's URL, and the stop of both.
export async function startHosts() {
  const lotsplit = await startNginx({ locations: [{ path: '/lotsplit/', dir: siteDir() }] });
  const floor = await startNginx({ locations: [{ path: '/floor/', dir: floorDir }] }).catch(
    async (e) => {
      await lotsplit.stop();
      throw e;
    },
  );
  return {
    lotsplit: lotsplit.url('/lotsplit/'),
    floor: floor.url('/floor/'),
    stop: () => Promise.all([lotsplit.stop(), floor.stop()]),
  };
}
