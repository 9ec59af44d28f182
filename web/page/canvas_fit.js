// The canvas's size and place on the page, fitted again on a resize and on
// a new device pixel ratio.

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
