// A second build of the site that differs from the first in one file: the
// site made again the way the build makes it (web/tools/make-site), from
// the first build's module, with a mark added to the page's styles.
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { documentsCommand } from '../../lib/documents.js';
import { rootDir, webDir } from '../../lib/process.js';

export const SECOND_BUILD_MARK = '/* the second build */';

// Resolves to the new site folder, in a scratch folder of its own.
export function makeSecondBuild(site) {
  const build = path.join(path.dirname(site), 'web');
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-second-build-'));
  const sources = path.join(scratch, 'sources');
  const out = path.join(scratch, 'site');
  cpSync(path.join(webDir, 'site'), sources, { recursive: true });
  appendFileSync(path.join(sources, 'styles.css'), `\n${SECOND_BUILD_MARK}\n`);
  execFileSync('python3', [
    path.join(webDir, 'tools', 'make-site'),
    '--sources', sources,
    '--module', path.join(build, 'lotsplit.js'),
    '--icon', path.join(rootDir, 'resources', 'icons', 'lotsplit.svg'),
    '--out', out,
    '--', ...documentsCommand(site),
  ], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { site: out, scratch };
}
