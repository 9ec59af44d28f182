// The page's sound: the audio stand-in SDL opens audio on, the real output
// built at the first press or tap, and the sound started again after the
// browser stopped it.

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
var SOUND_RATE = build.soundRate;  // the rate the game opens its sound at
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
