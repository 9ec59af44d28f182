// The page's sounds cross the link as FLAC (lossless, under half the bytes
// of WAV) and are decoded here, by the browser's own decoder, so that the
// game carries no decoder of its own: each is handed to the game as a
// 16-bit PCM WAV file of the very same samples, which it loads as a
// desktop loads its WAV files.

// A FLAC file's own rate and channels, from its STREAMINFO block (always
// its first); null for a file that is no FLAC or has no rate.
function flacFacts(bytes) {
  var view = new DataView(bytes);
  if (bytes.byteLength < 42 || view.getUint32(0) !== 0x664c6143 /* fLaC */ ||
      (view.getUint8(4) & 0x7f) !== 0 || view.getUint32(4) % 0x1000000 !== 34) return null;
  var rate = (view.getUint16(18) << 4) | (view.getUint8(20) >> 4);
  var channels = ((view.getUint8(20) >> 1) & 7) + 1;
  if (rate === 0) return null;
  return { rate: rate, channels: channels };
}

// Browsers hand a decoded 16-bit sample x on as a float: x / 32768 (Firefox,
// WebKit through GStreamer), or in Chromium x / 32768 below zero and
// x / 32767 above. Both give back x exactly: the first as f * 32768, the second as
// Math.round(f * 32767). Per sample the two cannot be told apart (Chromium's
// 32766 is the float Firefox makes of 32767, and so on down to 32736), but
// per sound they can: only Chromium's way leaves positive samples that are
// no whole multiple of 1 / 32768.
function positiveScale(channels) {
  for (var c = 0; c < channels.length; c++) {
    var data = channels[c];
    for (var i = 0; i < data.length; i++) {
      var scaled = data[i] * 32768;
      if (data[i] > 0 && scaled !== Math.floor(scaled)) return 32767;
    }
  }
  return 32768;
}

function pcmSample(f, positiveScale) {
  var x = Math.round(f * (f > 0 ? positiveScale : 32768));
  return x < -32768 ? -32768 : x > 32767 ? 32767 : x;
}

// The decoded channels as a WAV file: RIFF, fmt (PCM, 16 bits), data, the
// samples interleaved, little-endian.
function wavFile(channels, rate) {
  var count = channels.length;
  var frames = channels[0].length;
  var bytes = new ArrayBuffer(44 + frames * count * 2);
  var view = new DataView(bytes);
  function text(at, chars) {
    for (var i = 0; i < chars.length; i++) view.setUint8(at + i, chars.charCodeAt(i));
  }
  text(0, 'RIFF');
  view.setUint32(4, bytes.byteLength - 8, true);
  text(8, 'WAVE');
  text(12, 'fmt ');
  view.setUint32(16, 16, true);
  view.setUint16(20, 1, true);  // PCM
  view.setUint16(22, count, true);
  view.setUint32(24, rate, true);
  view.setUint32(28, rate * count * 2, true);
  view.setUint16(32, count * 2, true);
  view.setUint16(34, 16, true);
  text(36, 'data');
  view.setUint32(40, frames * count * 2, true);
  var scale = positiveScale(channels);
  var at = 44;
  for (var i = 0; i < frames; i++) {
    for (var c = 0; c < count; c++) {
      view.setInt16(at, pcmSample(channels[c][i], scale), true);
      at += 2;
    }
  }
  return bytes;
}

// One FLAC file decoded at its own rate (the browser then resamples
// nothing), as a WAV file. The callback form of decodeAudioData: older
// Safari's webkitOfflineAudioContext knows no other.
function decodedSound(name, bytes) {
  var why = function (text) { return new Error(name + ': ' + text); };
  var OfflineContext = window.OfflineAudioContext || window.webkitOfflineAudioContext;
  if (!OfflineContext) return Promise.reject(why('this browser offers no OfflineAudioContext to decode it'));
  var facts = flacFacts(bytes);
  if (!facts) return Promise.reject(why('not a FLAC file this page can read'));
  return new Promise(function (resolve, reject) {
    // The context's own length bounds its rendering, not what it decodes.
    var context = new OfflineContext(facts.channels, 1, facts.rate);
    var decoding = context.decodeAudioData(bytes, resolve, function (error) {
      reject(why('the browser cannot decode it' + (error && error.message ? ' (' + error.message + ')' : '')));
    });
    if (decoding && decoding.catch) decoding.catch(function () {});  // told by the callback
  }).then(function (sound) {
    if (sound.length === 0) throw why('it decodes to nothing');
    var channels = [];
    for (var c = 0; c < sound.numberOfChannels; c++) channels.push(sound.getChannelData(c));
    return wavFile(channels, sound.sampleRate);
  });
}

// The late files as the game is to have them, { path, bytes }: a FLAC
// sound decoded, under its name with .wav for .flac; any other file as it
// came. Rejected when a sound cannot be decoded.
function filesForTheGame(files, arrivals) {
  return Promise.all(files.map(function (file, i) {
    if (!/[.]flac$/.test(file.path)) return { path: file.path, bytes: arrivals[i] };
    return decodedSound(file.name, arrivals[i]).then(function (wav) {
      return { path: file.path.replace(/[.]flac$/, '.wav'), bytes: wav };
    });
  }));
}
