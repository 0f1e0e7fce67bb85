// What the browser tests share: a static server for build/web, the page's own server, Debian's chromium through
// puppeteer-core, and a player that touches the page as a child would and reads the game's trace.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');
const { spawn } = require('child_process');
const puppeteer = require('puppeteer-core');

const kTypes = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json'
};

// A plain static server on 127.0.0.1, as any host of the page would be: no special headers.
function serve(root, port = 0) {
  return new Promise((resolve, reject) => {
    const server = http.createServer((req, res) => {
      let file = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      if (file.endsWith('/')) file += 'index.html';
      file = path.join(root, path.normalize(file));
      if (!file.startsWith(root)) { res.writeHead(403); res.end(); return; }
      fs.readFile(file, (err, data) => {
        if (err) { res.writeHead(404); res.end(); return; }
        res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream' });
        res.end(data);
      });
    });
    server.on('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

// The server scripts/play --web starts (scripts/web-serve), or with plain Python's own static one, on
// a free port of 127.0.0.1: the child process and its port.
async function spawnServer(root, plain = false) {
  const args = plain ? ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', root]
                     : ['-u', path.join(__dirname, '../../scripts/web-serve'), '--port', '0', '--root', root];
  const child = spawn('python3', args, { stdio: ['ignore', 'pipe', 'inherit'] });
  const port = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', d => {
      text += d;
      const m = /(?:port |127\.0\.0\.1:)(\d+)/.exec(text);
      if (m) resolve(Number(m[1]));
    });
    child.on('exit', code => reject(new Error('the server ended: ' + code)));
  });
  return { child, port };
}

function close(server) {
  return new Promise(resolve => { server.closeAllConnections(); server.close(() => resolve()); });
}

// Always Debian's browser; nothing is downloaded. WebGL runs on SwiftShader in headless mode.
function launch(options = {}) {
  return puppeteer.launch({
    ...options,
    executablePath: process.env.WAVELORN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--mute-audio',
           '--autoplay-policy=user-gesture-required'],
  });
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

// A phone on its side: 800 x 480 CSS pixels at density 2, touch.
const kPhone = { width: 800, height: 480, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

class Player {
  constructor(page) {
    this.page = page;
    this.errors = [];
    page.on('pageerror', e => this.errors.push('page error: ' + e.message));
    page.on('console', m => { if (m.type() === 'error') this.errors.push('console: ' + m.text()); });
  }
  trace() { return this.page.evaluate(() => window.wavelornTrace || []); }
  async scenes() { return (await this.trace()).filter(l => l.ev === 'scene').map(l => l.name); }
  async latest() { const s = await this.scenes(); return s[s.length - 1]; }
  nodes() { return this.page.evaluate(() => window.wavelornNodes()); }
  // The page's size in CSS pixels now (a turned device's too, which the emulation's viewport forgets).
  size() { return this.page.evaluate(() => ({ width: innerWidth, height: innerHeight })); }
  async node(pred) { return (await this.nodes()).find(pred); }
  // Waits until the latest screen is `name`, then for its half-second fade, as a child would.
  async reaches(name, seconds = 10) {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if ((await this.latest()) === name) { await sleep(700); return true; }
      await sleep(50);
    }
    return false;
  }
  // Trace lines of `ev` after the `from`th line that match.
  async linesSince(from, pred) { return (await this.trace()).slice(from).filter(pred); }
  async count() { return (await this.trace()).length; }
  async tap(x, y) { await this.page.touchscreen.tap(x, y); await sleep(300); }
  async hold(x, y, ms) {
    await this.page.touchscreen.touchStart(x, y);
    await sleep(ms);
    await this.page.touchscreen.touchEnd();
    await sleep(300);
  }
  // A finger pressed, moved in steps (one per frame or so) and lifted.
  async drag(x0, y0, x1, y1, steps = 12) {
    const t = this.page.touchscreen;
    await t.touchStart(x0, y0);
    await sleep(50);
    for (let i = 1; i <= steps; ++i) {
      await t.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
      await sleep(20);
    }
    await sleep(50);
    await t.touchEnd();
    await sleep(250);
  }
  async back() { await this.page.keyboard.press('Escape'); await sleep(300); }
}

// The strip's card `index` (tag 100 + index), moved to the middle by dragging the strip, then tapped.
async function chooseCard(p, index) {
  let card = await p.node(n => n.tag === 100 + index && n.parent === 11);
  if (!card) throw new Error('card ' + index + ' is not on the strip');
  const { width, height } = await p.size();
  for (let tries = 0; tries < 4 && Math.abs(card.x - width / 2) > width / 8; ++tries) {
    const shift = Math.max(-width / 2, Math.min(width / 2, width / 2 - card.x));
    await p.drag(width / 2, height / 2, width / 2 + shift, height / 2);
    await sleep(900);  // the strip settles on a card
    card = await p.node(n => n.tag === 100 + index && n.parent === 11);
  }
  await p.tap(card.x, card.y);
}

module.exports = { serve, spawnServer, close, launch, sleep, kPhone, Player, chooseCard };
