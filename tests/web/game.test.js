// The browser build in Debian's chromium, played with real touch events on a phone-sized page: every
// screen, the back key and the browser's back, the store across a reload and when storage fails,
// offline play after the first visit, the turn-the-device picture upright, the language from the
// browser or the address, and no page error on the way. The game is read through window.wavelornTrace
// (trace=1) and window.wavelornNodes; screenshots go to WAVELORN_SHOTS.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { serve, close, launch, sleep, kPhone, Player, chooseCard } = require('./support.js');

const root = path.resolve(process.env.WAVELORN_WEB || path.join(__dirname, '../../build/web'));
const shots = path.resolve(process.env.WAVELORN_SHOTS || path.join(root, '../web-test'));
fs.mkdirSync(shots, { recursive: true });

let server, browser, base;
test.before(async () => {
  server = await serve(root);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server && server.listening) await close(server);
});

const sounds = (p, from, part) => p.linesSince(from, l => l.ev === 'sound' && l.path.includes(part));

// Every activity as a child plays it on the page's size, from the main menu and back all the way
// home: the parents' area past its gate, the chooser's strip under a finger, the fish swimming to a
// held finger, a bubble burst, a creature puzzle's piece and a scene puzzle's piece snapping in.
// `shot(name)` keeps a screenshot of each.
async function playEveryActivity(p, shot) {
  const { width: w, height: h } = await p.size();
  // A phone holds the sound back until the first touch, which lets it out. (This browser, driven
  // from outside, may let it play before.)
  const title = await p.node(n => n.name === 'title');
  await p.tap(title.x, title.y);
  assert.strictEqual(await p.page.evaluate(() => Module.SDL2.audioContext.state), 'running');

  // The parents' button held past its three seconds.
  const parents = await p.node(n => n.name === 'parents');
  await p.hold(parents.x, parents.y, 3600);
  assert.ok(await p.reaches('ParentMenuScene'), await p.latest());
  await shot('parents.png');
  await p.back();
  assert.ok(await p.reaches('MainMenuScene'), await p.latest());

  const play = await p.node(n => n.name === 'play');
  await p.tap(play.x, play.y);
  assert.ok(await p.reaches('GameSelectScene'), await p.latest());
  // A drag moves the strip under the finger.
  const before = await p.node(n => n.tag === 100 && n.parent === 11);
  await p.page.touchscreen.touchStart(w / 2, h / 2);
  for (let x = w / 2 - 10; x >= w / 2 - 150; x -= 10) { await p.page.touchscreen.touchMove(x, h / 2); await sleep(16); }
  await sleep(100);
  const during = await p.node(n => n.tag === 100 && n.parent === 11);
  await p.page.touchscreen.touchEnd();
  assert.ok(before.x - during.x > 60 * w / 800, `the strip follows the finger: ${before.x} to ${during.x}`);
  await sleep(900);
  await shot('chooser.png');

  // The ocean: the fish swims toward a held finger and the view follows it.
  await chooseCard(p, 0);
  assert.ok(await p.reaches('GamePlayScene'), await p.latest());
  assert.ok((await p.trace()).some(l => l.ev === 'music'), 'the ocean plays its music');
  const fishBefore = await p.node(n => n.tag === 123);
  const shellBefore = await p.node(n => n.tag === 1003);
  await p.hold(w * 0.9, h * 0.25, 1500);
  const fishAfter = await p.node(n => n.tag === 123);
  const shellAfter = await p.node(n => n.tag === 1003);
  const moved = Math.hypot(fishAfter.x - shellAfter.x - (fishBefore.x - shellBefore.x),
                           fishAfter.y - shellAfter.y - (fishBefore.y - shellBefore.y));
  assert.ok(moved > 40 * w / 800, `the fish swam through the ocean (${moved.toFixed(0)} px)`);
  await shot('ocean.png');
  await p.back();
  assert.ok(await p.reaches('GameSelectScene'), await p.latest());

  // The bubble game: a tap on a rising bubble bursts it.
  await chooseCard(p, 2);
  assert.ok(await p.reaches('BubbleGameScene'), await p.latest());
  await sleep(1500);
  let popped = [];
  for (let tries = 0; tries < 20 && popped.length === 0; ++tries) {
    const from = await p.count();
    const items = (await p.nodes()).filter(n => n.name === 'item' && n.y > h / 8 && n.y < h * 7 / 8 && n.x > w * 0.075);
    if (items.length > 0) {
      await p.tap(items[0].x, items[0].y);
      await sleep(200);
      popped = await sounds(p, from, 'res/snd/pop');
    } else {
      await sleep(300);
    }
  }
  assert.ok(popped.length > 0, 'a tapped bubble bursts with a pop');
  await shot('bubbles.png');
  await p.back();
  assert.ok(await p.reaches('GameSelectScene'), await p.latest());

  // The creature puzzle: a piece dragged back onto its place snaps in. The pieces lie in their
  // places for the first second and a half, where the test notes them.
  await chooseCard(p, 1);
  assert.ok(await p.reaches('PuzzleSelectScene'), await p.latest());
  await p.tap(w / 2, h / 2);
  assert.ok(await p.reaches('PuzzleGameScene', 10), await p.latest());
  const places = (await p.nodes()).filter(n => n.parent === 10 && n.tag >= 100 && n.tag < 120);
  assert.ok(places.length >= 7, 'the pieces lie on the picture');
  await sleep(2000);
  const scattered = (await p.nodes()).filter(n => n.parent === 10 && n.tag >= 100 && n.tag < 120);
  const piece = scattered.find(n => n.tag === 100);
  const place = places.find(n => n.tag === 100);
  // A piece's picture is mostly clear and a finger takes only what it shows: feel over the piece's
  // box for a point that takes it, as the trace's pick line tells.
  let grab = null;
  for (let i = 1; i < 6 && !grab; ++i) {
    for (let j = 1; j < 6 && !grab; ++j) {
      const x = piece.x + piece.w * (i / 6 - 0.5), y = piece.y + piece.h * (j / 6 - 0.5);
      const at = await p.count();
      await p.tap(x, y);
      const picks = await p.linesSince(at, l => l.ev === 'pick');
      if (picks.length > 0 && picks[0].index === 0) grab = { x, y };
    }
  }
  assert.ok(grab, 'some point of piece 0 takes it');
  let from = await p.count();
  await p.drag(grab.x, grab.y, place.x + grab.x - piece.x, place.y + grab.y - piece.y, 20);
  assert.ok((await sounds(p, from, 'res/snd/magic')).length > 0, 'the piece snaps in with its sparkle');
  const placed = await p.node(n => n.parent === 10 && n.tag === 200);  // a placed piece's tag
  assert.ok(placed && Math.hypot(placed.x - place.x, placed.y - place.y) < 1, 'the piece sits on its place');
  await shot('puzzle.png');
  await p.back();
  assert.ok(await p.reaches('PuzzleSelectScene'), await p.latest());
  await p.back();
  assert.ok(await p.reaches('GameSelectScene'), await p.latest());

  // The scene puzzle: the tray's top piece tried on the outlines, most alike in shape first; on its
  // own outline it snaps in with the magic sound, anywhere else it jumps back to the tray.
  await chooseCard(p, 3);
  assert.ok(await p.reaches('Puzzle2SelectScene'), await p.latest());
  await p.tap(w / 2, h / 2);
  assert.ok(await p.reaches('Puzzle2GameScene', 10), await p.latest());
  await sleep(1500);
  const all = await p.nodes();
  const tray = all.filter(n => n.parent === 10 && n.tag >= 200).sort((a, b) => a.y - b.y)[0];
  const outlines = all.filter(n => n.parent === 10 && n.tag >= 100 && n.tag < 200)
    .sort((a, b) => Math.abs(Math.log(a.w / a.h) - Math.log(tray.w / tray.h)) -
                    Math.abs(Math.log(b.w / b.h) - Math.log(tray.w / tray.h)));
  let snapped = false;
  for (const outline of outlines) {
    from = await p.count();
    await p.drag(tray.x, tray.y, outline.x, outline.y, 10);
    await sleep(400);  // a piece that misses flies back to the tray first
    if ((await sounds(p, from, 'magic')).length > 0) { snapped = true; break; }
  }
  assert.ok(snapped, 'a tray piece snaps into its outline');
  await shot('scene-puzzle.png');

  for (const screen of ['Puzzle2SelectScene', 'GameSelectScene', 'MainMenuScene']) {
    await p.back();
    assert.ok(await p.reaches(screen), await p.latest());
  }
}

