// Browser figures for bench/web_figures.sh: the page in Debian's headless
// Chromium, served from 127.0.0.1 (the web tests' session: a player's
// browser, every picture the game presents tagged with the game frames run).
//   - game speed: over SECONDS of steady play (space pressed every 95
//     frames to keep runs going, and to restart), every game frame over the
//     whole session; and for each run the game frames from its first
//     picture to its game-over picture over the time between them, all
//     runs together, and the slowest and fastest run;
//   - first picture: milliseconds from the start of navigation to the first
//     picture, for LOADS fresh browsers (nothing of the site kept), each
//     navigated once it has finished starting, and again on a second visit
//     in the same browser (files kept by the service worker); and the same
//     cold visit made the moment the browser has launched, while it still
//     loads its own pages (how the figure was measured before);
//   - bytes: every file of the page gzipped at level 9, as a host serving
//     compressed files sends them;
//   - the first picture on a slow mobile connection (Chromium's network
//     emulation: 1.6 Mbit/s down, 150 ms round trips) from a server that
//     gzips as static hosts do (bench/gzip_proxy.js), LOADS fresh browsers
//     each navigated once it has finished starting, and the bytes that came
//     over the link before it (the page's own Resource Timing: the
//     transfer size, headers included, of the page and of every file whose
//     answer had ended by the first picture);
//   - under Chromium's CPU throttling at 4x, 10x and 20x: pictures and
//     game frames a second over SECONDS from 2 s after the throttling is
//     set (Module.gameFrames) once the page has finished its start, and the delay from a press of space on the
//     game-over screen to the first picture of the new run (5 presses).
//
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_bench.js [SECONDS] [LOADS] [PARTS]
// PARTS, a list joined by ",", measures only those of: speed, first,
// at-launch, slow-network, throttled (4x, 10x and 20x), throttled-20 (20x
// alone), sound-arrival (the sounds arriving in play, at 1x and 20x), bytes
// (all of them but throttled-20 and sound-arrival when not given).
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { withSession, SITE } = require('../tests/web/browser_session.js');
const { startGzipProxy } = require('./gzip_proxy.js');
const { soundArrival } = require('./web_arrival.js');

const seconds = Number(process.argv[2] || 10);
const loads = Number(process.argv[3] || 5);
const parts = (process.argv[4] || 'speed,first,at-launch,slow-network,throttled,bytes').split(',');
const FRAMES_BETWEEN_FLAPS = 95;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Runs that began and ended inside the watch: [frames, milliseconds]. The
// time between two pictures is taken between the frame callbacks that drew
// them, where the game reads its clock: a callback that does more before
// its picture (a restart, new score text) would otherwise shorten or
// lengthen a run by a few milliseconds.
function runs(changes) {
  const found = [];
  for (let i = 0; i + 1 < changes.length; i++)
    if (!changes[i].over && changes[i + 1].over)
      found.push([changes[i + 1].frame - changes[i].frame, changes[i + 1].callbackMs - changes[i].callbackMs]);
  return found;
}

async function gameSpeed() {
  let result = null;
  // Steady play: in a browser that has finished starting, once the page
  // has finished its own start (its service worker keeping the site).
  await withSession({ navigate: false, ownBrowser: true }, async (session) => {
    await session.settled();
    await session.navigate();
    await session.siteKept();
    const first = await session.watch();
    const began = Date.now();
    let nextFlap = 0;
    while (Date.now() - began < seconds * 1000) {
      const watch = await session.watch();
      if (watch.frames >= nextFlap) {
        await session.page.keyboard.press('Space');
        nextFlap = watch.frames + FRAMES_BETWEEN_FLAPS;
      }
      await sleep(10);
    }
    const last = await session.watch();
    const found = runs(last.changes);
    const frames = found.reduce((sum, [f]) => sum + f, 0);
    const ms = found.reduce((sum, [, t]) => sum + t, 0);
    const rates = found.map(([f, t]) => (1000 * f) / t);
    result = {
      runs: found.length, frames, seconds: Number((ms / 1000).toFixed(2)),
      framesPerSecond: Number(((1000 * frames) / ms).toFixed(2)),
      slowestRun: Number(Math.min(...rates).toFixed(1)), fastestRun: Number(Math.max(...rates).toFixed(1)),
      // Every game frame from the first picture to the last, runs and
      // game-over screens alike: the rate a player gets over the session.
      // A run's own figure also moves with where the browser happened to
      // hold a callback back: just before its game-over picture, the frames
      // still to be made up are missing from that run.
      wholeSession: Number(((1000 * (last.frames - first.frames)) / (last.lastPictureMs - first.lastPictureMs)).toFixed(2)),
      wholeSessionSeconds: Number(((last.lastPictureMs - first.lastPictureMs) / 1000).toFixed(2)),
    };
  });
  return result;
}

// `settle`: navigate once the fresh browser has finished starting, as a
// player does; otherwise at once, as earlier figures were measured.
async function firstPictures(settle) {
  const first = [];
  const second = [];
  for (let i = 0; i < loads; i++) {
    await withSession({ navigate: false, ownBrowser: true }, async (session) => {
      if (settle) await session.settled();
      await session.navigate();
      first.push((await session.framesAtLeast(1)).firstFrameMs);
      await session.siteKept();
      await session.page.goto('about:blank');
      await session.navigate();
      second.push((await session.framesAtLeast(1)).firstFrameMs);
    });
  }
  return { first: first.map(Math.round), second: second.map(Math.round) };
}

const SLOW_NETWORK = { offline: false, latency: 150, downloadThroughput: (1.6 * 1000 * 1000) / 8, uploadThroughput: (750 * 1000) / 8 };

