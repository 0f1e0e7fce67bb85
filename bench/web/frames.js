// The browser build's figures, in Debian's headless chromium on a phone-sized page (800 x 480 at
// density 2, touch). First a first visit over a phone's line (9 Mbit/s, 60 ms, emulated by the
// browser) in a new private window, served by scripts/web-serve as scripts/play --web serves it: the
// bytes received by the time the main menu shows and once the offline copy is kept, the moments the
// splash and the main menu show, and the splash's worst gap between frames after its first half
// second. WAVELORN_WEB_BEFORE=DIR runs the same first visit of an older build too, in turns with this
// one (served as that build was: by scripts/web-serve when it carries its files' compressed forms,
// else by Python's plain server), so a busy machine weighs on both alike.
// Then, per screen, the median and worst frame over five seconds, both as the page sees
// them (the time between animation frames) and as the game's own work (input, step and drawing);
// the time from navigation to the main menu's first trace line; the download, compressed as a server would send it; and
// the WebAssembly heap's peak. Read by a person; nothing here fails.
//   scripts/web-bench
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const support = require(path.join(__dirname, '../../tests/web/support.js'));
const { serve, spawnServer, close, launch, sleep, kPhone, Player, chooseCard } = support;
const net = require('net');

const root = path.resolve(process.env.WAVELORN_WEB || path.join(__dirname, '../../build/web'));
const kSeconds = 5;
// WAVELORN_BENCH_DENSITY=1 runs the same page at one device pixel per CSS pixel, which shows how much
// of a frame is the browser filling pixels.
const kPage = { ...kPhone, deviceScaleFactor: Number(process.env.WAVELORN_BENCH_DENSITY || kPhone.deviceScaleFactor) };

// Samples every animation frame for `seconds`: the gap since the last one and the game's work.
async function sample(page, seconds) {
  return page.evaluate(seconds => new Promise(resolve => {
    const gaps = [], work = [];
    let last = null;
    const end = performance.now() + seconds * 1000;
    function tick(now) {
      if (last !== null) {
        gaps.push(now - last);
        work.push(Module._wavelornFrameMillis());
      }
      last = now;
      if (now < end) requestAnimationFrame(tick); else resolve({ gaps, work });
    }
    requestAnimationFrame(tick);
  }), seconds);
}

// The phone's line: 9 Mbit/s down, 60 ms each way's wait (DevTools' figures: bytes per second, ms).
const kLine = { offline: false, latency: 60, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 };
const kRounds = Number(process.env.WAVELORN_BENCH_ROUNDS || 2);

// A server for `root` behind a proxy that counts every byte it sends to the browser, headers included:
// the page's requests and the service worker's alike. plain: Python's own static server.
async function countedServer(root, plain) {
  const { child, port } = await spawnServer(root, plain);
  const counter = { bytes: 0 };
  const proxy = net.createServer(client => {
    const upstream = net.connect(port, '127.0.0.1');
    client.pipe(upstream);
    upstream.on('data', d => { counter.bytes += d.length; });
    upstream.pipe(client);
    const end = () => { client.destroy(); upstream.destroy(); };
    client.on('error', end);
    upstream.on('error', end);
  });
  await new Promise(resolve => proxy.listen(0, '127.0.0.1', resolve));
  return {
    base: `http://127.0.0.1:${proxy.address().port}/`, counter,
    close: () => { proxy.close(); child.kill(); }
  };
}

// The moment each screen's first trace line arrives, on the page's clock (0 is the navigation): read
// afterwards, so sampling the frames meanwhile does not hold the figure back.
async function watchScenes(page) {
  await page.evaluateOnNewDocument(() => {
    window.wavelornSceneTimes = {};
    let trace;
    Object.defineProperty(window, 'wavelornTrace', {
      configurable: true,
      get: () => trace,
      set: lines => {
        trace = lines;
        const push = lines.push.bind(lines);
        lines.push = (...added) => {
          for (const l of added)
            if (l.ev === 'scene' && !(l.name in wavelornSceneTimes)) wavelornSceneTimes[l.name] = performance.now();
          return push(...added);
        };
      }
    });
  });
}

