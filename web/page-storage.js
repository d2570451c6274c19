// The game's saved progress in the browser: the folder where the game keeps its preference store
// (an SQLite file) lives in the program's in-memory file system, and this page keeps a copy of
// it in the browser's IndexedDB. The copy is loaded into the folder before the game starts, and
// the folder is copied back within a second of each write the game commits, and at once when
// the page is hidden or closed.
//
// Each copy is the whole folder, read in one go between two of the game's frames (so never in
// the middle of an SQLite transaction) and written in one IndexedDB transaction: a browser that
// dies at any moment leaves either the copy before or the copy after, each a whole store.
//
// The game reaches this side through Module.busgameStorage (src/platform/prefs/
// BrowserStoreSync.cpp): `folder`, `refused` (why the browser keeps nothing, or null),
// committed(), flush() and problem() (why the last copy failed, or null). Where the browser
// refuses its storage (private mode, no IndexedDB) the game plays on in memory and says once
// that progress cannot be saved.
"use strict";

(function () {
  if (typeof window.Module !== "object") return;  // the page could not start the game

  // Where the game keeps its store when no other is named: its data folder under the program's
  // home folder, which is /home/web_user in the browser.
  const kFolder = "/home/web_user/.local/share/busgame";
  const kDatabase = "busgame-saved";
  const kFiles = "files";
  // A committed write waits at most this long for its copy to begin, so that the writes of one
  // frame, or of a burst of frames, travel together.
  const kGatherMs = 100;
  // The game waits no longer than this for the browser to open its storage before it starts
  // on values in memory.
  const kOpenTimeoutMs = 5000;
  // How long a starting tab waits for the tab before it to let go of the storage.
  const kLockWaitMs = 1000;
  const kSecondTab = "the game is open in another tab or window of this browser: progress made in this one is not kept";

  const storage = {
    folder: kFolder,
    refused: null,
    // Figures for tests and benchmarks: milliseconds from the earliest write a copy holds to
    // its landing (last, longest), copies begun and landed, bytes of the last copy, the load's
    // duration.
    stats: { loadMs: null, begun: 0, copies: 0, failures: 0, lastLatencyMs: null, maxLatencyMs: 0, lastBytes: 0 },
    committed,
    flush,
    problem: () => failure,
  };
  Module.busgameStorage = storage;
  Module.preRun = [].concat(Module.preRun || [], load);

  let db = null;
  let failure = null;  // why the last copy failed, in the player's words
  let known = new Set();  // the names the database holds, as of the last copy that landed
  let timer = null;
  let waitingSince = null;  // when the earliest write not yet in a copy was committed

  function FS() {
    return Module.FS;
  }

  function describe(error) {
    const name = (error && error.name) || "Error";
    const message = (error && error.message) || String(error);
    if (name === "QuotaExceededError") return "the browser's storage for this page is full (" + message + ")";
    return "the browser refused to keep this page's data (" + name + ": " + message + ")";
  }

  function refuse(why) {
    storage.refused = why;
    console.warn("saved progress: " + why + "; this visit keeps progress in memory only");
  }

  // Every file under the folder, read now: name relative to the folder -> a copy of its bytes.
  function snapshot() {
    const files = new Map();
    const walk = (dir, prefix) => {
      for (const entry of FS().readdir(dir)) {
        if (entry === "." || entry === "..") continue;
        const path = dir + "/" + entry;
        const mode = FS().stat(path).mode;
        if (FS().isDir(mode)) walk(path, prefix + entry + "/");
        else if (FS().isFile(mode)) files.set(prefix + entry, FS().readFile(path));
      }
    };
    walk(kFolder, "");
    return files;
  }

  function restore(names, contents) {
    for (let i = 0; i < names.length; ++i) {
      const path = kFolder + "/" + names[i];
      FS().mkdirTree(path.slice(0, path.lastIndexOf("/")));
      FS().writeFile(path, new Uint8Array(contents[i]));
    }
  }

  function openDatabase() {
    return new Promise((resolve, reject) => {
      let request;
      try {
        request = window.indexedDB.open(kDatabase, 1);
      } catch (error) {
        reject(error);
        return;
      }
      request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
      request.onblocked = () => reject(new Error("the storage is held by another tab"));
    });
  }

  function readAll(database) {
    return new Promise((resolve, reject) => {
      const transaction = database.transaction(kFiles, "readonly");
      const files = transaction.objectStore(kFiles);
      const names = files.getAllKeys();
      const contents = files.getAll();
      transaction.oncomplete = () => resolve({ names: names.result, contents: contents.result });
      transaction.onerror = () => reject(transaction.error);
      transaction.onabort = () => reject(transaction.error || new Error("reading was aborted"));
    });
  }

  // Before main(): the folder is filled from the browser's copy, or the browser's refusal noted.
  function load() {
    const started = performance.now();
    FS().mkdirTree(kFolder);
    if (!window.indexedDB) {
      refuse("this browser keeps no data for the page (no IndexedDB)");
      return;
    }
    Module.addRunDependency("saved progress");
    let settled = false;
    const settle = (why) => {
      if (settled) return;
      settled = true;
      if (why) refuse(why);
      storage.stats.loadMs = performance.now() - started;
      if (window.busgame && window.busgame.timings) window.busgame.timings.storeLoaded = performance.now();
      Module.removeRunDependency("saved progress");
    };
    setTimeout(() => settle("the browser did not open its storage within " + kOpenTimeoutMs / 1000 + " s"), kOpenTimeoutMs);
    soleTab()
      .then((sole) => openDatabase().then((database) => readAll(database).then((found) => {
        if (settled) return;
        restore(found.names, found.contents);
        known = new Set(found.names);
        // Two tabs each copying their own folder would overwrite each other's progress: the
        // second plays on what was saved, and keeps nothing.
        if (!sole) {
          failure = kSecondTab;
          database.close();
          settle(null);
          return;
        }
        db = database;
        db.onversionchange = () => db.close();
        settle(null);
        listen();
        // Ask the browser not to drop the copy when the phone runs short of space.
        if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
      })))
      .catch((error) => settle(describe(error)));
  }

  // Whether this tab is the only one of the game in this browser: it holds a lock for as long as
  // it lives. The page this tab showed before (a reload) may take a moment to let go of it. A
  // browser without locks is taken at its word.
  function soleTab() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise((resolve) => {
      const waited = new AbortController();
      const timer = setTimeout(() => waited.abort(), kLockWaitMs);
      navigator.locks.request(kDatabase, { signal: waited.signal }, () => {
        clearTimeout(timer);
        resolve(true);
        return new Promise(() => {});
      }).catch((error) => resolve(!(error && error.name === "AbortError")));
    });
  }

  function committed() {
    if (waitingSince === null) waitingSince = performance.now();
    if (timer === null) timer = setTimeout(copy, kGatherMs);
  }

  function flush() {
    if (waitingSince === null) waitingSince = performance.now();
    copy();
  }

  function landed(files, since, bytes) {
    known = new Set(files.keys());
    failure = null;
    const latency = performance.now() - since;
    storage.stats.copies++;
    storage.stats.lastLatencyMs = latency;
    storage.stats.maxLatencyMs = Math.max(storage.stats.maxLatencyMs, latency);
    storage.stats.lastBytes = bytes;
  }

  function failed(error, since) {
    storage.stats.failures++;
    failure = describe(error);
    // The writes stay in the folder and wait for the next copy: the game asks again while it
    // tells the player that saving fails.
    if (waitingSince === null || since < waitingSince) waitingSince = since;
  }

  // The folder as it stands, into the database in one transaction.
  function copy() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
    if (!db || waitingSince === null) return;
    const since = waitingSince;
    waitingSince = null;
    const files = snapshot();
    let bytes = 0;
    storage.stats.begun++;
    let transaction;
    try {
      transaction = db.transaction(kFiles, "readwrite");
      const store = transaction.objectStore(kFiles);
      for (const [name, contents] of files) {
        store.put(contents, name);
        bytes += contents.length;
      }
      for (const name of known) if (!files.has(name)) store.delete(name);
    } catch (error) {
      if (transaction) transaction.abort();
      failed(error, since);
      return;
    }
    let settled = false;
    transaction.oncomplete = () => {
      if (!settled) landed(files, since, bytes);
      settled = true;
    };
    transaction.onabort = () => {
      if (!settled) failed(transaction.error || new Error("the copy was aborted"), since);
      settled = true;
    };
    // Sent now rather than when this task ends: a page that is closing may not see another.
    if (transaction.commit) transaction.commit();
  }

  // A hidden page may be frozen or closed next without another word: the copy goes at once.
  function listen() {
    document.addEventListener("visibilitychange", () => {
      if (document.visibilityState === "hidden") flush();
    });
    window.addEventListener("pagehide", flush);
    document.addEventListener("freeze", flush);
  }
})();
