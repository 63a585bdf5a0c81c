// The host's answer to a request for the core, held until the test lets it
// go, as a request that reaches a host late (a slow link, a busy edge of a
// content network) meets whatever the host has by then: the file is read
// from the folder when the answer goes, so a folder replaced in the
// meantime gives the new build's files. The host (nginx.js, a
// location's wasmFrom) passes the core's requests on to it.
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import path from 'node:path';

// Resolves to { url, names (the files asked for, in order), release(),
// stop() }.
export async function startHeldCore(dir) {
  let release;
  const released = new Promise((resolve) => {
    release = resolve;
  });
  const names = [];
  const server = createServer(async (request, response) => {
    const name = path.posix.basename(new URL(request.url, 'http://host').pathname);
    names.push(name);
    await released;
    try {
      const body = await readFile(path.join(dir, name));
      response.writeHead(200, {
        'Content-Type': 'application/wasm',
        'Content-Length': body.length,
      });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}`,
    names,
    release,
    stop: () =>
      new Promise((resolve) => {
        release();
        server.closeAllConnections();
        server.close(resolve);
      }),
  };
}