let page, p;
test('a child plays every screen with touch and goes back all the way home', { timeout: 180000 }, async () => {
  page = await browser.newPage();
  await page.setViewport(kPhone);
  p = new Player(page);
  const started = Date.now();
  await page.goto(base + '?trace=1&seed=7&set=curr_game_select:0');
  assert.ok(await p.reaches('MainMenuScene', 20), 'the splash leads to the main menu');
  console.log(`# main menu ${((Date.now() - started) / 1000).toFixed(2)} s after navigation`);
  // A device pixel per pixel drawn, whatever the page did meanwhile: not density squared (four times
  // the pixels to fill at density 2), nor the page's own size.
  const canvas = await page.evaluate(() => {
    const c = document.getElementById('canvas'), gl = c.getContext('webgl');
    return { width: c.width, height: c.height, buffer: [gl.drawingBufferWidth, gl.drawingBufferHeight],
             depth: gl.getContextAttributes().depth };
  });
  const { width, height, deviceScaleFactor } = kPhone;
  assert.deepStrictEqual(canvas, { width: width * deviceScaleFactor, height: height * deviceScaleFactor,
                                   buffer: [width * deviceScaleFactor, height * deviceScaleFactor], depth: false });
  await page.screenshot({ path: path.join(shots, 'menu.png') });
  await playEveryActivity(p, name => page.screenshot({ path: path.join(shots, name) }));
  assert.deepStrictEqual(p.errors, []);
});

