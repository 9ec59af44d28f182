// The page around the game: it sizes the canvas, keeps the keyboard on the
// game, turns taps and clicks into space presses, shows the loading bar, and
// puts a message in place of a blank page when the game cannot run.
(function () {
  'use strict';

  var GAME_WIDTH = 490;
  var GAME_HEIGHT = 765;
  var SPACE_KEY_CODE = 32;

  var canvas = document.getElementById('canvas');
  var stage = document.getElementById('stage');
  var loading = document.getElementById('loading');
  var progress = document.getElementById('progress');
  var loadingText = document.getElementById('loading-text');
  var message = document.getElementById('message');

  function showMessage(text) {
    loading.hidden = true;
    canvas.hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  // The largest size with the game's proportions that fits the stage;
  // the pixels stay sharp through the stylesheet's image-rendering.
  function fitCanvas() {
    var room = stage.getBoundingClientRect();
    var scale = Math.min(room.width / GAME_WIDTH, room.height / GAME_HEIGHT);
    canvas.style.width = Math.max(1, Math.floor(GAME_WIDTH * scale)) + 'px';
    canvas.style.height = Math.max(1, Math.floor(GAME_HEIGHT * scale)) + 'px';
  }

  function isSpace(event) {
    return event.code === 'Space' || event.key === ' ' || event.keyCode === SPACE_KEY_CODE;
  }

  // Browsers start sound only after a press or a tap on the page.
  function resumeSound() {
    var sdl = window.Module && window.Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }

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

  if (webAssemblyMissing()) {
    showMessage('Hookfin needs WebAssembly, which this browser does not offer or has turned off. ' +
                'Try a current version of Firefox, Chrome, Edge or Safari.');
    return;
  }
  if (canvasMissing()) {
    showMessage('Hookfin needs a canvas to draw the sea, and this browser cannot provide one. ' +
                'Try a current version of Firefox, Chrome, Edge or Safari.');
    return;
  }

  fitCanvas();
  window.addEventListener('resize', fitCanvas);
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

  // Building the page's audio output can take the browser most of a
  // second; done here, while the game's files download and compile, instead
  // of when the game opens audio. SDL takes over this context; pressing or
  // tapping resumes it (resumeSound).
  function openAudioEarly() {
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (!AudioContextType || window.Module.SDL2) return;
    try {
      window.Module.SDL2 = { audioContext: new AudioContextType() };
    } catch (error) {
      // The game opens audio itself, or starts without it.
    }
  }

  window.Module = {
    canvas: canvas,
    preRun: [openAudioEarly],
    // Called while the data downloads, with "(loaded/total)" in the text.
    setStatus: function (text) {
      var counts = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text);
      if (counts) {
        progress.max = Number(counts[2]);
        progress.value = Number(counts[1]);
        if (progress.value >= progress.max) loadingText.textContent = 'Starting the game…';
      }
      if (text === '') loading.hidden = true;
    },
    onRuntimeInitialized: function () {
      progress.value = progress.max;
      loading.hidden = true;
    },
    printErr: function (text) {
      console.error(text);
      // The game's own start-up failures are one line, "hookfin: ...".
      if (/^hookfin: /.test(text)) showMessage('The game could not start: ' + text.slice(9));
    },
    onAbort: function (what) {
      showMessage('The game stopped unexpectedly (' + what + '). Reloading the page starts it again.');
    }
  };

  loadingText.textContent = 'Loading the sea…';
  var script = document.createElement('script');
  script.src = 'hookfin.js';
  script.onerror = function () {
    showMessage('The game could not be loaded. Check the connection and reload the page.');
  };
  document.body.appendChild(script);
})();
