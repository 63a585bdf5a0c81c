// A second build of the site, made the way the build makes it
// (web/tools/make-site): from the module's second build, whose minified
// export names differ from the first's as they do between two releases
// (the build's target lotsplit_module_second), with a mark added to the
// page's styles. Either build's script given the other's core would call
// the wrong functions.
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { documentsCommand } from '../../lib/documents.js';
import { rootDir, webDir } from '../../lib/process.js';

export const SECOND_BUILD_MARK = '/* the second build */';

// Resolves to the new site folder, in a scratch folder of its own.
export function makeSecondBuild(site) {
  const build = path.dirname(site);
  execFileSync('cmake', ['--build', build, '--target', 'lotsplit_module_second'], { stdio: ['ignore', 'ignore', 'inherit'] });
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-second-build-'));
  const sources = path.join(scratch, 'sources');
  const out = path.join(scratch, 'site');
  cpSync(path.join(webDir, 'site'), sources, { recursive: true });
  appendFileSync(path.join(sources, 'styles.css'), `\n${SECOND_BUILD_MARK}\n`);
  // prettier-ignore
  execFileSync('python3', [
    path.join(webDir, 'tools', 'make-site'),
    '--sources', sources,
    '--module', path.join(build, 'web', 'second', 'lotsplit.js'),
    '--icon', path.join(rootDir, 'resources', 'icons', 'lotsplit.svg'),
    '--out', out,
    '--', ...documentsCommand(site),
  ], { stdio: ['ignore', 'ignore', 'inherit'] });
  return { site: out, scratch };
}
