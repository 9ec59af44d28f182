// The game's files downloaded and checked against this build's sizes and
// digests, and a failed download told apart from a host that now has
// another build.

// A download that receives nothing for DOWNLOAD_SILENCE_LIMIT_MS has
// stalled (a host or link that keeps the connection open and sends no
// more): it fails as a dropped one does. The clock is the game's files'
// together, so a file starved by the others on a slow link is not blamed.
// 10 s: a slow link that moves delivers a packet well within it (even at
// 50 kbit/s a full packet comes every quarter of a second), and a link
// losing a packet and its two retries (TCP waits 1, 2, then 4 s) is heard
// again after 7 s.
var DOWNLOAD_SILENCE_LIMIT_MS = 10000;
function silenceWatch(limitMs) {
  var heardAt = Date.now();
  var watch = null;
  var silent = new Promise(function (resolve, reject) {
    watch = setInterval(function () {
      if (Date.now() - heardAt < limitMs) return;
      clearInterval(watch);
      reject(notDownloaded('nothing arrived for ' + limitMs / 1000 + ' s, a stalled download'));
    }, 1000);
  });
  silent.catch(function () {});
  return {
    silent: silent,
    heard: function () { heardAt = Date.now(); },
    stop: function () { clearInterval(watch); }
  };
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
// `silence` hears of every part that arrives, and is stopped where the
// browser cannot tell the parts (a body that is no stream).
function download(file, version, counted, silence, alsoStream) {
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
      silence.stop();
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
        silence.heard();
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
