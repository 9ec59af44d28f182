// The game's files downloaded and checked against this build's sizes and
// digests, and a failed download told apart from a host that now has
// another build.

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
