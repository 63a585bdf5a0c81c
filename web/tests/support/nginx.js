// A real static host for the tests and benchmarks: Debian's nginx
// (nginx-light) run as the test's own child, from a config of its own in a
// scratch folder, serving several folders at several paths of one origin
// with gzip, as a host serving several apps does.
//
//   const host = await startNginx({ port, locations: [
//     { path: '/lotsplit/', dir },                                  // location /lotsplit/ { alias dir/; }
//     { path: '/octet/', dir, wasmType: 'application/octet-stream' }, // .wasm sent with that type
//     { path: '/nowasm/', dir, missing: ['main.js'] },              // those files answer 404
//     { path: '/slow/', dir, limitRate: '4k' },                     // responses trickle
//     { path: '/x/', dir, headers: { 'Cache-Control': 'no-cache' } }, // extra response headers
//     { path: '/held/', dir, wasmFrom: 'http://127.0.0.1:PORT' },   // .wasm answered by that server
//   ] });
//   host.origin, host.port, host.url('/lotsplit/'), await host.stop()
//
// Links are followed at every request (a test may repoint one between two
// builds); no listing; every other path, the root included, answers 404.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { freePort, waitFor } from './process.js';

export const NGINX = process.env.LOTSPLIT_NGINX || '/usr/sbin/nginx';

// What a host compresses (text/html always is).
const GZIP_TYPES = [
  'text/css',
  'application/javascript',
  'text/javascript',
  'application/wasm',
  'application/manifest+json',
  'application/json',
  'image/svg+xml',
];

// A path or value written into the config as one quoted string; nginx
// would read variables, quotes or braces in it as syntax.
function quoted(text, what) {
  if (typeof text !== 'string' || text === '' || /["\\$;{}\n\r]/.test(text)) {
    throw new Error(`startNginx: unusable ${what}: ${JSON.stringify(text)}`);
  }
  return `"${text}"`;
}

function locationBlock(loc) {
  if (!/^\/(?:[^/]+\/)*$/.test(loc.path || ''))
    throw new Error(`startNginx: a location's path starts and ends with /: ${loc.path}`);
  const dir = path.resolve(loc.dir);
  const lines = [`location ${quoted(loc.path, 'path')} {`, `  alias ${quoted(`${dir}/`, 'dir')};`];
  if (loc.limitRate) lines.push(`  limit_rate ${quoted(String(loc.limitRate), 'limitRate')};`);
  for (const [name, value] of Object.entries(loc.headers || {})) {
    lines.push(
      `  add_header ${quoted(name, 'header')} ${quoted(String(value), 'header value')} always;`,
    );
  }
  if (loc.wasmType) {
    // Inherits the alias, the rate and the headers of its location.
    lines.push(
      '  location ~ \\.wasm$ {',
      '    types { }',
      `    default_type ${quoted(loc.wasmType, 'wasmType')};`,
      '  }',
    );
  }
  if (loc.wasmFrom) {
    // A server of the test's own, asked with the whole path (a test that
    // holds the module's response until it says so).
    if (!/^http:\/\/127\.0\.0\.1:\d+$/.test(loc.wasmFrom))
      throw new Error(`startNginx: wasmFrom is http://127.0.0.1:PORT: ${loc.wasmFrom}`);
    lines.push('  location ~ \\.wasm$ {', `    proxy_pass ${loc.wasmFrom};`, '  }');
  }
  lines.push('}');
  // Without its slash, the path is sent on to the folder, as hosts do.
  if (loc.path !== '/')
    lines.push(
      `location = ${quoted(loc.path.slice(0, -1), 'path')} { return 301 ${quoted(loc.path, 'path')}; }`,
    );
  for (const name of loc.missing || []) {
    lines.push(
      `location = ${quoted(loc.path + name.replace(/^\//, ''), 'missing file')} { return 404; }`,
    );
  }
  return lines.join('\n');
}

function config(scratch, port, locations) {
  const own = (name) => quoted(path.join(scratch, name), 'scratch path');
  // As root, the workers run as root too, so they read whatever the test
  // can (a folder of mkdtemp is 0700); otherwise nginx ignores `user`.
  const user = process.getuid && process.getuid() === 0 ? 'user root root;\n' : '';
  return `${user}daemon off;
worker_processes 1;
pid ${own('nginx.pid')};
error_log ${own('error.log')} warn;
events { worker_connections 256; }
http {
  include /etc/nginx/mime.types;
  types { application/manifest+json webmanifest; }
  default_type application/octet-stream;
  charset utf-8;
  access_log off;
  client_body_temp_path ${own('client_body')};
  proxy_temp_path ${own('proxy')};
  fastcgi_temp_path ${own('fastcgi')};
  uwsgi_temp_path ${own('uwsgi')};
  scgi_temp_path ${own('scgi')};
  sendfile on;
  absolute_redirect off;
  server_tokens off;
  gzip on;
  gzip_comp_level 6;
  gzip_min_length 64;
  gzip_vary on;
  gzip_types ${GZIP_TYPES.join(' ')};
  server {
    listen 127.0.0.1:${port};
    autoindex off;
    location / { return 404; }
${locations.map(locationBlock).join('\n').replace(/^/gm, '    ')}
  }
}
`;
}

// The processes whose parent is pid (Linux's /proc).
function childrenOf(pid) {
  const found = [];
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      // pid (comm) state ppid ...: comm may hold spaces, so read past its ")".
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      if (Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === pid)
        found.push(Number(name));
    } catch {
      /* gone */
    }
  }
  return found;
}

