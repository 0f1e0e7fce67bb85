// Runs inside the game's module before it starts: the settings store lives in the browser's lasting
// storage (IndexedDB), mounted at /store and read back before the game reads its settings. A browser
// that refuses the storage (private windows, a full quota) leaves a store in memory: the game plays
// on with its defaults and forgets them on reload.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/store');
  var done = false;
  function ready(err) {
    if (done) return;
    done = true;
    if (err) {
      wavelornPage.storeRefused(String(err));
    }
    removeRunDependency('wavelorn-store');
  }
  addRunDependency('wavelorn-store');
  try {
    FS.mount(IDBFS, {}, '/store');
    FS.syncfs(true, ready);
  } catch (e) {
    ready(e);
  }
  var saving = false, again = false;
  // Each write of the game copies the store out at once; a write during a copy is copied after it.
  wavelornPage.saveStore = function () {
    if (!wavelornPage.storeUsable) return;
    if (saving) { again = true; return; }
    saving = true;
    copyOut(true, function (err) {
      saving = false;
      if (err) wavelornPage.storeRefused(String(err));
      wavelornPage.storeWrites++;
      if (again) { again = false; wavelornPage.saveStore(); }
    });
  };
});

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
