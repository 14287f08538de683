// The page's side of the app, run before the program starts (linked in front of it with
// --pre-js). Before main runs it:
// - takes the app's lock (navigator.locks): a second tab of the app finds it taken, is told so by
//   the app (Module.kanaOtherTab) and never writes the progress;
// - mounts the browser's storage (IndexedDB) at the data folder and reads it in;
// - asks the browser to keep that storage (navigator.storage.persist);
// - puts a guard entry on the history, so that the back gesture or button reaches the app as
//   its back key (Module.kanaBackSteps) instead of leaving the page.
// After every write into the data folder the folder is copied back to IndexedDB, so a reload, a
// closed tab or a killed browser loses nothing that the app had written.
(function () {
  'use strict';
  var MOUNT = '/persistent';
  Module.kanaDataFolder = MOUNT + '/kana-app/kana/';
  Module.kanaBackSteps = 0;
  Module.kanaOtherTab = false;

  // --- one tab at a time ---------------------------------------------------------------------
  // A reload's new page may ask before the old one has let go, so a taken lock is asked for a
  // few more times before the tab counts as a second one.
  function holdAppLock(done) {
    if (!navigator.locks || !navigator.locks.request) {
      done(true);
      return;
    }
    var tries = 0;
    var answered = false;
    function answer(held) {
      if (!answered) {
        answered = true;
        done(held);
      }
    }
    (function attempt() {
      navigator.locks.request('kana-note-progress', { ifAvailable: true }, function (lock) {
        if (!lock) {
          if (++tries < 5) setTimeout(attempt, 200);
          else answer(false);
          return undefined;
        }
        answer(true);
        return new Promise(function () {});  // held as long as the page lives
      }).catch(function (error) {
        console.warn('kana: no tab lock (' + error + '); this tab writes as if alone');
        answer(true);
      });
    })();
  }

  // --- the data folder in IndexedDB ----------------------------------------------------------
  // Only the files that changed are copied, in one IndexedDB transaction: emscripten's own
  // FS.syncfs first walks every stored entry, one callback (and, on a busy page, one frame) each,
  // which left a reload half a second after a flush without it.
  var changed = {};    // written since the last copy began
  var inFlight = [];   // being copied now
  var copying = false, again = false, soonTimer = 0;
  Module.kanaPersist = function () {
    if (Module.kanaOtherTab || typeof IDBFS === 'undefined') return;
    if (copying) {
      again = true;
      return;
    }
    var paths = Object.keys(changed);
    if (!paths.length) return;
    changed = {};
    inFlight = paths;
    copying = true;
    var ended = false;
    function end(error) {
      if (ended) return;
      ended = true;
      copying = false;
      inFlight = [];
      if (error) {
        console.warn('kana: the progress could not be copied to the browser storage', error);
        // Copied with the next change.
        paths.forEach(function (path) { changed[path] = true; });
      } else if (!Object.keys(changed).length) {
        forgetUnsaved();
      }
      if (again) {
        again = false;
        Module.kanaPersist();
      }
    }
    IDBFS.getDB(MOUNT, function (error, db) {
      if (error) return end(error);
      var transaction;
      try {
        transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
      } catch (e) {
        return end(e);
      }
      var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
      // Sorted, so that a folder is stored before what it holds (as FS.syncfs stores them).
      paths.sort().forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (gone, entry) {
          if (gone) store.delete(path);
          else store.put(entry, path);
        });
      });
      transaction.oncomplete = function () { end(null); };
      transaction.onabort = transaction.onerror = function () {
        end(transaction.error || 'the transaction was aborted');
      };
    });
  };
  // A page being closed or reloaded cannot wait for IndexedDB: what is not copied yet is put in
  // localStorage at once (written before the page goes), and put back at the next start.
  var UNSAVED = 'kana-unsaved:' + MOUNT;
  function toBase64(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(text);
  }
  function fromBase64(text) {
    var raw = atob(text), bytes = new Uint8Array(raw.length);
    for (var i = 0; i < raw.length; i++) bytes[i] = raw.charCodeAt(i);
    return bytes;
  }
  function keepUnsaved() {
    var paths = inFlight.concat(Object.keys(changed));
    if (!paths.length) return;
    var files = {};
    paths.forEach(function (path) {
      try {
        var stat = FS.stat(path);
        files[path] = FS.isDir(stat.mode) ? { dir: true }
          : { data: toBase64(FS.readFile(path)) };
      } catch (e) {
        files[path] = { gone: true };
      }
    });
    try {
      localStorage.setItem(UNSAVED, JSON.stringify(files));
    } catch (e) {
      console.warn('kana: what was not yet copied could not be kept for the next start', e);
    }
  }
  function forgetUnsaved() {
    try {
      localStorage.removeItem(UNSAVED);
    } catch (e) {
      // no localStorage: nothing was kept there
    }
  }
  // Before the writes are watched: the files put back are then marked for copying.
  function restoreUnsaved() {
    var text = null;
    try {
      text = localStorage.getItem(UNSAVED);
    } catch (e) {
      return [];
    }
    if (!text) return [];
    var files;
    try {
      files = JSON.parse(text);
    } catch (e) {
      forgetUnsaved();
      return [];
    }
    var paths = Object.keys(files).sort();
    paths.forEach(function (path) {
      var file = files[path];
      try {
        if (file.dir) makeFolders(path);
        else if (file.gone) FS.unlink(path);
        else FS.writeFile(path, fromBase64(file.data));
      } catch (e) {
        // a file already gone, or a folder already there
      }
    });
    return paths;
  }

  function noteChange(path) {
    if (typeof path !== 'string' || path.indexOf(MOUNT + '/') !== 0) return;
    changed[path] = true;
    if (soonTimer) return;
    // After the write's own call returns: a store flush writes several files in one go.
    soonTimer = setTimeout(function () {
      soonTimer = 0;
      Module.kanaPersist();
    }, 0);
  }
  // Every way a file or folder in the data folder changes goes through one of these calls of
  // the file system.
  function watchWrites() {
    function streamPath(stream) { return stream && stream.path; }
    function firstPath(path) { return [path]; }
    [['write', function (stream) { return [streamPath(stream)]; }],
     ['rename', function (from, to) { return [from, to]; }],
     ['unlink', firstPath], ['truncate', firstPath], ['mkdir', firstPath], ['rmdir', firstPath],
     ['ftruncate', function (fd) { return [streamPath(FS.getStream(fd))]; }]]
      .forEach(function (watched) {
        var name = watched[0], pathsOf = watched[1], call = FS[name];
        if (typeof call !== 'function') return;
        FS[name] = function () {
          var result = call.apply(this, arguments);
          pathsOf.apply(null, arguments).forEach(noteChange);
          return result;
        };
      });
  }
  function makeFolders(path) {
    var at = '';
    path.split('/').forEach(function (part) {
      if (!part) return;
      at += '/' + part;
      try {
        FS.mkdir(at);
      } catch (e) {
        // already there
      }
    });
  }

  // --- the history's back step ---------------------------------------------------------------
  function pushGuard() {
    if (!(history.state && history.state.kanaGuard)) history.pushState({ kanaGuard: true }, '');
  }
  function onPopState() {
    Module.kanaBackSteps++;
    pushGuard();
  }
  // After a quit the back step leaves the page: the first one only lands on the entry under the
  // guard, so it is taken once more.
  Module.kanaLeaveHistory = function () {
    window.removeEventListener('popstate', onPopState);
    window.removeEventListener('pointerdown', pushGuard, true);
    window.addEventListener('popstate', function () { history.back(); }, { once: true });
  };

  // --- notices over the page -----------------------------------------------------------------
  Module.kanaNotice = function (title, text, reloadLabel) {
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.style.display = 'none';
    var card = document.getElementById('kana-notice');
    if (!card) {
      card = document.createElement('div');
      card.id = 'kana-notice';
      card.setAttribute('role', 'alertdialog');
      card.style.cssText = 'position:fixed;inset:0;display:flex;flex-direction:column;' +
        'align-items:center;justify-content:center;gap:12px;padding:24px;text-align:center;' +
        'background:#fdf6e8;color:#2b2118;font:18px/1.5 system-ui,sans-serif;z-index:10';
      document.body.appendChild(card);
    }
    card.textContent = '';
    var heading = document.createElement('h1');
    heading.textContent = title;
    heading.style.cssText = 'margin:0 0 8px;font-size:26px';
    card.appendChild(heading);
    text.split('\n').forEach(function (line) {
      var p = document.createElement('p');
      p.textContent = line;
      p.style.margin = '0';
      card.appendChild(p);
    });
    if (reloadLabel) {
      var button = document.createElement('button');
      button.textContent = reloadLabel;
      button.style.cssText = 'margin-top:16px;padding:12px 28px;font:inherit;border:0;' +
        'border-radius:24px;background:#d9534f;color:#fff';
      button.onclick = function () { location.reload(); };
      card.appendChild(button);
    }
    card.dispatchEvent(new CustomEvent('kana-notice', { bubbles: true, detail: { title: title } }));
  };

  // --- before main ---------------------------------------------------------------------------
  if (!Module.preRun) Module.preRun = [];
  else if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    addRunDependency('kana-storage');
    holdAppLock(function (held) {
      Module.kanaOtherTab = !held;
      makeFolders(MOUNT);
      FS.mount(IDBFS, {}, MOUNT);
      // Also before the files are read in, which need their folders.
      makeFolders(Module.kanaDataFolder);
      FS.syncfs(true, function (error) {
        if (error) console.warn('kana: the browser storage could not be read', error);
        if (held) {
          var restored = restoreUnsaved();
          watchWrites();
          restored.forEach(noteChange);
          // The folders themselves, on the first visit.
          Module.kanaDataFolder.split('/').reduce(function (at, part) {
            if (part) noteChange(at += '/' + part);
            return at;
          }, '');
          if (navigator.storage && navigator.storage.persist) navigator.storage.persist();
          pushGuard();
          window.addEventListener('popstate', onPopState);
          // An entry pushed without a user's gesture may be skipped by the back button.
          window.addEventListener('pointerdown', pushGuard, true);
        }
        removeRunDependency('kana-storage');
      });
    });
  });
  // A tab put away (switched from, closed, the phone locked) may never run again: what the app
  // holds in memory is written at once, and the folder copied.
  document.addEventListener('visibilitychange', function () {
    if (!Module.calledRun || Module.kanaOtherTab || !Module._kana_page_hidden) return;
    if (document.visibilityState === 'hidden') {
      Module._kana_page_hidden();
      Module.kanaPersist();
      keepUnsaved();
    } else {
      // Back in view: the page holds everything and copies it; a kept copy would soon be older
      // than what IndexedDB has, and must never be put back over it.
      forgetUnsaved();
    }
  });
})();
