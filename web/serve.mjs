// Serves the built web game (build/web/site) on this machine, gzipped, as a
// static web host would: node web/serve.mjs [SITE] [PORT]. Port 0 takes any free one.
// Prints the address once it listens.
import { createServer } from 'node:http';
import { readFileSync, statSync } from 'node:fs';
import { extname, join, normalize, resolve } from 'node:path';
import { gzipSync } from 'node:zlib';

const site = resolve(process.argv[2] ?? 'build/web/site');
const port = Number(process.argv[3] ?? 8080);
const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.png': 'image/png', '.svg': 'image/svg+xml',
};
const zipped = new Map();  // path -> {tag, plain, gzip}, made once per version of a file

function load(path) {
  const info = statSync(path);
  if (!info.isFile()) return null;
  const tag = `"${info.size.toString(16)}-${info.mtimeMs.toString(16)}"`;
  let entry = zipped.get(path);
  if (!entry || entry.tag !== tag) {
    const plain = readFileSync(path);
    entry = { tag, plain, gzip: gzipSync(plain, { level: 9 }) };
    zipped.set(path, entry);
  }
  return entry;
}

createServer((request, response) => {
  const url = new URL(request.url, 'http://localhost');
  const relative = normalize(decodeURIComponent(url.pathname)).replace(/^(\.\.[/\\])+/, '');
  let path = join(site, relative.endsWith('/') ? relative + 'index.html' : relative);
  let entry = null;
  try {
    if (path.startsWith(site)) entry = load(path);
  } catch { /* no such file */ }
  if (!entry || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(entry ? 405 : 404, { 'Content-Type': 'text/plain' }).end(entry ? 'GET only\n' : 'not found\n');
    return;
  }
  // Always asked again, answered "unchanged" while it is: the service worker keeps the offline copy.
  const headers = { 'Content-Type': types[extname(path)] ?? 'application/octet-stream', 'Cache-Control': 'no-cache',
                    ETag: entry.tag, Vary: 'Accept-Encoding' };
  if (request.headers['if-none-match'] === entry.tag) {
    response.writeHead(304, headers).end();
    return;
  }
  const gzip = /\bgzip\b/.test(request.headers['accept-encoding'] ?? '');
  const body = gzip ? entry.gzip : entry.plain;
  if (gzip) headers['Content-Encoding'] = 'gzip';
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
}).listen(port, '127.0.0.1', function () {
  console.log(`TapKitchen is served at http://127.0.0.1:${this.address().port}/ (Ctrl-C stops it)`);
});
