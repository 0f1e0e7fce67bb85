// The server scripts/play --web starts: each file in the best precompressed form the browser accepts,
// said so in Content-Encoding, with cache lifetimes and ETags, and nothing outside the build's folder.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { spawnServer } = require('./support.js');

let server, port, root;
test.before(async () => {
  // A small build of its own: a pack with both compressed forms, a page with gzip only, an icon.
  root = fs.mkdtempSync(path.join(os.tmpdir(), 'wavelorn-serve-'));
  const pack = Buffer.from('the pack '.repeat(200));
  fs.writeFileSync(path.join(root, 'wavelorn.data'), pack);
  fs.writeFileSync(path.join(root, 'wavelorn.data.br'), zlib.brotliCompressSync(pack));
  fs.writeFileSync(path.join(root, 'wavelorn.data.gz'), zlib.gzipSync(pack));
  fs.writeFileSync(path.join(root, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(root, 'index.html.gz'), zlib.gzipSync('<!doctype html>'));
  fs.writeFileSync(path.join(root, 'icon.png'), 'png');
  fs.writeFileSync(path.join(path.dirname(root), 'wavelorn-secret.txt'), 'outside');
  ({ child: server, port } = await spawnServer(root));
});
test.after(() => {
  if (server) server.kill();
  fs.rmSync(root, { recursive: true, force: true });
  fs.rmSync(path.join(path.dirname(root), 'wavelorn-secret.txt'), { force: true });
});

function get(file, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get({ host: '127.0.0.1', port, path: file, headers }, res => {
      const parts = [];
      res.on('data', d => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

test('each file goes in the best form the browser accepts, and decodes to the file itself', async () => {
  const pack = fs.readFileSync(path.join(root, 'wavelorn.data'));
  const cases = [
    ['/wavelorn.data', 'gzip, deflate, br', 'br'],
    ['/wavelorn.data', 'gzip', 'gzip'],
    ['/wavelorn.data', 'br;q=0, gzip', 'gzip'],
    ['/wavelorn.data', '', undefined],
    ['/wavelorn.data?trace=1', 'br', 'br'],
  ];
  for (const [file, accept, coding] of cases) {
    const r = await get(file, { 'Accept-Encoding': accept });
    assert.strictEqual(r.status, 200, file);
    assert.strictEqual(r.headers['content-encoding'], coding, `${file} for "${accept}"`);
    assert.strictEqual(r.headers.vary, 'Accept-Encoding');
    const body = coding === 'br' ? zlib.brotliDecompressSync(r.body) : coding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
    assert.ok(body.equals(pack), `${file} for "${accept}" is the pack`);
  }
  // The folder's own address is the page; it has no brotli form, so gzip goes.
  const page = await get('/', { 'Accept-Encoding': 'br, gzip' });
  assert.strictEqual(page.headers['content-encoding'], 'gzip');
  assert.strictEqual(page.headers['content-type'], 'text/html; charset=utf-8');
  assert.strictEqual(String(zlib.gunzipSync(page.body)), '<!doctype html>');
});

test('the game is asked about on every visit, the icons are kept a day, and a kept file costs no body', async () => {
  const pack = await get('/wavelorn.data', { 'Accept-Encoding': 'br' });
  assert.strictEqual(pack.headers['cache-control'], 'no-cache');
  assert.strictEqual((await get('/icon.png')).headers['cache-control'], 'max-age=86400');
  const again = await get('/wavelorn.data', { 'Accept-Encoding': 'br', 'If-None-Match': pack.headers.etag });
  assert.strictEqual(again.status, 304);
  assert.strictEqual(again.body.length, 0);
  // Another form of the file is another file to the cache.
  const gzip = await get('/wavelorn.data', { 'Accept-Encoding': 'gzip', 'If-None-Match': pack.headers.etag });
  assert.strictEqual(gzip.status, 200);
});

test('nothing outside the build, and no such file, is served', async () => {
  for (const file of ['/../wavelorn-secret.txt', '/%2e%2e/wavelorn-secret.txt', '/nothing.js']) {
    assert.strictEqual((await get(file)).status, 404, file);
  }
});
