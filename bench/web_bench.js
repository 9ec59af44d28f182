// Browser figures for bench/web_figures.sh: the page in Debian's headless
// Chromium, served from 127.0.0.1 (the web tests' session, same flags).
//   - first frame: milliseconds from the start of navigation to the first
//     frame the game presents, for LOADS fresh browsers (the first load
//     compiles the WebAssembly from nothing; later ones may reuse nothing
//     either, since every browser gets a new profile);
//   - frame rate: frames presented over SECONDS of play, space pressed
//     every 400 ms (flaps, and restarts after a run ends);
//   - bytes: every file of the page gzipped at level 9, as a host serving
//     compressed files sends them.
//
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_bench.js [SECONDS] [LOADS]
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { withSession, SITE } = require('../tests/web/browser_session.js');

const seconds = Number(process.argv[2] || 10);
const loads = Number(process.argv[3] || 5);

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function main() {
  const firstFrames = [];
  for (let i = 0; i < loads; i++) {
    await withSession({}, async (session) => {
      const watch = await session.framesAtLeast(1);
      firstFrames.push(watch.firstFrameMs);
    });
  }
  let rate = 0;
  await withSession({}, async (session) => {
    await session.framesAtLeast(1);
    const start = await session.watch();
    const began = Date.now();
    while (Date.now() - began < seconds * 1000) {
      await session.page.keyboard.press('Space');
      await new Promise((resolve) => setTimeout(resolve, 400));
    }
    const end = await session.watch();
    rate = (end.frames - start.frames) / ((Date.now() - began) / 1000);
  });
  const files = fs.readdirSync(SITE).filter((name) => fs.statSync(path.join(SITE, name)).isFile());
  const bytes = {};
  let total = 0;
  for (const name of files) {
    const raw = fs.readFileSync(path.join(SITE, name));
    bytes[name] = { raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length };
    total += bytes[name].gzip;
  }
  console.log(JSON.stringify({
    seconds, framesPerSecond: Number(rate.toFixed(1)),
    firstFrameMs: firstFrames.map((ms) => Math.round(ms)), firstFrameMedianMs: Math.round(median(firstFrames)),
    bytes, gzipTotal: total,
    pageGzip: bytes['index.html'].gzip + bytes['page.css'].gzip + bytes['page.js'].gzip,
  }));
}

main().catch((error) => {
  console.error(`web_bench: ${error.message}`);
  process.exit(1);
});
