// The settings store in the browser's lasting storage when that storage fails: a quota too small for
// anything, and an IndexedDB whose open never answers. The game plays on in both, and its store
// lines say whether a value reached lasting storage.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { serve, close, launch, sleep, kPhone, Player, chooseCard } = require('./support.js');

const root = path.resolve(process.env.WAVELORN_WEB || path.join(__dirname, '../../build/web'));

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
