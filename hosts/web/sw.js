// Keeps the whole game for offline play after the first visit. The list of small files fetched at
// install and the cache's name are filled in by scripts/web: a new build gets a new cache, and the
// old one goes once the new one is whole. The game's large files (its script, WebAssembly, pack and
// the tiles the device uses) are kept as the page first fetches them through this worker, so a
// first visit downloads them once.
'use strict';
var CACHE = 'wavelorn-@VERSION@';
var FILES = @FILES@;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); })
    .then(function () { return self.skipWaiting(); }));
});

// Taking the open page over at once is what lets its first fetches of the large files pass here.
self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('wavelorn-') === 0 && n !== CACHE; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

// The game's own files from the cache (the page whatever its address options, the file whatever
// form the server sent it in); a file of the game's folder not kept yet comes from the network and is
// kept whole, the rest passes by.
self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  var own = url.origin === location.origin && url.pathname.indexOf(new URL('./', location).pathname) === 0 &&
            /\.(js|wasm|data)$/.test(url.pathname);
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request, { ignoreSearch: true, ignoreVary: true }).then(function (hit) {
      if (hit) return hit;
      return fetch(request).then(function (response) {
        if (own && response.status === 200) {
          var key = url.origin + url.pathname;
          event.waitUntil(cache.put(key, response.clone()).catch(function () {}));
        }
        return response;
      });
    });
  }));
});
