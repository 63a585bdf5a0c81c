// A small WebDriver (classic, W3C) client over HTTP: just the commands the
// browser tests use, for chromedriver and WebKitWebDriver alike.
import { spawn } from 'node:child_process';
import { freePort, waitFor } from './process.js';

export class WebDriverError extends Error {}

export class WebDriverSession {
  constructor(base, id) {
    this.base = base;
    this.id = id;
  }

  async command(method, path, body) {
    const url = `${this.base}/session/${this.id}${path}`;
    return request(method, url, body);
  }

  navigate(url) { return this.command('POST', '/url', { url }); }
  refresh() { return this.command('POST', '/refresh', {}); }

  // Runs a function's source in the page with the given arguments.
  execute(fn, args = []) {
    return this.command('POST', '/execute/sync', { script: `return (${fn}).apply(null, arguments);`, args });
  }

  // Runs an async function in the page; its result is awaited.
  executeAsync(fn, args = []) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve((${fn}).apply(null, Array.prototype.slice.call(arguments, 0, -1)))
        .then(v => done({ ok: v }), e => done({ error: String(e && e.stack || e) }));`;
    return this.command('POST', '/execute/async', { script, args }).then((r) => {
      if (r && r.error) throw new WebDriverError(r.error);
      return r && r.ok;
    });
  }

  // Key actions: each entry { key, modifiers: [key values] }; keys are
  // WebDriver's key code points (\uE004 Tab, \uE006 Return, \uE007 the
  // keypad's Enter, ...).
  async keys(strokes) {
    const actions = [];
    for (const { key, modifiers = [] } of strokes) {
      for (const m of modifiers) actions.push({ type: 'keyDown', value: m });
      actions.push({ type: 'keyDown', value: key }, { type: 'keyUp', value: key });
      for (const m of [...modifiers].reverse()) actions.push({ type: 'keyUp', value: m });
    }
    await this.command('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.command('DELETE', '/actions');
  }

  setWindowRect(width, height) { return this.command('POST', '/window/rect', { width, height }); }

  async screenshot() { return Buffer.from(await this.command('GET', '/screenshot'), 'base64'); }

  delete() { return this.command('DELETE', ''); }
}

async function request(method, url, body) {
  const res = await fetch(url, {
    method,
    headers: body === undefined ? {} : { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
    signal: AbortSignal.timeout(60_000),
  });
  const text = await res.text();
  const json = text ? JSON.parse(text) : {};
  if (!res.ok || (json.value && json.value.error)) {
    const v = json.value || {};
    throw new WebDriverError(`${method} ${url}: ${v.error || res.status}: ${v.message || text}`);
  }
  return json.value;
}

// Starts a driver program on a free port and opens one session on it; the
// driver is stopped with the session.
export async function startDriver(program, args, capabilities) {
  const port = await freePort();
  const child = spawn(program, [`--port=${port}`, ...args], { stdio: ['ignore', 'ignore', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (d) => { stderr = (stderr + d).slice(-4000); });
  const base = `http://127.0.0.1:${port}`;
  try {
    await waitFor(async () => {
      if (child.exitCode !== null) throw new Error(`${program} exited: ${stderr}`);
      try { return (await request('GET', `${base}/status`)) !== undefined; } catch { return false; }
    }, 20_000, `${program} to listen`);
    const created = await request('POST', `${base}/session`, { capabilities: { alwaysMatch: capabilities } });
    const session = new WebDriverSession(base, created.sessionId);
    session.capabilities = created.capabilities;
    session.stop = async () => {
      try { await session.delete(); } catch { /* the browser may be gone already */ }
      child.kill('SIGTERM');
    };
    return session;
  } catch (e) {
    child.kill('SIGKILL');
    throw e;
  }
}