test('the stored choice survives a reload', { timeout: 60000 }, async () => {
  assert.ok(page, 'the page of the first test');
  const stored = (await p.trace()).filter(l => l.ev === 'store' && l.key === 'curr_game_select').pop();
  assert.ok(stored, 'the chooser stored the activity');
  await page.goto(base + '?trace=1');
  assert.ok(await p.reaches('MainMenuScene', 20), await p.latest());
  const play = await p.node(n => n.name === 'play');
  await p.tap(play.x, play.y);
  assert.ok(await p.reaches('GameSelectScene'), await p.latest());
  // The chooser opens on the last activity played, its card in the middle.
  const card = await p.node(n => n.tag === 100 + stored.value && n.parent === 11);
  assert.ok(Math.abs(card.x - kPhone.width / 2) < 4, `card ${stored.value} centred: ${card.x}`);
  assert.deepStrictEqual(p.errors, []);
});

test('the store survives the browser being closed and started again', { timeout: 90000 }, async t => {
  const profile = fs.mkdtempSync(path.join(require('os').tmpdir(), 'wavelorn-profile-'));
  t.after(() => fs.rmSync(profile, { recursive: true, force: true }));
  const once = async (play) => {
    const own = await launch({ userDataDir: profile });
    try {
        const tab = await own.newPage();
        await tab.setViewport(kPhone);
        const q = new Player(tab);
        await tab.goto(base + '?trace=1');
        assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
        const button = await q.node(n => n.name === 'play');
        await q.tap(button.x, button.y);
        assert.ok(await q.reaches('GameSelectScene'), await q.latest());
        await play(q);
        assert.deepStrictEqual(q.errors, []);
    } finally {
      await own.close();
    }
  };
  await once(async q => {
    await chooseCard(q, 2);
    assert.ok(await q.reaches('BubbleGameScene'), await q.latest());
    await sleep(300);  // the store is copied out after the write
  });
  await once(async q => {
    const card = await q.node(n => n.tag === 102 && n.parent === 11);
    assert.ok(Math.abs(card.x - kPhone.width / 2) < 4, `card 2 centred after a restart: ${card.x}`);
  });
});