// A first visit in a new private window over the phone's line.
async function firstVisit(browser, root, plain) {
  const server = await countedServer(root, plain);
  const context = await browser.createBrowserContext();
  // The service worker fetches for the page once it has taken it over: its requests go over the same
  // line. The page waits for the worker to take it over before it asks for the large files, by which
  // time the worker's line is in place.
  context.on('targetcreated', target => {
    if (target.type() !== 'service_worker') return;
    target.createCDPSession().then(async devtools => {
      await devtools.send('Network.enable');
      await devtools.send('Network.emulateNetworkConditions', kLine);
    }).catch(() => {});
  });
  try {
    const page = await context.newPage();
    await page.setViewport(kPage);
    await watchScenes(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', kLine);
    await page.evaluateOnNewDocument(() => {
      window.wavelornFrames = [];
      const tick = now => { wavelornFrames.push(now); requestAnimationFrame(tick); };
      requestAnimationFrame(tick);
    });
    const p = new Player(page);
    const started = Date.now();
    await page.goto(server.base + '?trace=1&seed=3', { waitUntil: 'domcontentloaded' });
    while ((await p.latest()) !== 'MainMenuScene' && Date.now() - started < 90000) await sleep(20);
    const atMenu = server.counter.bytes;
    const t = await page.evaluate(() => ({ times: window.wavelornSceneTimes, frames: window.wavelornFrames }));
    const splashAt = t.times.SplashScreen, menuAt = t.times.MainMenuScene;
    let gap = 0;
    for (let i = 1; i < t.frames.length; ++i) {
      if (t.frames[i - 1] >= splashAt + 500 && t.frames[i] <= menuAt) gap = Math.max(gap, t.frames[i] - t.frames[i - 1]);
    }
    // The offline copy: once the service worker has kept every file.
    const kept = await Promise.race([
      page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        for (let i = 0; i < 600; ++i) {
          const names = await caches.keys();
          if (names.some(n => n.startsWith('wavelorn-'))) {
            const reg = await navigator.serviceWorker.getRegistration();
            if (reg && reg.active && reg.active.state === 'activated') return true;
          }
          await new Promise(r => setTimeout(r, 100));
        }
        return false;
      }), sleep(90000).then(() => false)]);
    await sleep(500);
    return { splash: splashAt / 1000, menu: menuAt / 1000, gap, atMenu, total: server.counter.bytes, kept,
             errors: p.errors };
  } finally {
    await context.close();
    server.close();
  }
}

const median = a => { const s = [...a].sort((x, y) => x - y); return s.length ? s[Math.floor(s.length / 2)] : NaN; };
const worst = a => Math.max(...a);
const ms = v => v.toFixed(1).padStart(6);

(async () => {
  const server = await serve(root);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const browser = await launch();
  try {
    // WAVELORN_BENCH_SCREENS=0: the first visit alone.
    if (process.env.WAVELORN_BENCH_SCREENS !== '0') await screens(browser, base);
    await firstVisits();
  } finally {
    await browser.close();
    await close(server);
  }
})().catch(e => { console.error(e); process.exit(1); });

// The first visits of this build and of WAVELORN_WEB_BEFORE, in turns, in a browser of their own.
async function firstVisits() {
  const builds = [['this build', root, false]];
  if (process.env.WAVELORN_WEB_BEFORE) {
    const before = path.resolve(process.env.WAVELORN_WEB_BEFORE);
    builds.unshift(['before', before, !fs.existsSync(path.join(before, 'wavelorn.wasm.br'))]);
  }
  const visits = [];
  const visitor = await launch();
  try {
    for (let round = 0; round < kRounds; ++round) {
      for (const [name, dir, plain] of builds) visits.push({ name, ...(await firstVisit(visitor, dir, plain)) });
    }
  } finally {
    await visitor.close();
  }
  const mb = b => (b / 1e6).toFixed(2).padStart(6);
  console.log('first visit, 9 Mbit/s 60 ms line, new private window:');
  console.log('build          MB by menu  MB in all  splash s  menu s  splash worst gap ms  offline copy');
  for (const v of visits) {
    console.log(`${v.name.padEnd(14)} ${mb(v.atMenu)}      ${mb(v.total)}    ${v.splash.toFixed(2).padStart(6)}  ${v.menu.toFixed(2).padStart(6)}` +
                `  ${v.gap.toFixed(1).padStart(8)}             ${v.kept ? 'kept' : 'NOT kept'}`);
    if (v.errors.length) console.log('  page errors: ' + v.errors.join('; '));
  }

}

