// The page around the game: it reads the address's options, shows its own progress while the pack
// loads, places the canvas the game letterboxes into, and passes the player's touches, the back key
// (Escape, or the browser's back while the game takes it), whether the game is in sight and the
// page's size to the game. Touches go as pointer events, so a finger and a mouse are one and the same.
'use strict';
(function () {
  var query = new URLSearchParams(location.search);
  var canvas = document.getElementById('canvas');
  var fill = document.querySelector('#loading .fill');
  var turn = document.getElementById('turn');

  // A phone or tablet: its screen is the size the game will play at (the first tap asks for full
  // screen), so the page's first size, an address bar and all, is not kept for the whole visit.
  var touchDevice = navigator.maxTouchPoints > 0 || matchMedia('(pointer: coarse)').matches;
  function playSize() {
    var w = touchDevice ? screen.width : innerWidth, h = touchDevice ? screen.height : innerHeight;
    return { width: Math.max(w, h), height: Math.min(w, h) };
  }
  // Turning the device helps only on a touch device whose screen, and so the page, is upright. A
  // tablet in split view (an upright page on a screen lying on its side) or a narrow window plays
  // letterboxed instead.
  function heldUpright() {
    if (!touchDevice || innerWidth >= innerHeight) return false;
    if (screen.orientation && screen.orientation.type) return screen.orientation.type.indexOf('portrait') === 0;
    return screen.height > screen.width;
  }

  // Address options for tests and for trying things out: seed=N, clock=YYYY-MM-DDTHH:MM:SS,
  // set=KEY:VALUE (as often as wanted), trace=1 (every trace line kept in window.wavelornTrace),
  // lang=CODE (the language to play in, over the browser's and the parents' choice).
  var play = playSize();
  var args = ['--page', innerWidth + 'x' + innerHeight + '@' + (window.devicePixelRatio || 1),
              '--play', play.width + 'x' + play.height];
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
  var backTaken = false;  // the screen showing takes the back key
  var ownEntry = false;   // the page's own history entry is there, for the game's back to use
  var unwinding = false;  // the page is taking its own entry away: that back is not the player's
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
    language: function (code) {
      document.documentElement.lang = code;
      voices(code);
    },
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
      inSight();
      addScript('later.js');  // the puzzles' pictures, first needed long after the splash
      if (voicesWanted) voices(voicesWanted);
    },
    // The screen showing takes the back key (every screen but the main menu): the browser's back then
    // goes one screen back through an entry of the page's own; from the main menu it leaves the page.
    backTaken: function (takes) {
      backTaken = takes;
      if (takes && !ownEntry) {
        history.pushState({ wavelorn: true }, '');
        ownEntry = true;
      } else if (!takes && ownEntry && !unwinding) {
        unwinding = true;
        history.back();
      }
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
  // While the turn picture shows, the game is out of sight: no touch reaches it.
  var phases = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  var firstTouch = true;
  var down = null;  // the pointer the game follows, {id, x, y}
  function pointer(e) {
    if (!running) return;
    if (e.type === 'pointermove' && e.buttons === 0 && e.pointerType === 'mouse') return;
    e.preventDefault();
    if (e.type === 'pointerdown') {
      startSound();
      if (firstTouch) {
        firstTouch = false;
        wholeScreen();
        keepStorage();
      }
    }
    if (turned) return;
    if (e.type === 'pointerdown' && !down) down = { id: e.pointerId };
    if (down && down.id === e.pointerId) {
      down.x = e.clientX;
      down.y = e.clientY;
      if (e.type === 'pointerup' || e.type === 'pointercancel') down = null;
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

  // The persistent storage keeps the offline copy and the settings when the device runs short of
  // room; browsers grant it more readily once the page has been used, so it is asked at the first tap.
  function keepStorage() {
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(function () {});
  }

  // The browser's back, like the phone's back key, goes one screen back while the game takes it (the
  // page's own entry is used up, and put back once the next screen takes the key too); from the main
  // menu there is no entry of the page's own, so it leaves the page.
  addEventListener('popstate', function () {
    if (unwinding) {
      unwinding = false;
      ownEntry = false;
      return;
    }
    if (!ownEntry) return;
    ownEntry = false;
    if (running && !turned) Module._wavelornBack();
    // The entry for the next back; taken away again if the game lands on the main menu.
    if (backTaken) page.backTaken(true);
  });
  addEventListener('keydown', function (e) {
    if (running) startSound();
    if (e.key === 'Escape' && running) {
      e.preventDefault();
      if (!turned) Module._wavelornBack();
    }
  });

  // The game runs while it is in sight: the page shown and the turn picture not over it. Out of
  // sight its clock stands still and it hears nothing; a finger down when it went is let go.
  var turned = false, sighted = true;
  function inSight() {
    if (!running) return;
    var now = !document.hidden && !turned;
    if (now === sighted) return;
    if (!now && down) {
      Module._wavelornTouch(phases.pointercancel, down.x, down.y, down.id);
      down = null;
    }
    sighted = now;
    Module._wavelornVisible(now ? 1 : 0);
  }
  function showTurn() {
    turned = heldUpright();
    turn.style.display = turned ? 'flex' : 'none';
    inSight();
  }
  document.addEventListener('visibilitychange', inSight);
  function resized() {
    showTurn();
    if (running) Module._wavelornResize(innerWidth, innerHeight);
  }
  addEventListener('resize', resized);
  addEventListener('orientationchange', resized);
  if (screen.orientation && screen.orientation.addEventListener) screen.orientation.addEventListener('change', resized);
  showTurn();

  // The ocean tiles of the game's height in device pixels only (the same bounds as the game's own
  // choice of tiles, which follows the pixels the canvas holds), then the game. On a first visit the service worker takes the page over before they are fetched,
  // so it keeps each file as it passes and nothing is downloaded twice; without one (or if it does
  // not answer within a few seconds) the game loads all the same, without an offline copy.
  var tilePixels = play.height * (window.devicePixelRatio || 1);
  var tiles = tilePixels < 400 ? 'low' : tilePixels < 600 ? 'medium' : 'high';
  var loading = false;
  function load() {
    if (loading) return;
    loading = true;
    // In order: the tiles join the pack before the game starts.
    addScript('tiles-' + tiles + '.js');
    addScript('wavelorn.js');
  }
  // A language's spoken creature names, fetched the first time the game plays in it, once the game
  // runs (until they are in, the English ones speak). English's are in the pack itself.
  var voicesWanted = '', voicesAsked = {};
  function voices(code) {
    if (!running) {
      voicesWanted = code;
      return;
    }
    if (code === 'en' || voicesAsked[code]) return;
    voicesAsked[code] = true;
    addScript('voices-' + code + '.js');
  }
  function addScript(src) {
    var script = document.createElement('script');
    script.src = src;
    script.async = false;
    document.body.appendChild(script);
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    if (navigator.serviceWorker.controller) load();
    navigator.serviceWorker.addEventListener('controllerchange', load);
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.info('wavelorn: no offline copy (' + e + ')');
      load();
    });
    setTimeout(load, 4000);
  } else {
    load();
  }
})();