test('a page of another shape letterboxes the game, a hidden page stops it, the parents\' area offers ' +
     'no store, and its quit leaves a picture with a button to play again', { timeout: 90000 }, async t => {
  const other = await browser.newPage();
  t.after(() => other.close());  // a page left open would hold the others' frames back
  await other.setViewport(kPhone);
  const q = new Player(other);
  await other.goto(base + '?trace=1');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());

  // Wider than the game: bars on both sides, and a touch on the play button still finds it.
  await other.setViewport({ ...kPhone, width: 1000 });
  await sleep(300);
  const box = await other.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  assert.deepStrictEqual(box, { left: 100, top: 0, width: 800, height: 480 });
  const pixels = await other.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  assert.deepStrictEqual(pixels, [kPhone.width * kPhone.deviceScaleFactor, kPhone.height * kPhone.deviceScaleFactor],
                         'a resize keeps the canvas\'s pixels; only its place on the page changes');
  await other.screenshot({ path: path.join(shots, 'letterboxed.png') });
  const play = await q.node(n => n.name === 'play');
  assert.ok(play.x > 100 + 400, `the play button is on the right of the picture: ${play.x}`);
  await q.tap(play.x, play.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  await q.back();
  assert.ok(await q.reaches('MainMenuScene'), await q.latest());

  // Hidden, nothing moves; shown again, the bubbles rise on.
  const setHidden = hidden => other.evaluate(h => {
    Object.defineProperty(document, 'hidden', { value: h, configurable: true });
    Object.defineProperty(document, 'visibilityState', { value: h ? 'hidden' : 'visible', configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
  const clock = () => other.evaluate(() => Module._wavelornSeconds());
  await setHidden(true);
  await sleep(100);
  const still = await clock();
  await sleep(600);
  assert.strictEqual(await clock(), still, 'a hidden page runs no frames');
  await setHidden(false);
  await sleep(600);
  const moved = await clock() - still;
  assert.ok(moved > 0.3 && moved < 1, `shown again, the game moves on, without the time away (${moved} s)`);

  // The parents' quit: the page cannot close itself, so it keeps the picture and offers to play again.
  const parents = await q.node(n => n.name === 'parents');
  await q.hold(parents.x, parents.y, 3600);
  assert.ok(await q.reaches('ParentMenuScene'), await q.latest());
  // No store opens from a browser: no promotion tiles, no heading, nobody asked about other apps.
  const offered = (await q.nodes()).filter(n => n.parent === -1 && ((n.tag >= 200 && n.tag < 500) || n.tag === 13));
  assert.deepStrictEqual(offered, [], 'no promotion tiles');
  const asked = (await q.trace()).filter(l => l.ev === 'host' && (l.call === 'isAppInstalled' || l.call === 'showMoreApp'));
  assert.deepStrictEqual(asked, []);
  await other.screenshot({ path: path.join(shots, 'parents-web.png') });
  const quit = await q.node(n => n.tag === 11 && n.parent === -1);
  assert.ok(quit, 'the quit button');
  await q.tap(quit.x, quit.y);
  await sleep(500);
  assert.ok((await q.trace()).some(l => l.ev === 'quit'), 'the game ended');
  const again = await other.evaluate(() => getComputedStyle(document.getElementById('ended')).display);
  assert.strictEqual(again, 'flex');
  await other.screenshot({ path: path.join(shots, 'ended.png') });
  await Promise.all([other.waitForNavigation(), other.tap('#again')]);
  assert.ok(await q.reaches('SplashScreen', 20), 'play again starts the game anew');
  assert.deepStrictEqual(q.errors, []);
});

// A fresh profile's page with the game's console lines about storage collected.
async function open(t, prepare) {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const tab = await context.newPage();
  await tab.setViewport(kPhone);
  const said = [];
  tab.on('console', m => { if (/^wavelorn:.*storage/.test(m.text())) said.push(m.text()); });
  if (prepare) await prepare(tab);
  const q = new Player(tab);
  await tab.goto(base + '?trace=1');
  return { tab, q, said };
}

async function chooseBubbles(q) {
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  const play = await q.node(n => n.name === 'play');
  await q.tap(play.x, play.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  await chooseCard(q, 2);
  assert.ok(await q.reaches('BubbleGameScene'), await q.latest());
}

// The lines of one key: the set's own, then the copy's outcome.
async function storeLines(q, key, count, seconds = 15) {
  const end = Date.now() + seconds * 1000;
  let lines = [];
  while (Date.now() < end) {
    lines = (await q.trace()).filter(l => l.ev === 'store' && l.key === key);
    if (lines.length >= count) break;
    await sleep(100);
  }
  return lines.map(({ t, ...rest }) => rest);
}

test('a browser that refuses storage plays on with the defaults', { timeout: 60000 }, async t => {
  const { tab, q } = await open(t, tab => tab.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('refused', 'SecurityError'); } });
  }));
  await chooseBubbles(q);
  assert.ok((await q.trace()).some(l => l.ev === 'store' && l.key === 'curr_game_select' && l.value === 2));
  assert.strictEqual(await tab.evaluate(() => wavelornPage.storeUsable), false);
  assert.deepStrictEqual(q.errors, []);
});

// A page whose browser asks for Canadian French first plays in French, and says so in its document.
test('the game plays in the first of the browser\'s languages it speaks', { timeout: 60000 }, async t => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const french = await context.newPage();
  await french.setViewport(kPhone);
  await french.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['fr-CA', 'en-US'] });
  });
  const q = new Player(french);
  await french.goto(base + '?trace=1');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  assert.deepStrictEqual((await q.trace()).filter(l => l.ev === 'language').map(l => l.code), ['fr']);
  assert.strictEqual(await french.evaluate(() => document.documentElement.lang), 'fr');
  assert.deepStrictEqual(q.errors, []);
});

