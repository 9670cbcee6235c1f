// The page around the game: checks the browser can run it, downloads the program and its data
// with a loading bar, keeps the saves in IndexedDB, unlocks sound and fullscreen on the first
// touch, tells the game when the page is hidden or closed, and installs the offline copy.
'use strict';

(function () {
  const SAVE_DIR = '/save';
  // IndexedDB may never answer (some headless or private modes): the game then starts after this
  // long, with saves kept for the page's life only.
  const SAVE_LOAD_WAIT_MS = 3000;

  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar > div');
  const status = document.getElementById('status');

  function showProblem(text) {
    document.getElementById('problem-text').textContent = text;
    document.getElementById('problem').classList.remove('hidden');
    loading.classList.add('hidden');
  }

  // --- What the browser must have -------------------------------------------------------------
  function missingFeature() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return 'This browser cannot run WebAssembly, which the game is made of. ' +
        'Please open it in a current version of Chrome, Firefox, Safari or Edge.';
    }
    const probe = document.createElement('canvas');
    const gl = probe.getContext('webgl2') || probe.getContext('webgl') || probe.getContext('experimental-webgl');
    if (!gl) {
      return 'This browser cannot draw with WebGL, which the game needs. ' +
        'Turn on hardware acceleration in its settings, or try another browser.';
    }
    return null;
  }

  // --- Sound and fullscreen on the first touch ------------------------------------------------
  // Browsers start sound suspended until the player touches the page; every sound context the
  // game makes is kept here and resumed by that touch (and by any later one, after a call).
  const audioContexts = [];
  for (const name of ['AudioContext', 'webkitAudioContext']) {
    const Original = window[name];
    if (typeof Original !== 'function') continue;
    const Tracked = function (...args) {
      const context = new Original(...args);
      audioContexts.push(context);
      return context;
    };
    Tracked.prototype = Original.prototype;
    window[name] = Tracked;
  }

  // What the page did with the player's first touch, for the browser test.
  window.ashbladePage = { soundStates: () => audioContexts.map((c) => c.state) };

  let firstTouchDone = false;
  function onUserGesture() {
    for (const context of audioContexts) {
      if (context.state === 'suspended') context.resume().catch(() => {});
    }
    if (firstTouchDone) return;
    firstTouchDone = true;
    const root = document.documentElement;
    const request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (request && !document.fullscreenElement) {
      Promise.resolve(request.call(root, { navigationUI: 'hide' }))
        .then(() => screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null)
        .catch(() => {});
    }
  }
  // touchend, not touchstart: only the end of a touch counts as the player's gesture.
  for (const type of ['touchend', 'pointerup', 'click', 'keydown']) {
    document.addEventListener(type, onUserGesture, { capture: true, passive: true });
  }

  // --- Downloads with progress ----------------------------------------------------------------
  const progress = { loaded: {}, total: 1 };
  function showProgress() {
    let loaded = 0;
    for (const k in progress.loaded) loaded += progress.loaded[k];
    const fraction = Math.min(1, loaded / progress.total);
    bar.style.width = (fraction * 100).toFixed(1) + '%';
    status.textContent = fraction < 1 ? 'Loading… ' + Math.round(fraction * 100) + '%' : 'Starting…';
  }

  // Reads a file while counting its (uncompressed) bytes for the bar.
  async function download(name) {
    const response = await fetch(name);
    if (!response.ok) throw new Error('cannot download ' + name + ' (HTTP ' + response.status + ')');
    if (!response.body || !response.body.getReader) {
      const whole = await response.arrayBuffer();
      progress.loaded[name] = whole.byteLength;
      showProgress();
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.byteLength;
      progress.loaded[name] = size;
      showProgress();
    }
    const joined = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      joined.set(part, at);
      at += part.byteLength;
    }
    return joined.buffer;
  }

  // --- Saves in IndexedDB ---------------------------------------------------------------------
  let savesPersist = false;  // true once the saved folder was read back from IndexedDB
  let syncing = false;
  let syncAgain = false;
  function persistSaveFolder() {
    if (!savesPersist) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.error('ashblade: cannot keep the saves in IndexedDB:', error);
      if (syncAgain) {
        syncAgain = false;
        persistSaveFolder();
      }
    });
  }

  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(SAVE_DIR);
    FS.mount(Module.IDBFS, {}, SAVE_DIR);
    Module.addRunDependency('saves');
    let settled = false;
    const settle = (persisting, why) => {
      if (settled) return;
      settled = true;
      savesPersist = persisting;
      if (why) console.warn('ashblade: ' + why + '; saves last until the page is closed');
      Module.removeRunDependency('saves');
    };
    const timer = setTimeout(() => settle(false, 'IndexedDB did not answer'), SAVE_LOAD_WAIT_MS);
    try {
      FS.syncfs(true, (error) => {
        clearTimeout(timer);
        settle(!error, error ? 'cannot read the saves from IndexedDB (' + error + ')' : null);
      });
    } catch (error) {
      clearTimeout(timer);
      settle(false, 'IndexedDB is not available (' + error + ')');
    }
  }

  // --- The page's life ------------------------------------------------------------------------
  let running = false;
  // 0 hidden, 1 shown, 2 closed (the game's page events).
  function tellGame(event) {
    if (running && Module._ashblade_page_event) Module._ashblade_page_event(event);
  }
  document.addEventListener('visibilitychange', () => tellGame(document.visibilityState === 'visible' ? 1 : 0));
  window.addEventListener('pagehide', () => tellGame(2));
  window.addEventListener('pageshow', (event) => { if (event.persisted) tellGame(1); });

  // --- Start ----------------------------------------------------------------------------------
  async function start() {
    const problem = missingFeature();
    if (problem) return showProblem(problem);

    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch((error) => console.warn('ashblade: no offline copy:', error));
    }

    const sizes = await fetch('files.json').then((r) => r.json()).catch(() => ({}));
    progress.total = (sizes['ashblade.wasm'] || 1) + (sizes['ashblade.data'] || 1);
    const wasm = download('ashblade.wasm');
    const data = download('ashblade.data');

    window.Module = {
      canvas,
      arguments: ['--save-dir', SAVE_DIR],
      persistSaveFolder,
      preRun: [mountSaves],
      // The packed content folder, already downloaded.
      getPreloadedPackage: () => dataBuffer,
      instantiateWasm(imports, done) {
        wasm.then((bytes) => WebAssembly.instantiate(bytes, imports))
          .then((result) => done(result.instance, result.module))
          .catch((error) => showProblem('The game could not start: ' + error));
        return {};
      },
      onRuntimeInitialized() {
        running = true;
        loading.classList.add('hidden');
        canvas.focus();
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort: (what) => showProblem('The game stopped: ' + what),
      setStatus: () => {},
    };
    let dataBuffer;
    try {
      [dataBuffer] = await Promise.all([data, wasm]);
    } catch (error) {
      return showProblem('The game could not be downloaded: ' + error.message +
        '. Check the connection and reload the page.');
    }
    const script = document.createElement('script');
    script.src = 'ashblade.js';
    script.onerror = () => showProblem('The game could not be downloaded. Check the connection and reload the page.');
    document.body.appendChild(script);
  }

  window.addEventListener('error', (event) => {
    if (!running && event.message) showProblem('The game could not start: ' + event.message);
  });
  start();
})();