// Whether something accepts connections on the port.
function listening(port) {
  return new Promise((resolve) => {
    const s = connect({ host: '127.0.0.1', port });
    s.once('connect', () => {
      s.destroy();
      resolve(true);
    });
    s.once('error', () => resolve(false));
  });
}

async function startOnce(port, locations) {
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'lotsplit-nginx-'));
  const conf = path.join(scratch, 'nginx.conf');
  const errorLog = path.join(scratch, 'error.log');
  const pidFile = path.join(scratch, 'nginx.pid');
  try {
    writeFileSync(conf, config(scratch, port, locations));
  } catch (e) {
    rmSync(scratch, { recursive: true, force: true });
    throw e;
  }
  // In the test's own process group, so that whoever ends the test ends it;
  // -e: the log of its start, before the config's error_log applies.
  const child = spawn(NGINX, ['-p', `${scratch}/`, '-e', errorLog, '-c', conf], {
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let stderr = '';
  child.stderr.on('data', (d) => {
    stderr = (stderr + d).slice(-4000);
  });
  let exited = false;
  const exit = new Promise((resolve) =>
    child.once('exit', () => {
      exited = true;
      resolve();
    }),
  );
  child.once('error', (e) => {
    stderr += String(e);
  });
  const log = () => {
    try {
      return readFileSync(errorLog, 'utf8').slice(-4000);
    } catch {
      return '';
    }
  };
  // Should the test end without stopping it: nginx then ends its workers
  // itself (they would outlive a SIGKILL of the master).
  const onExit = () => {
    child.kill('SIGTERM');
    rmSync(scratch, { recursive: true, force: true });
  };
  process.once('exit', onExit);

  const end = async () => {
    process.removeListener('exit', onExit);
    if (!exited) {
      child.kill('SIGTERM'); // fast shutdown: the master ends its workers, then itself
      const kill = setTimeout(() => {
        // Its workers first: they would outlive the master, holding the port.
        for (const pid of childrenOf(child.pid))
          try {
            process.kill(pid, 'SIGKILL');
          } catch {
            /* gone */
          }
        child.kill('SIGKILL');
      }, 5000);
      await exit;
      clearTimeout(kill);
    }
    rmSync(scratch, { recursive: true, force: true });
  };
  const stop = async () => {
    await end();
    await waitFor(async () => !(await listening(port)), 5000, `port ${port} to close`);
  };

  // nginx writes its pid once it holds its port (a busy port it retries
  // for a while, then exits), so the port is not someone else's.
  const started = () => {
    try {
      return Number(readFileSync(pidFile, 'utf8')) === child.pid;
    } catch {
      return false;
    }
  };
  try {
    await waitFor(
      async () => {
        if (exited)
          throw new Error(
            `nginx exited (${child.exitCode ?? child.signalCode}): ${stderr}${log()}`,
          );
        return started() && listening(port);
      },
      10_000,
      `nginx to listen on 127.0.0.1:${port}`,
    );
  } catch (e) {
    await end();
    throw e;
  }
  const origin = `http://127.0.0.1:${port}`;
  return { origin, port, url: (p = '/') => origin + p, stop };
}

export async function startNginx({ port, locations = [] } = {}) {
  if (port) return startOnce(port, locations);
  // A free port can be taken by someone else before nginx binds it.
  for (let attempt = 1; ; attempt++) {
    try {
      return await startOnce(await freePort(), locations);
    } catch (e) {
      if (attempt >= 3 || !/Address already in use/.test(e.message)) throw e;
    }
  }
}
