// The page around the game: it reads the address's options, shows its own progress while the pack
// loads, places the canvas the game letterboxes into, and passes the player's touches, the back key
// (Escape, or the browser's back through a history entry the page keeps), the page's visibility and
// its size to the game. Touches go as pointer events, so a finger and a mouse are one and the same.
'use strict';
(function () {
  var query = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var fill = document.querySelector('#loading .fill');

  // Address options for tests and for trying things out: seed=N, clock=YYYY-MM-DDTHH:MM:SS,
  // set=KEY:VALUE (as often as wanted), trace=1 (every trace line kept in window.wavelornTrace),
  // lang=CODE (the language to play in, over the browser's and the parents' choice).
  var args = ['--page', innerWidth + 'x' + innerHeight + '@' + (window.devicePixelRatio || 1)];
  // The game plays in the first of the browser's languages it speaks.
  var languages = (navigator.languages && navigator.languages.length ? navigator.languages
                                                                     : [navigator.language || ''])
      .filter(function (l) { return l && l.indexOf(',') < 0; });
  if (languages.length) args.push('--languages', languages.join(','));
  if (query.has('lang')) args.push('--lang', query.get('lang'));
  if (query.has('seed')) args.push('--seed', query.get('seed'));
  if (query.has('clock')) args.push('--clock', query.get('clock'));
  query.getAll('set').forEach(function (kv) {
    var colon = kv.indexOf(':');
    if (colon > 0) args.push('--set', kv.slice(0, colon) + '=' + kv.slice(colon + 1));
  });
  var tracing = query.get('trace') === '1';
  if (tracing) {
    args.push('--trace');
    window.wavelornTrace = [];
    // The running screen's nodes in page pixels, for the browser tests.
    window.wavelornNodes = function () {
      var all = JSON.parse(Module.UTF8ToString(Module._wavelornNodes()));
      var box = canvas.getBoundingClientRect();
      var sx = box.width / all.width, sy = box.height / all.height;
      return all.nodes.map(function (n) {
        return { tag: n.tag, name: n.name, parent: n.parent, x: box.left + n.x * sx,
                 y: box.top + (all.height - n.y) * sy, w: n.w * sx, h: n.h * sy };
      });
    };
  }

  var running = false;
  var page = window.wavelornPage = {
    storeUsable: true,
    storeWrites: 0,
    trace: function (line) { window.wavelornTrace.push(JSON.parse(line)); },
    saveStore: function () {},  // replaced once the store is mounted (pre.js)
    storeRefused: function (why) {
      page.storeUsable = false;
      console.info('wavelorn: no lasting storage, settings last until the page closes (' + why + ')');
    },
    // The language the game plays in, for the document as for its readers.
    language: function (code) { document.documentElement.lang = code; },
    placeCanvas: function (x, y, w, h) {
      canvas.style.left = x + 'px';
      canvas.style.top = y + 'px';
      canvas.style.width = w + 'px';
      canvas.style.height = h + 'px';
    },
    openStore: function (packageId) {
      window.open('https://play.google.com/store/apps/details?id=' + encodeURIComponent(packageId),
                  '_blank', 'noopener');
    },
    started: function () {
      running = true;
      document.getElementById('loading').style.display = 'none';
    },
    failed: function () {
      fill.style.background = '#d9534f';
      fill.style.width = '100%';
    },
    ended: function () {
      running = false;
      document.getElementById('ended').style.display = 'flex';
    }
  };
  document.getElementById('again').addEventListener('click', function () { location.reload(); });

  var waiting = 0;
  window.Module = {
    canvas: canvas,
    arguments: args,
    // The pack's download, then the start-up's own steps.
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && +m[2] > 0) fill.style.width = (90 * m[1] / m[2]) + '%';
    },
    monitorRunDependencies: function (left) {
      waiting = Math.max(waiting, left);
      if (left === 0) fill.style.width = '100%';
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); }
  };

  // One finger (or the mouse) drives the game; the host keeps the first pointer down until it lifts.
  var phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  var firstTouch = true;
  function pointer(e) {
    if (!running) return;
    if (e.type === 'pointermove' && e.buttons === 0 && e.pointerType === 'mouse') return;
    e.preventDefault();
    if (e.type === 'pointerdown') {
      startSound();
      if (firstTouch) {
        firstTouch = false;
        wholeScreen();
      }
    }
    Module._wavelornTouch(phases[e.type], e.clientX, e.clientY, e.pointerId);
  }
  Object.keys(phases).forEach(function (type) {
    document.addEventListener(type, pointer, { passive: false });
  });

  // Browsers keep a page's sound suspended until a touch. SDL resumes it on touchstart and mousedown,
  // but the page takes the pointer events, and a taken mouse press sends no mousedown: the page
  // resumes it itself. The music of the screen shown plays on from there.
  function startSound() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

  // The first tap asks for the whole screen on its side, where the browser allows it.
  function wholeScreen() {
    var root = document.documentElement;
    if (query.get('fullscreen') === '0' || !root.requestFullscreen || document.fullscreenElement) return;
    root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }

  // The browser's back goes one screen back, like the phone's back key: the page keeps one history
  // entry of its own and puts it back each time it is used.
  history.pushState({ wavelorn: true }, '');
  addEventListener('popstate', function () {
    if (running) Module._wavelornBack();
    history.pushState({ wavelorn: true }, '');
  });
  addEventListener('keydown', function (e) {
    if (running) startSound();
    if (e.key === 'Escape' && running) {
      e.preventDefault();
      Module._wavelornBack();
    }
  });

  document.addEventListener('visibilitychange', function () {
    if (running) Module._wavelornVisible(document.hidden ? 0 : 1);
  });
  function resized() {
    if (running) Module._wavelornResize(innerWidth, innerHeight);
  }
  addEventListener('resize', resized);
  addEventListener('orientationchange', resized);

  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.info('wavelorn: no offline copy (' + e + ')');
      });
    });
  }
})();