// What had come over the link by the page's first picture: the page's own
// Resource Timing, in the page's clock.
function bytesBeforeFirstPicture(page) {
  return page.evaluate(() => {
    const first = window.__hookfin.firstFrameMs;
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    const before = entries.filter((entry) => entry.responseEnd > 0 && entry.responseEnd <= first);
    return {
      bytes: before.reduce((sum, entry) => sum + entry.transferSize, 0),
      files: before.map((entry) => new URL(entry.name).pathname.replace(/^\//, '') || '/'),
      after: entries.filter((entry) => !(entry.responseEnd > 0 && entry.responseEnd <= first))
        .map((entry) => new URL(entry.name).pathname.replace(/^\//, '')),
    };
  });
}

async function slowNetworkFirstPictures() {
  const first = [];
  const bytesBefore = [];
  let files = null;
  for (let i = 0; i < loads; i++) {
    await withSession({ navigate: false, ownBrowser: true }, async (session) => {
      const proxy = await startGzipProxy(session.url);
      try {
        session.url = proxy.url;
        const devtools = await session.page.createCDPSession();
        await devtools.send('Network.enable');
        await devtools.send('Network.emulateNetworkConditions', SLOW_NETWORK);
        await session.settled();
        await session.navigate();
        first.push(Math.round((await session.framesAtLeast(1)).firstFrameMs));
        // What was still to come then has had 15 s to arrive.
        await sleep(15000);
        const came = await bytesBeforeFirstPicture(session.page);
        bytesBefore.push(came.bytes);
        files = { before: came.files, after: came.after };
      } finally {
        proxy.close();
      }
    });
  }
  return { first, bytesBefore, files };
}

async function throttled(rate) {
  let result = null;
  await withSession({ ownBrowser: true }, async (session) => {
    const page = session.page;
    await session.framesAtLeast(1);
    // Steady play: once the page has finished its own start (the sounds
    // in and taken, the site kept by its service worker).
    await session.siteKept();
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate });
    // Counted from 2 s later: the callbacks held back while the browser
    // starts throttling are made up by then, and not counted as speed.
    await sleep(2000);
    const start = await session.watch();
    const began = Date.now();
    await sleep(seconds * 1000);
    const end = await session.watch();
    const elapsed = (Date.now() - began) / 1000;
    const delays = [];
    while (delays.length < 5) {
      const over = await session.gameOver();
      await page.keyboard.press('Space');
      const watch = await session.waitForWatch('the new run', (w) => w.changes.some((c) => c.frame > over.frames && !c.over));
      const change = watch.changes.find((c) => c.frame > over.frames && !c.over);
      delays.push(Math.round(change.ms - watch.keyMs));
    }
    result = {
      rate, picturesPerSecond: Number(((end.pictures - start.pictures) / elapsed).toFixed(1)),
      framesPerSecond: Number(((end.frames - start.frames) / elapsed).toFixed(1)),
      pressToPictureMs: delays, pressToPictureMedianMs: median(delays),
    };
  });
  return result;
}

function bytes() {
  const files = [];
  const walk = (dir) => {
    for (const name of fs.readdirSync(dir)) {
      const file = path.join(dir, name);
      if (fs.statSync(file).isDirectory()) walk(file);
      else files.push(path.relative(SITE, file));
    }
  };
  walk(SITE);
  const sizes = {};
  let total = 0;
  for (const name of files) {
    const raw = fs.readFileSync(path.join(SITE, name));
    sizes[name] = { raw: raw.length, gzip: zlib.gzipSync(raw, { level: 9 }).length };
    total += sizes[name].gzip;
  }
  const game = ['hookfin.js', 'hookfin.wasm', 'hookfin.data'].reduce((sum, name) => sum + sizes[name].gzip, 0);
  // The files at the site's top (the page, its script, style, manifest and
  // worker, and the game's three files), without the icons folder.
  const topLevel = files.filter((name) => !name.includes('/')).reduce((sum, name) => sum + sizes[name].gzip, 0);
  return { sizes, gzipTotal: total, gzipTopLevel: topLevel, gzipGame: game };
}

async function main() {
  const figures = { seconds };
  if (parts.includes('speed')) figures.speed = await gameSpeed();
  if (parts.includes('first')) {
    const pictures = await firstPictures(true);
    Object.assign(figures, {
      firstPictureMs: pictures.first, firstPictureMedianMs: median(pictures.first),
      secondVisitMs: pictures.second, secondVisitMedianMs: median(pictures.second),
    });
  }
  if (parts.includes('at-launch')) {
    const unsettled = await firstPictures(false);
    Object.assign(figures, { firstPictureAtLaunchMs: unsettled.first, firstPictureAtLaunchMedianMs: median(unsettled.first) });
  }
  if (parts.includes('slow-network')) {
    const slowNetwork = await slowNetworkFirstPictures();
    Object.assign(figures, {
      slowNetworkMs: slowNetwork.first, slowNetworkMedianMs: median(slowNetwork.first),
      slowNetworkBytesBeforeFirstPicture: slowNetwork.bytesBefore,
      slowNetworkBytesBeforeFirstPictureMedian: median(slowNetwork.bytesBefore), slowNetworkFiles: slowNetwork.files,
    });
  }
  if (parts.includes('throttled')) figures.slow = [await throttled(4), await throttled(10), await throttled(20)];
  else if (parts.includes('throttled-20')) figures.slow = [await throttled(20)];
  if (parts.includes('sound-arrival')) figures.soundArrival = [await soundArrival(1, SITE), await soundArrival(20, SITE)];
  if (parts.includes('bytes')) Object.assign(figures, bytes());
  console.log(JSON.stringify(figures));
}

main().catch((error) => {
  console.error(`web_bench: ${error.message}`);
  process.exit(1);
});
