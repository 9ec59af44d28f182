// Offline play: the service worker keeps this build's whole site, the late
// files too. It is registered once the game's first picture is on the
// canvas and the late files have come (or failed): its install downloads
// and checks the whole site again, which would take the processor from the
// game's start on a slow phone, and the link from the late files.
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
