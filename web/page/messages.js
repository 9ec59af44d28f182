// Failure messages: a plain message with a Reload button in place of the
// game when its files cannot be downloaded, it cannot start, or it stops
// in play; and what tells the game's own failures from other scripts'.

var FILES_NOT_DOWNLOADED = "The game's files could not be downloaded. Check the connection, then reload the page.";
var GAME_UPDATED = 'Hookfin was updated while it was downloading. Reload the page to play the new version.';
var GAME_STOPPED = 'The game stopped unexpectedly. Reload the page to play again.';
var OPENED_FROM_DISK = 'Hookfin has to be served by a web server: a browser does not let a page opened from disk ' +
  "download the game's files. Serve this folder with Hookfin's scripts/web-serve.js " +
  '(node scripts/web-serve.js FOLDER) or upload it to any static web host, then open its address.';
// Reloading cannot help here: the host has to change its policy.
function policyBlocks(what) {
  return "This host's security policy blocks the game. The host must allow " + what +
         ' in its Content-Security-Policy (script-src).';
}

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
