// Presses: the space bar, taps and clicks on the sea (handed to the game as
// space presses), and a game controller's buttons, which start sound.

function isSpace(event) {
  return event.code === 'Space' || event.key === ' ' || event.keyCode === SPACE_KEY_CODE;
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

function listenForPresses() {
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
}