// lang=fr in the address wins over a German browser and a stored Spanish; the parents' globe then
// stores French, the next language after Spanish, and says its name from the French folder.
test('lang=fr in the address plays in French, and the parents\' globe speaks French', { timeout: 60000 },
     async t => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const french = await context.newPage();
  await french.setViewport(kPhone);
  await french.evaluateOnNewDocument(() => {
    Object.defineProperty(navigator, 'languages', { get: () => ['de-DE'] });
  });
  const q = new Player(french);
  await french.goto(base + '?trace=1&lang=fr&set=language:2');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  assert.deepStrictEqual((await q.trace()).filter(l => l.ev === 'language').map(l => l.code), ['fr']);
  const parents = await q.node(n => n.name === 'parents');
  await q.hold(parents.x, parents.y, 3600);
  assert.ok(await q.reaches('ParentMenuScene'), await q.latest());
  const globe = await q.node(n => n.tag === 16);
  assert.ok(globe, 'the globe beside the sound switches');
  const from = await q.count();
  await q.tap(globe.x, globe.y);
  const spoken = await q.linesSince(from, l => l.ev === 'sound' && l.path === 'snd/language.mp3');
  assert.deepStrictEqual(spoken.map(l => l.file), ['res/lang/fr/snd/language.mp3']);
  assert.ok((await q.trace()).some(l => l.ev === 'store' && l.key === 'language' && l.value === 3));
  await french.screenshot({ path: path.join(shots, 'parents_fr.png') });
  assert.deepStrictEqual(q.errors, []);
});


// A phone or tablet as the device emulation gives it: its page (CSS pixels), its screen and how the
// screen lies.
async function device(page, { width, height, screenWidth, screenHeight, density = 3 }) {
  await page.setViewport({ width, height, deviceScaleFactor: density, isMobile: true, hasTouch: true });
  const cdp = await page.createCDPSession();
  const landscape = screenWidth > screenHeight;
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width, height, deviceScaleFactor: density, mobile: true, screenWidth, screenHeight,
    screenOrientation: { type: landscape ? 'landscapePrimary' : 'portraitPrimary', angle: landscape ? 90 : 0 }
  });
  return cdp;
}
const canvasBox = page => page.evaluate(() => {
  const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
  return { left: r.left, top: r.top, width: r.width, height: r.height, pixels: [c.width, c.height] };
});
// Taken through the page's own DevTools connection: puppeteer's screenshot puts back its own view of
// the device, which forgets how the screen lies.
async function shot(cdp, name) {
  const { data } = await cdp.send('Page.captureScreenshot', { format: 'png' });
  fs.writeFileSync(path.join(shots, name), Buffer.from(data, 'base64'));
}
const turnShown = page => page.evaluate(() => getComputedStyle(document.getElementById('turn')).display !== 'none');

