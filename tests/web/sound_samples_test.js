// The page turns the browser's decoded sounds (floats) back into 16-bit
// samples (web/page/sound_files.js): every sample must come back exact,
// whichever way the browser made its floats. Plain node, no browser: the
// page's part is run as it stands, on every 16-bit sample made a float each
// browser's way, in two channels (one rising, one falling) to check their
// interleaving too.
//   node tests/web/sound_samples_test.js
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const source = fs.readFileSync(path.join(__dirname, '..', '..', 'web', 'page', 'sound_files.js'), 'utf8');
const { wavFile } = vm.runInNewContext(`${source}\n({ wavFile });`, { window: {} });

const ROWS = [
  ['Firefox, WebKit through GStreamer: x / 32768', (x) => Math.fround(x / 32768)],
  ['Chromium: x / 32768 below zero, x / 32767 above', (x) => Math.fround(x < 0 ? x / 32768 : x / 32767)],
];

const rising = Int16Array.from({ length: 65536 }, (_, i) => i - 32768);
const falling = rising.slice().reverse();
let failed = 0;
for (const [browser, toFloat] of ROWS) {
  const wav = Buffer.from(wavFile([Float32Array.from(rising, toFloat), Float32Array.from(falling, toFloat)], 44100));
  const samples = new Int16Array(wav.buffer.slice(wav.byteOffset + 44, wav.byteOffset + wav.length));
  const wrong = [];
  for (let i = 0; i < rising.length; i++) {
    if (samples[2 * i] !== rising[i]) wrong.push(`${rising[i]} came back as ${samples[2 * i]}`);
    if (samples[2 * i + 1] !== falling[i]) wrong.push(`${falling[i]} came back as ${samples[2 * i + 1]} (second channel)`);
  }
  if (samples.length !== 2 * rising.length) wrong.push(`${samples.length} samples for ${2 * rising.length}`);
  if (wrong.length > 0) {
    failed += 1;
    console.error(`${browser}: ${wrong.length} samples wrong: ${wrong.slice(0, 5).join(', ')}`);
  }
}
if (failed > 0) process.exit(1);
console.log('every 16-bit sample comes back exact');
