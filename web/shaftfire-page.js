// Starts the game in the page: takes its command line from the query string, reads the saved
// store back from IndexedDB, keeps one game per store, shows the download, and makes the page
// behave like a phone game (no scroll, zoom or long-press menu; sound on the first tap; paused
// while hidden).
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const canvas = document.getElementById('canvas');
  const loading = document.getElementById('loading');
  const loadingBar = document.getElementById('loading-bar');
  const loadingText = document.getElementById('loading-text');
  const message = document.getElementById('message');
  const fullscreenButton = document.getElementById('fullscreen');
  const kSaveFolder = '/save';
  const kSaveLock = 'shaftfire-save';
  // A run of changed frames is copied to IndexedDB once, this long after the first of them (ms).
  const kSaveCoalesceMs = 500;

  const kTitleCardKey = 'shaftfire-title-card';

  // The title card the game showed last (its shaft's name over its colour), painted before the
  // game's module arrives; the first visit keeps the page's own, the first shaft's.
  function paintRememberedTitleCard() {
    let card = null;
    try { card = JSON.parse(localStorage.getItem(kTitleCardKey) || 'null'); } catch (e) { return; }
    if (!card || typeof card.title !== 'string') return;
    loading.style.background = String(card.background);
    document.getElementById('loading-title').style.color = String(card.text);
    document.getElementById('loading-title').textContent = card.title;
  }
  paintRememberedTitleCard();

  function rememberTitleCard(title, background, text) {
    try {
      localStorage.setItem(kTitleCardKey, JSON.stringify({ title: title, background: background, text: text }));
    } catch (e) { /* a browser that refuses storage shows the first shaft's card */ }
  }

  function show(text) {
    message.textContent = text;
    message.hidden = false;
  }

  // ?bot&seed=11&scene=1&frames=600 becomes --bot --seed 11 --scene 1 --frames 600. The page's
  // own option `save` (the bot plays on the browser's saved store) is not the game's.
  function gameArguments() {
    const args = [];
    for (const [key, value] of params) {
      if (key === 'save') continue;
      args.push('--' + key);
      if (value !== '') args.push(value);
    }
    // The bot's sessions are fixed 1/60 s frames, as fast as they go: the same game for the same
    // seed. Undrawn by default (a session of minutes of game time takes seconds); with
    // `offscreen` every frame is drawn on the canvas. A mode named in the query wins.
    if (params.has('bot') && !params.has('headless') && !params.has('offscreen')) args.push('--headless');
    return args;
  }

  // The bot never plays on the player's save unless asked to (as SHAFTFIRE_DATA_DIR does on a desktop).
  const usesSavedStore = !params.has('bot') || params.has('save');

  // --- saved store ---------------------------------------------------------------------------
  let syncing = false, syncAgain = false, syncTimer = 0, storageWorks = false;
  function syncNow() {
    clearTimeout(syncTimer);
    syncTimer = 0;
    if (!storageWorks) return;
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    Module.FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error('Saved progress could not be copied to the browser storage: ' + error);
      if (syncAgain) { syncAgain = false; requestSync(); }
    });
  }
  function requestSync() {
    if (!syncTimer) syncTimer = setTimeout(syncNow, kSaveCoalesceMs);
  }
  // True once every change is in IndexedDB (a test waits for it before it reloads the page).
  window.shaftfireSaved = function () { return !syncing && !syncTimer && !syncAgain; };

  function mountSavedStore() {
    const FS = Module.FS;
    FS.mkdir(kSaveFolder);
    Module.ENV.SHAFTFIRE_DATA_DIR = kSaveFolder;
    let mounted = false;
    try {
      FS.mount(FS.filesystems.IDBFS, {}, kSaveFolder);
      mounted = true;
    } catch (e) { /* reported below as refused storage */ }
    Module.addRunDependency('saved-store');
    const done = function (error) {
      if (error) {
        // Private browsing, a full quota, storage switched off: the game plays on and its
        // save-problem banner says progress is not kept. The folder is made read-only so the
        // store says why instead of pretending to save.
        console.error('Shaftfire: this browser refuses to keep saved progress (' + error + '); playing without saving.');
        if (mounted) FS.unmount(kSaveFolder);
        FS.chmod(kSaveFolder, 0o555);
      } else {
        storageWorks = true;
      }
      Module.removeRunDependency('saved-store');
    };
    if (!mounted) { done('no IndexedDB'); return; }
    try { FS.syncfs(true, done); } catch (e) { done(e); }
  }
  function savedStoreEvents() {
    Module.shaftfireStorageChanged = requestSync;
    // A closed or hidden tab may never come back: copy what is pending now.
    addEventListener('pagehide', syncNow);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden' && (syncTimer || syncing)) syncNow();
    });
  }

  // --- sound, input and the page ---------------------------------------------------------------
  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  // Browsers start sound only from a tap or a key; the first one starts it.
  function unlockSound() {
    const context = audioContext();
    if (context && context.state === 'suspended') context.resume();
  }
  for (const type of ['pointerdown', 'touchend', 'keydown'])
    addEventListener(type, unlockSound, { capture: true, passive: true });
  document.addEventListener('visibilitychange', function () {
    // The frame loop stops with the browser's frames while hidden; the sound stops with it.
    const context = audioContext();
    if (!context) return;
    if (document.visibilityState === 'hidden') context.suspend(); else context.resume();
  });
  // No long-press menu, pinch zoom, double-tap zoom or scrolling while playing.
  addEventListener('contextmenu', function (e) { e.preventDefault(); });
  for (const type of ['touchmove', 'gesturestart', 'dblclick'])
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  // Rotation and resizing reach the game as a resize of its canvas.
  screen.orientation && screen.orientation.addEventListener('change', function () {
    dispatchEvent(new Event('resize'));
  });

  const fullscreenElement = document.documentElement;
  if (!fullscreenElement.requestFullscreen) fullscreenButton.hidden = true;
  document.addEventListener('fullscreenchange', function () {
    fullscreenButton.hidden = !!document.fullscreenElement;  // Back or Esc leaves it again
  });
  fullscreenButton.addEventListener('click', function () {
    if (document.fullscreenElement) document.exitFullscreen();
    else fullscreenElement.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
    canvas.focus();
  });

  // --- loading -------------------------------------------------------------------------------
  function setLoading(fraction, text) {
    loadingBar.style.width = Math.round(fraction * 100) + '%';
    loading.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
    if (text) loadingText.textContent = text;
  }

  const startedAt = performance.now();
  window.Module = {
    canvas: canvas,
    arguments: gameArguments(),
    noInitialRun: true,
    shaftfireRememberTitleCard: rememberTitleCard,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // "Downloading data... (1234/5678)" while the data package arrives.
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) setLoading(Number(m[1]) / Number(m[2]), 'Loading… ' + Math.round((100 * m[1]) / m[2]) + '%');
    },
    preRun: [function () {
      if (usesSavedStore) {
        mountSavedStore();
        savedStoreEvents();
      }
    }],
    onRuntimeInitialized: function () {
      setLoading(1, 'Starting…');
      // The game's first frame is drawn when main yields to the browser; the page goes then.
      requestAnimationFrame(function () {
        loading.hidden = true;
        console.log('shaftfire-page: first frame after ' + Math.round(performance.now() - startedAt) + ' ms');
        dispatchEvent(new Event('resize'));  // the canvas takes the page's size
      });
      Module.callMain(Module.arguments);
    },
    onExit: function (status) {
      syncNow();
      window.shaftfireExitStatus = status;
      console.log('shaftfire: exit status ' + status);
    },
    onAbort: function (what) {
      window.shaftfireExitStatus = 'abort';
      console.error('shaftfire: the game stopped: ' + what);
      show('The game stopped because of an error. Reload the page to play again.');
    },
  };

  function loadGame() {
    const script = document.createElement('script');
    script.src = 'shaftfire.js';
    script.onerror = function () { show('The game could not be downloaded. Check the connection and reload.'); };
    document.body.appendChild(script);
  }

  function start() {
    if (!document.createElement('canvas').getContext('webgl2')) {
      loading.hidden = true;
      show('Shaftfire needs a browser with WebGL 2 (a current Chrome, Firefox, Safari or Edge).');
      window.shaftfireExitStatus = 'no-webgl2';
      console.error('shaftfire: this browser has no WebGL 2');
      return;
    }
    // The title card is painted first: parsing the game's script holds the page's thread for
    // a while, and a card painted after that would come hundreds of milliseconds late.
    requestAnimationFrame(function () { setTimeout(loadGame, 0); });
  }

  function refuseSecondTab() {
    loading.hidden = true;
    show('Shaftfire is already open in another tab of this browser. Close it (or play there) and reload this page.');
    console.warn('shaftfire: another tab holds the saved store; not starting');
    window.shaftfireExitStatus = 'in-use';
  }

  // One game per store: the first tab holds a Web Lock for its life; a later tab gets none and
  // says so. Browsers without Web Locks ask the other tabs over a BroadcastChannel instead.
  if (!usesSavedStore) {
    start();
  } else if (navigator.locks) {
    navigator.locks.request(kSaveLock, { ifAvailable: true }, function (lock) {
      if (!lock) { refuseSecondTab(); return; }
      start();
      return new Promise(function () {});  // held until the page goes
    });
  } else if (window.BroadcastChannel) {
    const channel = new BroadcastChannel(kSaveLock);
    let answered = false;
    channel.onmessage = function (e) { if (e.data === 'playing') answered = true; };
    channel.postMessage('anyone-playing');
    setTimeout(function () {
      if (answered) { refuseSecondTab(); return; }
      channel.onmessage = function (e) { if (e.data === 'anyone-playing') channel.postMessage('playing'); };
      start();
    }, 300);
  } else {
    start();
  }
})();