test('upright, the turn picture swallows taps and stops the clock; turned, the game plays on and fills the screen',
     { timeout: 90000 }, async t => {
  const upright = await browser.newPage();
  t.after(() => upright.close());
  let cdp = await device(upright, { width: 390, height: 844, screenWidth: 390, screenHeight: 844 });
  const q = new Player(upright);
  const clock = () => upright.evaluate(() => Module._wavelornSeconds());
  await upright.goto(base + '?trace=1');
  // Opened upright: the picture from the start, the splash held until the phone is turned.
  assert.ok(await q.reaches('SplashScreen', 20), await q.latest());
  assert.ok(await turnShown(upright), 'the turn picture shows');
  const picture = await upright.evaluate(() => {
    const turn = document.getElementById('turn');
    return { role: turn.getAttribute('role'), label: turn.getAttribute('aria-label'),
             description: document.querySelector('meta[name=description]').content };
  });
  assert.strictEqual(picture.role, 'img');
  assert.ok(picture.label.length > 0 && picture.description.length > 0, JSON.stringify(picture));
  await shot(cdp, 'upright.png');
  const held = await clock();
  await sleep(600);
  assert.strictEqual(await clock(), held, 'the splash waits under the picture');

  // Turned: sized for this screen on its side from the start, and the splash goes on to the menu.
  cdp = await device(upright, { width: 844, height: 390, screenWidth: 844, screenHeight: 390 });
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  assert.ok(!(await turnShown(upright)), 'the turn picture has gone');
  assert.deepStrictEqual(await canvasBox(upright), { left: 0, top: 0, width: 844, height: 390, pixels: [2532, 1170] });
  await shot(cdp, 'turned.png');

  // Upright again: taps where the play button lies under the picture, and the back key, reach
  // nothing, and the clock stands still.
  const play = await q.node(n => n.name === 'play');
  cdp = await device(upright, { width: 390, height: 844, screenWidth: 390, screenHeight: 844 });
  await sleep(300);
  assert.ok(await turnShown(upright), 'the turn picture is back');
  const under = await q.node(n => n.name === 'play');
  const still = await clock();
  const from = await q.count();
  for (const [x, y] of [[under.x, under.y], [play.x, play.y], [195, 422]]) await q.tap(x, y);
  await q.back();
  await sleep(700);
  assert.strictEqual(await clock(), still, 'the clock stands still under the picture');
  assert.deepStrictEqual(await q.linesSince(from, l => l.ev === 'scene' || l.ev === 'sound' || l.ev === 'button'), []);

  cdp = await device(upright, { width: 844, height: 390, screenWidth: 844, screenHeight: 390 });
  await sleep(500);
  assert.ok(await clock() > still + 0.2, 'turned back, the game moves on');
  assert.strictEqual(await q.latest(), 'MainMenuScene');
  const button = await q.node(n => n.name === 'play');
  await q.tap(button.x, button.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  assert.deepStrictEqual(q.errors, []);
});

test('a tablet in split view or a square window plays letterboxed, with no turn picture', { timeout: 120000 }, async () => {
  for (const [width, height] of [[683, 1024], [1024, 1024], [507, 1024]]) {
    const tab = await browser.newPage();
    try {
      const cdp = await device(tab, { width, height, screenWidth: 1366, screenHeight: 1024, density: 2 });
      const q = new Player(tab);
      await tab.goto(base + '?trace=1');
      assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
      assert.ok(!(await turnShown(tab)), `${width}x${height}: no turn picture`);
      // The screen's shape, letterboxed across the window's width.
      const box = await canvasBox(tab);
      assert.deepStrictEqual([box.left, box.width, box.pixels], [0, width, [2732, 2048]], `${width}x${height}`);
      assert.ok(Math.abs(box.top - (height - width * 1024 / 1366) / 2) < 1, `${width}x${height}: centred, ${box.top}`);
      await shot(cdp, `split-${width}x${height}.png`);
      const play = await q.node(n => n.name === 'play');
      await q.tap(play.x, play.y);
      assert.ok(await q.reaches('GameSelectScene'), `${width}x${height}: ${await q.latest()}`);
      assert.deepStrictEqual(q.errors, []);
    } finally {
      await tab.close();
    }
  }
});

// Every activity plays on each of five devices, each drawing the ocean tiles of its height in device
// pixels: every phone and tablet of density 2 or 3 the full-resolution ones; a screen of density 1 as
// small as an old phone's, the half-size ones (it only opens the ocean).
test('on each of five devices every activity plays, with its own size\'s tiles and nothing missing', { timeout: 900000 }, async () => {
  const devices = [
    { name: 'phone', width: 844, height: 390, density: 3, tiles: 'high', walk: true },
    { name: 'old phone', width: 568, height: 320, density: 2, tiles: 'high', walk: true },
    { name: 'tablet', width: 1024, height: 768, density: 2, tiles: 'high', walk: true },
    { name: 'big tablet', width: 1366, height: 1024, density: 2, tiles: 'high', walk: true },
    { name: 'upright phone', width: 390, height: 844, density: 3, tiles: 'high', turn: true, walk: true },
    { name: 'small screen of density 1', width: 800, height: 480, density: 1, tiles: 'medium' },
  ];
  for (const d of devices) {
    const tab = await browser.newPage();
    try {
      const sized = { width: d.width, height: d.height, screenWidth: d.width, screenHeight: d.height, density: d.density };
      let cdp = await device(tab, sized);
      const q = new Player(tab);
      await tab.goto(base + '?trace=1&seed=7&set=curr_game_select:0');  // the ocean's card in the middle
      assert.ok(await q.reaches('SplashScreen', 20), `${d.name}: ${await q.latest()}`);
      if (d.turn) cdp = await device(tab, { ...sized, width: d.height, height: d.width, screenWidth: d.height, screenHeight: d.width });
      assert.ok(await q.reaches('MainMenuScene', 20), `${d.name}: ${await q.latest()}`);
      if (d.walk) {
        const prefix = d.name.replace(/ /g, '-');
        await playEveryActivity(q, name => shot(cdp, `${prefix}-${name}`)).catch(e => {
          e.message = `${d.name}: ${e.message}`;
          throw e;
        });
      } else {
        const play = await q.node(n => n.name === 'play');
        await q.tap(play.x, play.y);
        assert.ok(await q.reaches('GameSelectScene'), `${d.name}: ${await q.latest()}`);
        await chooseCard(q, 0);
        assert.ok(await q.reaches('GamePlayScene'), `${d.name}: ${await q.latest()}`);
      }
      const missing = (await q.trace()).filter(l => l.ev === 'missing');
      assert.deepStrictEqual(missing, [], d.name);
      const fetched = await tab.evaluate(() => performance.getEntriesByType('resource').map(e => e.name.split('/').pop())
        .filter(n => n.startsWith('tiles-') && n.endsWith('.data')));
      assert.deepStrictEqual(fetched, [`tiles-${d.tiles}.data`], d.name);
      assert.deepStrictEqual(q.errors, [], d.name);
    } finally {
      await tab.close();
    }
  }
});

test('a phone opened with its address bar showing grows to its whole screen', { timeout: 60000 }, async t => {
  const phone = await browser.newPage();
  t.after(() => phone.close());
  let cdp = await device(phone, { width: 844, height: 340, screenWidth: 844, screenHeight: 390 });
  const q = new Player(phone);
  await phone.goto(base + '?trace=1');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  // Sized for the screen from the start, so the address bar's page shows it a little smaller.
  const small = await canvasBox(phone);
  assert.deepStrictEqual([small.top, small.height, small.pixels], [0, 340, [2532, 1170]]);
  // Full screen: the picture fills it, with no bars.
  await shot(cdp, 'address-bar.png');
  cdp = await device(phone, { width: 844, height: 390, screenWidth: 844, screenHeight: 390 });
  await sleep(400);
  assert.deepStrictEqual(await canvasBox(phone), { left: 0, top: 0, width: 844, height: 390, pixels: [2532, 1170] });
  await shot(cdp, 'whole-screen.png');
  const play = await q.node(n => n.name === 'play');
  await q.tap(play.x, play.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  assert.deepStrictEqual(q.errors, []);
});

test('the browser\'s back goes one screen back inside the game and leaves the page from the main menu',
     { timeout: 90000 }, async t => {
  const tab = await browser.newPage();
  t.after(() => tab.close());
  await tab.setViewport(kPhone);
  const q = new Player(tab);
  const before = 'about:blank';
  await tab.goto(before);
  await tab.goto(base + '?trace=1');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  const play = await q.node(n => n.name === 'play');
  await q.tap(play.x, play.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  await chooseCard(q, 1);
  assert.ok(await q.reaches('PuzzleSelectScene'), await q.latest());
  for (const screen of ['GameSelectScene', 'MainMenuScene']) {
    await tab.goBack();
    assert.ok(await q.reaches(screen), await q.latest());
    assert.ok(tab.url().startsWith(base + '?'), 'still the game: ' + tab.url());
  }
  assert.ok(!(await q.scenes()).includes('ParentMenuScene'), 'the back never opened the parents\' area');
  assert.deepStrictEqual(q.errors, []);
  await tab.goBack();
  assert.strictEqual(tab.url(), before, 'the main menu\'s back left the page');
});

test('clearing the site\'s data mid-visit loses no later setting; lasting storage is asked at the first tap',
     { timeout: 90000 }, async t => {
  const context = await browser.createBrowserContext();
  t.after(() => context.close());
  const tab = await context.newPage();
  await tab.setViewport(kPhone);
  await tab.evaluateOnNewDocument(() => {
    window.wavelornPersistAsked = 0;
    if (navigator.storage) navigator.storage.persist = () => { ++window.wavelornPersistAsked; return Promise.resolve(false); };
  });
  const q = new Player(tab);
  await tab.goto(base + '?trace=1');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  assert.strictEqual(await tab.evaluate(() => wavelornPersistAsked), 0, 'not before a tap');
  const play = await q.node(n => n.name === 'play');
  await q.tap(play.x, play.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  assert.strictEqual(await tab.evaluate(() => wavelornPersistAsked), 1, 'asked once, at the first tap');
  await chooseCard(q, 2);
  assert.ok(await q.reaches('BubbleGameScene'), await q.latest());

  const cdp = await tab.createCDPSession();
  await cdp.send('Storage.clearDataForOrigin', { origin: base.replace(/\/$/, ''), storageTypes: 'indexeddb' });
  await sleep(300);
  await q.back();
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  await chooseCard(q, 1);
  assert.ok(await q.reaches('PuzzleSelectScene'), await q.latest());
  await sleep(500);  // the store is copied out after the write
  assert.strictEqual(await tab.evaluate(() => wavelornPage.storeUsable), true, 'the store still saves');

  await tab.goto(base + '?trace=1');
  assert.ok(await q.reaches('MainMenuScene', 20), await q.latest());
  const again = await q.node(n => n.name === 'play');
  await q.tap(again.x, again.y);
  assert.ok(await q.reaches('GameSelectScene'), await q.latest());
  const card = await q.node(n => n.tag === 101 && n.parent === 11);
  assert.ok(Math.abs(card.x - kPhone.width / 2) < 4, `the choice made after the clearing is kept: ${card.x}`);
  assert.deepStrictEqual(q.errors, []);
});

// The settings store when the lasting storage fails: a quota too small for anything, and an
// IndexedDB whose open never answers. The game plays on in both, and its store lines say whether a
// value reached lasting storage.

test('the store line tells whether the value reached IndexedDB, a full quota included', { timeout: 120000 }, async t => {
  for (const quota of [undefined, 1]) {
    const full = quota !== undefined;
    const { tab, q, said } = await open(t, async tab => {
      if (!full) return;
      const cdp = await tab.target().createCDPSession();
      await cdp.send('Storage.overrideQuotaForOrigin', { origin: base.slice(0, -1), quotaSize: quota });
    });
    await chooseBubbles(q);
    const lines = await storeLines(q, 'curr_game_select', 2);
    assert.deepStrictEqual(lines, [
      { ev: 'store', key: 'curr_game_select', value: 2, ok: false, pending: true },
      { ev: 'store', key: 'curr_game_select', value: 2, ok: !full },
    ], full ? 'quota of one byte' : 'room enough');
    assert.strictEqual(await tab.evaluate(() => wavelornPage.storeUsable), !full);
    if (full) {
      // A second write fails as well; the console heard of it once.
      await q.back();
      assert.ok(await q.reaches('GameSelectScene'), await q.latest());
      await chooseCard(q, 1);
      const again = await storeLines(q, 'curr_game_select', 4);
      assert.deepStrictEqual(again.slice(2).map(l => l.ok), [false, false]);
      assert.strictEqual(said.filter(s => s.includes('not saved')).length, 1, said.join('\n'));
    } else {
      assert.deepStrictEqual(said, []);
    }
    assert.deepStrictEqual(q.errors, []);
  }
});

test('an IndexedDB that never answers its open leaves the game playing on memory', { timeout: 60000 }, async t => {
  const { tab, q, said } = await open(t, tab => tab.evaluateOnNewDocument(() => {
    IDBFactory.prototype.open = function () { return {}; };  // a request that never fires
  }));
  await chooseBubbles(q);
  const lines = await storeLines(q, 'curr_game_select', 1);
  assert.deepStrictEqual(lines, [{ ev: 'store', key: 'curr_game_select', value: 2, ok: false }]);
  assert.strictEqual(await tab.evaluate(() => wavelornPage.storeUsable), false);
  assert.strictEqual(said.length, 1, said.join('\n'));
  assert.match(said[0], /no lasting storage/);
  assert.deepStrictEqual(q.errors, []);
});

test('after one visit the game starts with the network cut off', { timeout: 60000 }, async () => {
  assert.ok(page, 'the page of the first test');
  const cached = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = await caches.keys();
    const cache = await caches.open(names.find(n => n.startsWith('wavelorn-')));
    return (await cache.keys()).map(r => new URL(r.url).pathname.split('/').pop());
  });
  for (const file of ['wavelorn.js', 'wavelorn.wasm', 'wavelorn.data', 'tiles-medium.data', 'later.data', 'index.html']) {
    assert.ok(cached.includes(file), `${file} is kept: ${cached}`);
  }
  // Installable: the manifest names the game, full screen, on its side, with icons that load, one
  // of them for launchers that cut icons to their own shape.
  const manifest = await page.evaluate(async () => {
    const m = await (await fetch(document.querySelector('link[rel=manifest]').href)).json();
    const sizes = [];
    for (const icon of m.icons) {
      const img = new Image();
      img.src = icon.src;
      await img.decode();
      sizes.push(`${img.naturalWidth}x${img.naturalHeight}`);
    }
    return { id: new URL(m.id, location.href).href, name: m.name, display: m.display, orientation: m.orientation,
             declared: m.icons.map(i => `${i.sizes} ${i.purpose}`), sizes };
  });
  assert.deepStrictEqual(manifest, { id: base, name: 'Wavelorn', display: 'fullscreen', orientation: 'landscape',
                                     declared: ['192x192 any', '512x512 any', '512x512 maskable'],
                                     sizes: ['192x192', '512x512', '512x512'] });
  // The maskable icon fills its square; its button stays inside the middle circle a launcher keeps.
  const maskable = await page.evaluate(async () => {
    const img = new Image();
    img.src = 'icon_maskable.png';
    await img.decode();
    const c = document.createElement('canvas');
    c.width = c.height = 512;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const at = (x, y) => Array.from(g.getImageData(x, y, 1, 1).data);
    return { corner: at(2, 2), edge: at(256, 40), middle: at(256, 256)[3] };
  });
  assert.deepStrictEqual(maskable.corner, [11, 61, 92, 255], 'the corner is the sea blue');
  assert.deepStrictEqual(maskable.edge, [11, 61, 92, 255], 'outside the circle of 0.8 there is only sea');
  assert.strictEqual(maskable.middle, 255);
  await close(server);
  await page.reload();
  assert.ok(await p.reaches('MainMenuScene', 20), await p.latest());
  await page.screenshot({ path: path.join(shots, 'offline.png') });
  assert.deepStrictEqual(p.errors, []);
});
