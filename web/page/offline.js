// Offline play: the service worker keeps this build's whole site, the late
// files too. It is registered once the game's first picture is on the
// canvas and the late files have come (or failed): its install downloads
// and checks the whole site again, which would take the processor from the
// game's start on a slow phone, and the link from the late files.
//   The files the page holds already (`held`: { name, bytes }, each checked
// against this build's size and digest as it came) are put first into the
// cache the worker fills, named as web/sw.js names it: its install then
// downloads and checks only the page's own small files. Downloading and
// checking the game's files again, while the game plays, stalled it when
// the sounds arrived (traced in headless Chromium: the worker's thread
// shares the page's process, and a slow phone's few cores).
var KEPT_TYPES = { wasm: 'application/wasm', js: 'text/javascript', flac: 'audio/flac' };
// The worker's name for this build's cache: its scope (this page's folder)
// and the build's version.
var KEPT_CACHE = 'hookfin ' + new URL('./', window.location.href).href + ' ' + build.version;
function keepForOffline(held) {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  var register = function () {
    navigator.serviceWorker.register('sw.js').catch(function (error) {
      console.warn('Hookfin will not play offline: ' + error.message);
      // No worker will fill it or ever clear it away.
      if (window.caches) caches.delete(KEPT_CACHE).catch(function () {});
    });
  };
  handToTheWorker(held).then(register, register);
}

// Each held file not kept yet, under the address the page asked for it by.
function handToTheWorker(held) {
  if (!window.caches) return Promise.resolve();
  return caches.open(KEPT_CACHE).then(function (cache) {
    return Promise.all(held.map(function (file) {
      var address = new URL(file.name + '?v=' + build.version, window.location.href).href;
      return cache.match(address).then(function (kept) {
        if (kept) return undefined;
        var type = KEPT_TYPES[file.name.replace(/^.*[.]/, '')] || 'application/octet-stream';
        return cache.put(address, new Response(file.bytes, { headers: { 'Content-Type': type } }));
      });
    }));
  });
}

// Once the game has taken the sounds (or they failed) and run a frame
// since: its taking them and the worker's start then hold the page in
// turn, not in one moment. A hidden page runs no frames, and nothing of it
// is to be seen: it goes on at once.
function afterTheSoundsAreTaken(then) {
  var takenAt = null;
  setTimeout(function look() {
    if (failed) return;
    var files = window.Module.hookfinLateFiles;
    if (takenAt === null && (files === null || (Array.isArray(files) && files.length === 0))) takenAt = window.Module.gameFrames;
    if (document.hidden || (takenAt !== null && window.Module.gameFrames > takenAt)) then();
    else setTimeout(look, 50);
  }, 50);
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