// Each screen's frames, the way to the main menu, the download and the heap.
async function screens(browser, base) {
  const rows = [];
  {  // one page, every screen in turn
    const page = await browser.newPage();
    await page.setViewport(kPage);
    // No offline copy: every run downloads like a first visit.
    await page.setBypassServiceWorker(true);
    await watchScenes(page);
    const p = new Player(page);
    const measure = async (screen, during) => {
      const run = sample(page, kSeconds);
      if (during) await during();
      const { gaps, work } = await run;
      rows.push({ screen, frames: gaps.length, median: median(gaps), worst: worst(gaps),
                  workMedian: median(work), workWorst: worst(work) });
    };

    const started = Date.now();
    await page.goto(base + '?trace=1&seed=3&set=curr_game_select:0');
    // The splash, loading the pack's pictures and sheets a slice per frame.
    await measure('SplashScreen');
    while ((await p.latest()) !== 'MainMenuScene' && Date.now() - started < 30000) await sleep(10);
    const toMenu = await page.evaluate(() => (window.wavelornSceneTimes.MainMenuScene ?? NaN) / 1000);
    // A canvas of other than the page's size times its density fills other than the device's pixels.
    const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
    await sleep(700);
    await measure('MainMenuScene');

    const play = await p.node(n => n.name === 'play');
    await p.tap(play.x, play.y);
    await p.reaches('GameSelectScene');
    await measure('GameSelectScene', async () => {
      await p.drag(500, 240, 300, 240);
      await p.drag(300, 240, 500, 240);
    });
    await chooseCard(p, 0);
    await p.reaches('GamePlayScene');
    await measure('GamePlayScene', async () => {  // swimming about
      for (const [x, y] of [[720, 120], [100, 400], [700, 400]]) await p.hold(x, y, 1200);
    });
    await p.back();
    await p.reaches('GameSelectScene');
    await chooseCard(p, 2);
    await p.reaches('BubbleGameScene');
    await measure('BubbleGameScene', async () => {
      for (let i = 0; i < 8; ++i) {
        const item = (await p.nodes()).find(n => n.name === 'item' && n.y > 60 && n.y < 420);
        if (item) await p.tap(item.x, item.y); else await sleep(300);
      }
    });
    await p.back();
    await p.reaches('GameSelectScene');
    await chooseCard(p, 1);
    await p.reaches('PuzzleSelectScene');
    await measure('PuzzleSelectScene');
    await p.tap(400, 240);
    await p.reaches('PuzzleGameScene');
    await measure('PuzzleGameScene');
    await p.back();
    await p.reaches('PuzzleSelectScene');
    await p.back();
    await p.reaches('GameSelectScene');
    await chooseCard(p, 3);
    await p.reaches('Puzzle2SelectScene');
    await measure('Puzzle2SelectScene');
    await p.tap(400, 240);
    await p.reaches('Puzzle2GameScene');
    await measure('Puzzle2GameScene');
    const heap = await page.evaluate(() => Module._wavelornHeapBytes());

    let download = 0, unpacked = 0;
    // What this page fetches: the files of the offline copy, the tiles of its height in device pixels
    // (960: the full-resolution ones) and the puzzles'.
    for (const file of ['index.html', 'page.js', 'wavelorn.js', 'wavelorn.wasm', 'wavelorn.data',
                        'manifest.webmanifest', 'icon.png', 'icon_512.png', 'icon_maskable.png', 'sw.js',
                        'tiles-high.js', 'tiles-high.data', 'later.js', 'later.data']) {
      if (!fs.existsSync(path.join(root, file))) continue;
      const bytes = fs.readFileSync(path.join(root, file));
      unpacked += bytes.length;
      download += zlib.gzipSync(bytes, { level: 9 }).length;
    }
    const wasm = fs.readFileSync(path.join(root, 'wavelorn.wasm'));

    console.log(`screen               frames  median   worst   (game's work: median   worst), ms`);
    for (const r of rows) {
      console.log(`${r.screen.padEnd(20)} ${String(r.frames).padStart(6)} ${ms(r.median)}  ${ms(r.worst)}` +
                  `                  ${ms(r.workMedian)}  ${ms(r.workWorst)}`);
    }
    console.log(`canvas: ${canvas[0]} x ${canvas[1]} pixels for a page of ${kPage.width} x ${kPage.height} at density ${kPage.deviceScaleFactor}`);
    console.log(`navigation to the main menu: ${toMenu.toFixed(2)} s (3.5 s of it is the splash)`);
    console.log(`download: ${(download / 1e6).toFixed(2)} MB compressed (${(unpacked / 1e6).toFixed(2)} MB), ` +
                `WebAssembly ${(wasm.length / 1e6).toFixed(2)} MB (${(zlib.gzipSync(wasm, { level: 9 }).length / 1e6).toFixed(2)} MB compressed)`);
    console.log(`WebAssembly heap peak: ${(heap / 1048576).toFixed(0)} MB`);
    if (p.errors.length) console.log('page errors:\n  ' + p.errors.join('\n  '));
  }
}
