// The start: the page's checks of the browser, the downloads with one
// progress bar, the WebAssembly compiled while it arrives, and the Module
// object through which the game's script finds its canvas, its files,
// its sound and the page's messages.

function webAssemblyMissing() {
  return typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function';
}

// A host whose Content-Security-Policy does not allow WebAssembly refuses
// to compile even the smallest module (8 bytes: the header alone).
function webAssemblyRefused() {
  try {
    new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    return false;
  } catch (error) {
    console.error('Hookfin: ' + error.message);
    return true;
  }
}

function canvasMissing() {
  var probe = document.createElement('canvas');
  return !probe.getContext || !probe.getContext('2d');
}

if (window.location.protocol === 'file:') {
  showMessage(OPENED_FROM_DISK, false);
  return;
}
if (webAssemblyMissing()) {
  showMessage('Hookfin needs WebAssembly, which this browser does not offer or has turned off. ' +
              'Try a current version of Firefox, Chrome, Edge or Safari.', false);
  return;
}
if (webAssemblyRefused()) {
  showMessage(policyBlocks("WebAssembly ('wasm-unsafe-eval')"), false);
  return;
}
if (canvasMissing()) {
  showMessage('Hookfin needs a canvas to draw the sea, and this browser cannot provide one. ' +
              'Try a current version of Firefox, Chrome, Edge or Safari.', false);
  return;
}

fitCanvas();
window.addEventListener('resize', fitCanvas);
watchPixelRatio();
canvas.focus();
listenForPresses();

// The game's script is made by the page from its download (a blob:
// address), which a host's policy may refuse.
var blobScriptsRefused = false;
document.addEventListener('securitypolicyviolation', function (event) {
  if (/^blob/.test(event.blockedURI)) blobScriptsRefused = true;
});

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
var silence = silenceWatch(DOWNLOAD_SILENCE_LIMIT_MS);
var downloads = {};
build.files.forEach(function (file) {
  downloads[file.name] = download(file, build.version, counted, silence,
                                  canStream && file.name === 'hookfin.wasm' ? compileWhileDownloading : null);
});
Promise.all(build.files.map(function (file) { return downloads[file.name]; })).then(silence.stop, silence.stop);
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
    // The service worker keeps the site once the late files are in: its
    // install downloads them too, and would halve the link for them.
    afterTheFirstPicture(function () {
      fetchLateFiles(function (late) {
        afterTheSoundsAreTaken(function () {
          Promise.all(build.files.map(function (file) { return downloads[file.name]; })).then(function (bytes) {
            keepForOffline(build.files.map(function (file, i) { return { name: file.name, bytes: bytes[i] }; }).concat(late));
          });
        });
      });
    });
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

Promise.race([Promise.all([downloads['hookfin.js'], downloads['hookfin.data'], compiled]), silence.silent]).then(function (got) {
  byName['hookfin.data'].bytes = got[1];
  loadingText.textContent = 'Starting the game…';
  var script = document.createElement('script');
  script.src = URL.createObjectURL(new Blob([got[0]], { type: 'text/javascript' }));
  gameScripts.push(script.src);
  // A script refused by the host's policy is told by an event of its own,
  // which may come after the error: the message waits for it.
  script.onerror = function () {
    setTimeout(function () {
      showMessage(blobScriptsRefused ? policyBlocks('blob:') : GAME_STOPPED, !blobScriptsRefused);
    }, 100);
  };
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
