#!/usr/bin/env node
// Serves one folder of static files on 127.0.0.1, at the port given or a
// free one, and prints its URL as the first line of output. Only files
// inside the folder are served (no listing, no way out by "..", no links
// out of it), with the MIME types the site needs, the text types and the
// module gzipped when the request accepts it, as a host sends them. Ends on
// SIGINT or SIGTERM, with exit status 0. An ES module by its name, as
// every script below web/ is one (web/package.json says "type": "module").
//   web/tools/serve.mjs SITE_DIR [PORT]
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import zlib from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};
const COMPRESSED = new Set([
  '.html',
  '.js',
  '.mjs',
  '.css',
  '.json',
  '.webmanifest',
  '.wasm',
  '.svg',
  '.txt',
]);

// Whether an Accept-Encoding header allows gzip: named with a q above 0, or
// "*" with one and gzip not refused by name.
function acceptsGzip(header) {
  const q = {};
  for (const part of String(header || '').split(',')) {
    const [name, ...params] = part.trim().toLowerCase().split(';');
    const qp = params.map((p) => p.trim()).find((p) => p.startsWith('q='));
    if (name) q[name] = qp ? Number(qp.slice(2)) || 0 : 1;
  }
  return 'gzip' in q ? q.gzip > 0 : (q['*'] ?? 0) > 0;
}

// The entity tags an If-None-Match names (weak or strong, "*" as itself).
const tagsOf = (header) =>
  String(header || '')
    .split(',')
    .map((t) => t.trim().replace(/^W\//, ''))
    .filter(Boolean);

const [folder, portText] = process.argv.slice(2);
if (!folder) {
  process.stderr.write('usage: serve.mjs SITE_DIR [PORT]\n');
  process.exit(2);
}
const root = fs.realpathSync(folder);

// The file a request names, or null when it names none inside the folder.
function fileOf(url) {
  let pathname;
  try {
    pathname = decodeURIComponent(new URL(url, 'http://localhost').pathname);
  } catch {
    return null;
  }
  if (pathname.includes('\0')) return null;
  if (pathname.endsWith('/')) pathname += 'index.html';
  const wanted = path.resolve(root, `.${pathname}`);
  let real;
  try {
    real = fs.realpathSync(wanted);
  } catch {
    return null;
  }
  if (real !== root && !real.startsWith(root + path.sep)) return null;
  return fs.statSync(real).isFile() ? real : null;
}

const server = http.createServer((request, response) => {
  const send = (status, text) => {
    response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' });
    response.end(request.method === 'HEAD' ? undefined : text);
  };
  if (request.method !== 'GET' && request.method !== 'HEAD')
    return send(405, 'Method not allowed\n');
  const file = fileOf(request.url);
  if (!file) return send(404, 'Not found\n');
  const stat = fs.statSync(file);
  const ext = path.extname(file).toLowerCase();
  const gzip = COMPRESSED.has(ext) && acceptsGzip(request.headers['accept-encoding']);
  // Every use asks again; an unchanged file is answered with 304. The
  // gzipped body is another entity, so it has a tag of its own.
  const tag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${gzip ? '-gz' : ''}"`;
  const headers = {
    'Content-Type': TYPES[ext] ?? 'application/octet-stream',
    'Cache-Control': 'no-cache',
    ETag: tag,
    'X-Content-Type-Options': 'nosniff',
  };
  if (COMPRESSED.has(ext)) headers.Vary = 'Accept-Encoding';
  const wanted = tagsOf(request.headers['if-none-match']);
  if (wanted.includes(tag) || wanted.includes('*')) {
    response.writeHead(304, headers);
    return response.end();
  }
  if (!gzip) {
    response.writeHead(200, { ...headers, 'Content-Length': stat.size });
    if (request.method === 'HEAD') return response.end();
    return fs.createReadStream(file).pipe(response);
  }
  // The site's files are small: compressed whole, so the length is known.
  fs.readFile(file, (readError, bytes) => {
    if (readError) return send(404, 'Not found\n');
    zlib.gzip(bytes, { level: 6 }, (zipError, body) => {
      if (zipError) return send(500, 'Server error\n');
      response.writeHead(200, {
        ...headers,
        'Content-Encoding': 'gzip',
        'Content-Length': body.length,
      });
      response.end(request.method === 'HEAD' ? undefined : body);
    });
  });
});

server.listen(portText ? Number(portText) : 0, '127.0.0.1', () => {
  process.stdout.write(`http://127.0.0.1:${server.address().port}/\n`);
});

const stop = () => {
  server.close(() => process.exit(0));
  server.closeAllConnections();
};
process.on('SIGINT', stop);
process.on('SIGTERM', stop);
