// The page around the game: it downloads the game's three files with one
// progress bar and checks each against the build's sizes and digests, sizes
// the canvas, keeps the keyboard on the game, turns taps and clicks into
// space presses, and puts a plain message with a Reload button in place of
// the game when its files cannot be downloaded, it cannot start, or it
// stops in play.
(function () {
  'use strict';

  // This build's game files (names, sizes, digests), its version and the
  // game's size in pixels, written into the page by the build.
  var build = JSON.parse(document.getElementById('game-files').textContent);
  var GAME_WIDTH = build.width;
  var GAME_HEIGHT = build.height;
  var SPACE_KEY_CODE = 32;

  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var loadingText = document.getElementById('loading-text');
  var message = document.getElementById('message');
  var messageText = document.getElementById('message-text');
  var reload = document.getElementById('reload');

  var FILES_NOT_DOWNLOADED = "The game's files could not be downloaded. Check the connection, then reload the page.";
  var GAME_UPDATED = 'Hookfin was updated while it was downloading. Reload the page to play the new version.';
  var GAME_STOPPED = 'The game stopped unexpectedly. Reload the page to play again.';

  // The first message stays: a later failure is a consequence of it.
  var failed = false;
  function showMessage(text, offerReload) {
    if (failed) return;
    failed = true;
    loading.hidden = true;
    canvas.hidden = true;
    messageText.textContent = text;
    reload.hidden = !offerReload;
    message.hidden = false;
    // The keyboard goes to the button: Space or Enter reloads.
    if (offerReload) reload.focus();
  }
  reload.addEventListener('click', function () { window.location.reload(); });

  // Once a message stands in place of the game, keys are the page's again:
  // none reaches the game (which would cancel Space), and Space and Enter
  // press the focused Reload button as on any page.
  ['keydown', 'keypress', 'keyup'].forEach(function (type) {
    window.addEventListener(type, function (event) { if (failed) event.stopImmediatePropagation(); }, true);
  });

  // Sharp where the canvas can have at least one device pixel per game
  // pixel: the largest whole number k of them, so the canvas is 490 k device
  // pixels wide (490 k / devicePixelRatio in CSS pixels) and sits on whole
  // device pixels, centred. Where even one is too many, the largest size
  // that fits, smoothed.
  function fitCanvas() {
    var ratio = window.devicePixelRatio || 1;
    var room = stage.getBoundingClientRect();
    // The room in whole device pixels.
    var left = Math.ceil(room.left * ratio);
    var top = Math.ceil(room.top * ratio);
    var roomWidth = Math.max(0, Math.floor(room.right * ratio) - left);
    var roomHeight = Math.max(0, Math.floor(room.bottom * ratio) - top);
    var k = Math.floor(Math.min(roomWidth / GAME_WIDTH, roomHeight / GAME_HEIGHT));
    var width = GAME_WIDTH * k;
    var height = GAME_HEIGHT * k;
    if (k < 1) {
      var scale = Math.min(roomWidth / GAME_WIDTH, roomHeight / GAME_HEIGHT);
      width = Math.max(1, Math.floor(GAME_WIDTH * scale));
      height = Math.max(1, Math.floor(GAME_HEIGHT * scale));
    }
    canvas.classList.toggle('smooth', k < 1);
    canvas.style.width = width / ratio + 'px';
    canvas.style.height = height / ratio + 'px';
    canvas.style.left = (left + Math.floor((roomWidth - width) / 2)) / ratio - room.left + 'px';
    canvas.style.top = (top + Math.floor((roomHeight - height) / 2)) / ratio - room.top + 'px';
  }

  function isSpace(event) {
    return event.code === 'Space' || event.key === ' ' || event.keyCode === SPACE_KEY_CODE;
  }

  // Browsers start sound only after a press or a tap on the page, and some
  // stop it after a call or a switch of apps ('interrupted' in Safari). The
  // first press or tap builds the page's audio output (soundOutput below).
  // A browser may refuse to start it again (Safari: "Failed to start the
  // audio device"): the game plays on silently, and the next press tries
  // again.
  function soundRefused(error) {
    console.warn('Hookfin plays without sound for now: ' + (error && error.message ? error.message : error));
  }
  function resumeSound() {
    var sdl = window.Module && window.Module.SDL2;
    if (failed) return;
    if (sdl && sdl.buildAudioOutput) sdl.buildAudioOutput();
    if (sdl && sdl.audioContext && sdl.audioContext.state !== 'running' && sdl.audioContext.state !== 'closed') {
      try {
        Promise.resolve(sdl.audioContext.resume()).catch(soundRefused);
      } catch (error) {
        soundRefused(error);
      }
    }
  }

  function soundIsRunning() {
    var sdl = window.Module && window.Module.SDL2;
    return !!sdl && !sdl.buildAudioOutput && !!sdl.audioContext && sdl.audioContext.state === 'running';
  }

  // A press of a game controller's button starts sound as a key does, where
  // the browser lets sound start without a key or a tap (an installed page,
  // a site the player plays often): a player with only a pad hears the
  // game. The pads are looked at before each of the game's frames, only
  // while the sound is not running. A button seen down for the first time
  // is a press, the one that made the browser announce the pad included.
  var padButtonsDown = {};
  function lookForPadPress() {
    if (soundIsRunning() || !navigator.getGamepads) return;
    var pads = navigator.getGamepads() || [];
    var pressed = false;
    for (var i = 0; i < pads.length; i++) {
      var pad = pads[i];
      if (!pad) continue;
      var before = padButtonsDown[pad.index] || [];
      var now = [];
      for (var b = 0; b < pad.buttons.length; b++) {
        now[b] = !!pad.buttons[b].pressed;
        if (now[b] && !before[b]) pressed = true;
      }
      padButtonsDown[pad.index] = now;
    }
    if (pressed) resumeSound();
  }

  // A game that stopped in play: its frames and its sound end with it, and
  // the message takes its place.
  function gameStopped(line) {
    if (failed) return;
    console.error(line);
    var sdl = window.Module && window.Module.SDL2;
    if (window.Module && window.Module.pauseMainLoop) window.Module.pauseMainLoop();
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'running')
      Promise.resolve(sdl.audioContext.suspend()).catch(function () {});
    showMessage(GAME_STOPPED, true);
  }

  // The game's own files, as addresses met in an error's stack: this script,
  // digest.js, the game's script (a blob address, noted when it is made)
  // and the WebAssembly ('wasm-function[' in every browser's stack lines).
  var digestScript = document.querySelector('script[src^="digest.js"]');
  var gameScripts = [document.currentScript.src, digestScript.src];
  function fromTheGame(stack, file) {
    var where = String(stack || '');
    if (where.indexOf('wasm-function[') >= 0) return true;
    return gameScripts.some(function (address) { return file === address || where.indexOf(address) >= 0; });
  }

  // Whatever escapes the game (an error it cannot catch, thrown from the
  // browser's side of a frame) ends it as one it catches does. Other
  // scripts on the page (a browser extension's, say) may fail as they
  // like: their errors go to the console as warnings, and the game plays on.
  window.addEventListener('error', function (event) {
    var stack = event.error && event.error.stack;
    var what = stack || event.message;
    if (fromTheGame(stack, event.filename)) {
      gameStopped('Hookfin stopped: ' + what);
      return;
    }
    event.preventDefault();
    console.warn('Hookfin plays on after an error of another script: ' + what);
  });
  window.addEventListener('unhandledrejection', function (event) {
    var why = event.reason;
    var what = why && why.stack ? why.stack : String(why);
    if (fromTheGame(why && why.stack, null)) {
      gameStopped('Hookfin stopped: ' + what);
      return;
    }
    event.preventDefault();
    console.warn('Hookfin plays on after a failure of another script: ' + what);
  });

  // The game listens for keys on the window and reads the key's code and
  // key code, as for a real press of the space bar.
  function sendSpace(type) {
    var event = new KeyboardEvent(type, { key: ' ', code: 'Space', bubbles: true, cancelable: true });
    Object.defineProperty(event, 'keyCode', { get: function () { return SPACE_KEY_CODE; } });
    Object.defineProperty(event, 'which', { get: function () { return SPACE_KEY_CODE; } });
    window.dispatchEvent(event);
  }

  function pressSpace() {
    sendSpace('keydown');
    sendSpace('keyup');
  }

  function webAssemblyMissing() {
    return typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function';
  }

  function canvasMissing() {
    var probe = document.createElement('canvas');
    return !probe.getContext || !probe.getContext('2d');
  }

  // One file of the build, read to its end and checked: a missing file, a
  // dropped connection, a cut file and a file from another build all end
  // here in a rejection. `counted(n)` hears of every n bytes that arrive.
  function notDownloaded(text) {
    var error = new Error(text);
    error.download = true;
    return error;
  }

  // `alsoStream(stream)`, when given, gets a copy of the body as it
  // arrives (the WebAssembly is compiled while it downloads).
  function download(file, version, counted, alsoStream) {
    return fetch(file.name + '?v=' + version).catch(function (error) {
      throw notDownloaded(file.name + ': ' + error.message);
    }).then(function (response) {
      if (!response.ok) throw notDownloaded(file.name + ': HTTP ' + response.status);
      var body = response.body;
      if (body && body.tee && alsoStream) {
        var copies = body.tee();
        alsoStream(copies[0]);
        body = copies[1];
      }
      if (!body || !body.getReader) {
        return response.arrayBuffer().then(function (bytes) { counted(bytes.byteLength); return bytes; }, function (error) {
          throw notDownloaded(file.name + ': ' + error.message);
        });
      }
      var reader = body.getReader();
      var parts = [];
      var length = 0;
      function next() {
        return reader.read().then(function (step) {
          if (step.done) return;
          parts.push(step.value);
          length += step.value.length;
          counted(step.value.length);
          return next();
        }, function (error) {
          throw notDownloaded(file.name + ': ' + error.message);
        });
      }
      return next().then(function () {
        var bytes = new Uint8Array(length);
        var at = 0;
        parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
        return bytes.buffer;
      });
    }).then(function (bytes) {
      if (bytes.byteLength !== file.size)
        throw notDownloaded(file.name + ': ' + bytes.byteLength + ' bytes of ' + file.size + ', a cut download');
      // Digests need a secure page (https or this machine); elsewhere the
      // size alone decides.
      if (!window.crypto || !window.crypto.subtle) return bytes;
      return window.hookfinSha256(bytes).then(function (digest) {
        if (digest !== file.sha256) throw notDownloaded(file.name + ': not the file of this build');
        return bytes;
      });
    });
  }

  if (webAssemblyMissing()) {
    showMessage('Hookfin needs WebAssembly, which this browser does not offer or has turned off. ' +
                'Try a current version of Firefox, Chrome, Edge or Safari.', false);
    return;
  }
  if (canvasMissing()) {
    showMessage('Hookfin needs a canvas to draw the sea, and this browser cannot provide one. ' +
                'Try a current version of Firefox, Chrome, Edge or Safari.', false);
    return;
  }

  // A new device pixel ratio (the window moved to a screen of another
  // scale, the browser zoomed) may come without a resize: the query for
  // the present ratio tells, once, and is then made for the new one.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    function changed() {
      if (query.removeEventListener) query.removeEventListener('change', changed);
      else query.removeListener(changed);
      fitCanvas();
      watchPixelRatio();
    }
    if (query.addEventListener) query.addEventListener('change', changed);
    else query.addListener(changed);
  }

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
  watchPixelRatio();
  canvas.focus();

  window.addEventListener('keydown', function (event) {
    resumeSound();
    // Space is the game's key, not the page's scroll.
    if (isSpace(event)) event.preventDefault();
  });

  canvas.addEventListener('pointerdown', function (event) {
    event.preventDefault();
    canvas.focus();
    resumeSound();
    pressSpace();
  });
  // Touch screens count the end of a tap as the gesture that allows sound.
  canvas.addEventListener('pointerup', resumeSound);
  canvas.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // The page's audio output, built at the first press or tap. Building it
  // holds the page up to a second (traced in headless Chromium: 0.4 to 1 s
  // before the game's first picture), and a browser plays no sound before
  // a press or a tap anyway. Until then SDL opens audio on a stand-in with
  // the rate the real output is built with: the processing node SDL asks
  // of it is made on the real output, and SDL's own sound callback moved
  // there, when the player first presses.
  //   Most of that second is the browser looking up the system's audio
  // devices. A silent audio element, loaded at once, has that done in the
  // background while the game downloads (the page's longest pause
  // meanwhile: 17 ms), and the first press then builds the output in
  // about 10 ms (measured in headless Chromium).
  var SOUND_RATE = 44100;  // the game's sounds' own rate
  var SILENCE = 'data:audio/wav;base64,UklGRiQAAABXQVZFZm10IBAAAAABAAEARKwAAIhYAQACABAAZGF0YQAAAAA=';
  function soundOutput() {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType) return undefined;
    var warmUp = null;
    try {
      warmUp = new Audio();
      warmUp.preload = 'auto';
      warmUp.src = SILENCE;
      warmUp.load();
    } catch (error) {
      warmUp = null;  // only slower to build at the first press
    }
    var asked = null;  // the processing node SDL asked for, as SDL left it
    var standIn = {
      sampleRate: SOUND_RATE,
      state: 'suspended',
      destination: {},
      createScriptProcessor: function (size, inputs, outputs) {
        asked = {
          size: size, inputs: inputs, outputs: outputs, onaudioprocess: null, connected: false,
          connect: function () { asked.connected = true; },
          disconnect: function () { asked.connected = false; }
        };
        return asked;
      },
      suspend: function () { return Promise.resolve(); },
      resume: function () { return Promise.resolve(); },
      close: function () { standIn.state = 'closed'; return Promise.resolve(); }
    };
    var sdl = { audioContext: standIn };
    sdl.buildAudioOutput = function () {
      delete sdl.buildAudioOutput;
      warmUp = null;
      if (standIn.state === 'closed') return;
      var real;
      try {
        real = new AudioContextType({ sampleRate: SOUND_RATE });
      } catch (error) {
        console.warn('Hookfin plays without sound: ' + error.message);
        return;
      }
      sdl.audioContext = real;
      if (!asked) return;
      var node = real.createScriptProcessor(asked.size, asked.inputs, asked.outputs);
      node.onaudioprocess = asked.onaudioprocess;
      if (asked.connected) node.connect(real.destination);
      if (sdl.audio && sdl.audio.scriptProcessorNode === asked) sdl.audio.scriptProcessorNode = node;
    };
    return sdl;
  }

  // Offline play: the service worker keeps this build's whole site. It is
  // registered once the game's first picture is on the canvas: its install
  // downloads and checks the whole site again, which would take the
  // processor from the game's start on a slow phone.
  function keepForOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('Hookfin will not play offline: ' + error.message);
    });
  }
  // Looks every 50 ms, on the page's timers rather than its frame
  // callbacks, which are the game's.
  function afterTheFirstPicture(then) {
    setTimeout(function look() {
      if (failed) return;
      if (window.Module.gameFrames) then();
      else setTimeout(look, 50);
    }, 50);
  }

  var byName = {};
  build.files.forEach(function (file) { byName[file.name] = file; });
  var total = build.files.reduce(function (sum, file) { return sum + file.size; }, 0);
  var arrived = 0;
  progress.max = total;
  progress.value = 0;
  loadingText.textContent = 'Loading the sea…';
  function counted(bytes) {
    arrived += bytes;
    progress.value = Math.min(arrived, total);
  }

  // The WebAssembly is compiled while it downloads, where the browser can;
  // elsewhere once it has arrived whole. Either way it is used only once
  // the download has passed its checks.
  var streamed = null;
  function compileWhileDownloading(stream) {
    streamed = WebAssembly.compileStreaming(new Response(stream, { headers: { 'Content-Type': 'application/wasm' } }));
    streamed.catch(function () {});  // a failed download is told by the download
  }
  var canStream = typeof WebAssembly.compileStreaming === 'function' && typeof Response === 'function';
  var downloads = {};
  build.files.forEach(function (file) {
    downloads[file.name] = download(file, build.version, counted,
                                    canStream && file.name === 'hookfin.wasm' ? compileWhileDownloading : null);
  });
  var compiled = downloads['hookfin.wasm'].then(function (bytes) {
    return streamed ? streamed.catch(function () { return WebAssembly.compile(bytes); }) : WebAssembly.compile(bytes);
  });
  var lastErrorLine = '';

  window.Module = {
    canvas: canvas,
    SDL2: soundOutput(),
    print: function (text) { console.log(text); },
    // The game's error lines go to the console; whether it could start is
    // told by its exit status (onExit).
    printErr: function (text) {
      console.error(text);
      lastErrorLine = text;
    },
    instantiateWasm: function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (error) {
        console.error('Hookfin: ' + error);
        showMessage(GAME_STOPPED, true);
      });
      return {};
    },
    getPreloadedPackage: function () { return byName['hookfin.data'].bytes; },
    preMainLoop: lookForPadPress,
    onRuntimeInitialized: function () {
      loading.hidden = true;
      afterTheFirstPicture(keepForOffline);
    },
    // A failure in play ends the game as on a desktop: its line has gone
    // to the console and it exits with status 1. It was in play once it
    // had run a frame (Module.gameFrames).
    onExit: function (status) {
      if (status === 0) return;
      if (window.Module.gameFrames !== undefined) {
        gameStopped('Hookfin stopped with status ' + status);
        return;
      }
      var why = lastErrorLine.replace(/^hookfin: /, '');
      showMessage('The game could not start' + (why ? ': ' + why : '.'), true);
    },
    onAbort: function (what) {
      gameStopped('Hookfin stopped: ' + what);
    }
  };

  Promise.all([downloads['hookfin.js'], downloads['hookfin.data'], compiled]).then(function (got) {
    byName['hookfin.data'].bytes = got[1];
    loadingText.textContent = 'Starting the game…';
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([got[0]], { type: 'text/javascript' }));
    gameScripts.push(script.src);
    script.onerror = function () { showMessage(GAME_STOPPED, true); };
    document.body.appendChild(script);
  }, function (error) {
    console.error('Hookfin: ' + error.message);
    if (!error.download) {
      showMessage(GAME_STOPPED, true);
      return;
    }
    hostHasAnotherBuild().then(function (updated) {
      showMessage(updated ? GAME_UPDATED : FILES_NOT_DOWNLOADED, true);
    });
  });

  // A host may replace the game with a new build while a tab is still
  // downloading the old one: the tab then gets the new build's files,
  // which fail this build's checks, and a reload is the cure. The host's
  // page tells: asked for past every cache (the service worker keeps no
  // answer to this address), it names the build the host has now. No
  // answer within 3 s, or none at all, is a failed download.
  function hostHasAnotherBuild() {
    var address = new URL(window.location.href);
    address.hash = '';
    address.search = '?build=' + Date.now();
    var asked = fetch(address.href, { cache: 'no-store' }).then(function (response) {
      if (!response.ok) return false;
      return response.text().then(function (text) {
        var files = new DOMParser().parseFromString(text, 'text/html').getElementById('game-files');
        return !!files && JSON.parse(files.textContent).version !== build.version;
      });
    }).catch(function () { return false; });
    var waited = new Promise(function (resolve) { setTimeout(function () { resolve(false); }, 3000); });
    return Promise.race([asked, waited]);
  }
})();
