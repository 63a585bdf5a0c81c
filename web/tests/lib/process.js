// Programs the tests start and stop: free ports, waiting with a deadline,
// and the project's static server, whose first line of output is its URL.
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { fileURLToPath } from 'node:url';
import path from 'node:path';
import readline from 'node:readline';

export const webDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const rootDir = path.resolve(webDir, '..');

export function freePort() {
  return new Promise((resolve, reject) => {
    const s = createServer();
    s.unref();
    s.on('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

export const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Polls until check() gives a truthy value, which it returns; fails with
// what it waited for after the deadline.
export async function waitFor(check, ms, what) {
  const end = Date.now() + ms;
  let last;
  for (;;) {
    try {
      const v = await check();
      if (v) return v;
    } catch (e) {
      last = e;
      if (e && /exited/.test(e.message)) throw e;
    }
    if (Date.now() > end) throw new Error(`timed out after ${ms} ms waiting for ${what}${last ? `: ${last.message}` : ''}`);
    await sleep(50);
  }
}

// The server command: LOTSPLIT_SERVE (a program taking the folder) or the
// project's web/tools/serve.
export function serveCommand() {
  return process.env.LOTSPLIT_SERVE || path.join(webDir, 'tools', 'serve');
}

// Starts the static server on a folder; resolves to { url, stop() } once it
// has printed its URL.
export function startServer(folder) {
  // In the test's own process group, so that whoever ends the test ends it.
  const child = spawn(serveCommand(), [folder], { stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
  const stop = () => new Promise((resolve) => {
    if (child.exitCode !== null || child.signalCode !== null) return resolve();
    child.once('exit', () => resolve());
    child.kill('SIGTERM');
    setTimeout(() => child.kill('SIGKILL'), 3000).unref();
  });
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => { stop(); reject(new Error(`server printed no URL: ${stderr}`)); }, 60_000);
    child.on('exit', (code) => { clearTimeout(timer); reject(new Error(`server exited (${code}): ${stderr}`)); });
    const lines = readline.createInterface({ input: child.stdout });
    lines.once('line', (line) => {
      clearTimeout(timer);
      const url = line.trim();
      if (!/^http:\/\/127\.0\.0\.1:\d+\/$/.test(url)) {
        stop();
        reject(new Error(`server's first line is not its URL: ${JSON.stringify(line)}`));
        return;
      }
      child.stdout.resume();
      resolve({ url, stop });
    });
  });
}

// The built site folder: LOTSPLIT_SITE or build-wasm/site.
export function siteDir() {
  return path.resolve(process.env.LOTSPLIT_SITE || path.join(rootDir, 'build-wasm', 'site'));
}
