// Runs inside the game's module before it starts: the settings store lives in the browser's lasting
// storage (IndexedDB), mounted at /store and read back before the game reads its settings. A browser
// that refuses the storage (private windows), or whose storage does not answer in a few seconds,
// leaves a store in memory: the game plays on with its defaults and forgets them on reload.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  // How long the storage may take to answer before the game goes on without it, milliseconds. A
  // healthy IndexedDB answers in a few tens of them.
  var kOpenWaitMs = 4000;
  FS.mkdir('/store');
  var done = false, mounted = false, openWait = 0;
  function ready(err) {
    if (done) return;
    done = true;
    clearTimeout(openWait);
    mounted = !err;
    if (err) {
      wavelornPage.storeRefused(String(err));
    }
    removeRunDependency('wavelorn-store');
  }
  addRunDependency('wavelorn-store');
  openWait = setTimeout(function () {
    ready(new Error('the storage did not answer in ' + kOpenWaitMs / 1000 + ' s'));
  }, kOpenWaitMs);
  try {
    FS.mount(IDBFS, {}, '/store');
    FS.syncfs(true, ready);
  } catch (e) {
    ready(e);
  }
  wavelornPage.saveStore = storeCopier(function () { return mounted; });
});

// The copy of the store out to IndexedDB. Each write of the game starts a copy, or rides on the one
// queued behind the copy under way; saveStore answers the number of the copy that carries the write
// (-1 when there is no lasting storage), and the game hears each copy's outcome by that number. A copy
// that fails, or does not answer (a full quota can leave IndexedDB silent), is said once on the
// console and tried again a little later.
function storeCopier(mounted) {
  var kCopyWaitMs = 5000, kRetryMs = 5000;
  var next = 0, current = 0, queued = 0, failing = false, retry = 0;
  function finished(id, ok, why) {
    current = 0;
    if (ok) {
      failing = false;
      wavelornPage.storeUsable = true;
    } else {
      if (!failing) console.info('wavelorn: settings not saved to lasting storage, trying again later (' + why + ')');
      failing = true;
      wavelornPage.storeUsable = false;
    }
    wavelornPage.storeWrites++;
    Module['_wavelornStoreCopied'](id, ok ? 1 : 0);
    if (queued) {
      var q = queued;
      queued = 0;
      begin(q);
    } else if (!ok && !retry) {
      retry = setTimeout(function () {
        retry = 0;
        if (!current) begin(++next);
      }, kRetryMs);
    }
  }
  function begin(id) {
    current = id;
    var answered = false;
    function answer(ok, why) {
      if (answered) return;
      answered = true;
      clearTimeout(wait);
      finished(id, ok, why);
    }
    var wait = setTimeout(function () { answer(false, 'no answer in ' + kCopyWaitMs / 1000 + ' s'); }, kCopyWaitMs);
    try {
      copyOut(true, function (err) { answer(!err, String(err)); });
    } catch (e) {
      answer(false, String(e));
    }
    return id;
  }
  return function () {
    if (!mounted()) return -1;
    if (current) {
      if (!queued) queued = ++next;
      return queued;
    }
    return begin(++next);
  };
}

// Copies the store out. When the player clears the site's data, the browser closes the database
// under the page; the next copy then opens it anew (IDBFS keeps its open databases by mount point),
// once, and writes the whole store into the new one.
function copyOut(mayReopen, done) {
  FS.syncfs(false, function (err) {
    if (err && mayReopen && err.name === 'InvalidStateError' && IDBFS.dbs['/store']) {
      delete IDBFS.dbs['/store'];
      copyOut(false, done);
      return;
    }
    done(err);
  });
}
