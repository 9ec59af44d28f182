// The page's sounds arriving in play: held back by the server until the
// game has run 2 s (under CPU throttling at a rate from the first picture),
// then sent; the longest gap between two pictures and the game frames a
// second from their sending to 2 s after the game took them or, if later,
// 1 s after the page's service worker has kept the site, beside the 3 s
// before; and how long the game's frame that takes them runs. Each session is a fresh browser, so the page's service worker
// is new to it and installs as a player's first visit has it do.
// Two builds side by side in one run, taking turns a session each, ROUNDS
// times at each rate, so that the machine's load falls on both alike:
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_arrival.js BEFORE-SITE AFTER-SITE [ROUNDS, default 3] [RATES, default 1,20]
// (bench/web_bench.js measures one build the same way, part sound-arrival.)
'use strict';
const fs = require('fs');
const path = require('path');
const { withSession, LATE_FILES } = require('../tests/web/browser_session.js');

// From now on, the moment of every picture the page puts on its canvas
// (window.__pictureTimes).
function notePictureTimes(page) {
  return page.evaluate(() => {
    window.__pictureTimes = [];
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      window.__pictureTimes.push(performance.now());
      return put.apply(this, args);
    };
  });
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// The server's side: the page's requests for the late files are held
// (`intercept`) until `send()`; later ones (a service worker's) are
// answered as any other.
function heldLateFiles(site) {
  const held = [];
  let sent = false;
  return {
    intercept: (request, response, name) => {
      if (sent || !LATE_FILES.some((file) => file.name === name)) return false;
      held.push({ response, bytes: fs.readFileSync(path.join(site, name)) });
      return true;
    },
    send: () => {
      sent = true;
      for (const { response, bytes } of held)
        response.writeHead(200, { 'Content-Type': 'audio/flac', 'Content-Length': bytes.length }).end(bytes);
    },
  };
}

// Until the game has taken the sounds. Polled with a small evaluation (so
// is the worker below): puppeteer's waitForFunction first puts its own
// script bundle in the page, which under 20x throttling held the page for
// 250 ms (traced), just then.
async function tookTheSounds(page) {
  while (!await page.evaluate(() => Array.isArray(window.Module.hookfinLateFiles))) await sleep(50);
}

// Runs in the page before its scripts: times the game's frame callback
// that takes the sounds (the page's list of them turns empty in it).
function timeTheTaking() {
  const frameCallback = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frameCallback((time) => {
    const files = window.Module && window.Module.hookfinLateFiles;
    const waiting = Array.isArray(files) && files.length > 0;
    const began = performance.now();
    callback(time);
    if (waiting && window.Module.hookfinLateFiles.length === 0) window.__takingMs = performance.now() - began;
  });
}

async function soundArrival(rate, site) {
  const late = heldLateFiles(site);
  const intercept = late.intercept;
  let result = null;
  const beforeLoad = (page) => page.evaluateOnNewDocument(timeTheTaking);
  await withSession({ site, intercept, ownBrowser: true, beforeLoad }, async (session) => {
    const page = session.page;
    await session.framesAtLeast(1);
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate });
    await sleep(2000);
    const gaps = () => page.evaluate(() => {
      const list = window.__pictureTimes || [];
      let longest = 0;
      for (let i = 1; i < list.length; i++) longest = Math.max(longest, list[i] - list[i - 1]);
      window.__pictureTimes = [];
      return longest;
    });
    await notePictureTimes(page);
    let start = await session.watch();
    await sleep(3000);
    let end = await session.watch();
    const quiet = { longestGapMs: Math.round(await gaps()), framesPerSecond: Number(((end.frames - start.frames) / 3).toFixed(1)) };
    start = end;
    const sentAt = Date.now();
    late.send();
    await tookTheSounds(page);
    await sleep(2000);
    // And until the page's service worker has kept the site, which its
    // taking the sounds sets going, and a second more.
    while (!await page.evaluate(() => navigator.serviceWorker.getRegistration().then(
      (registration) => !!registration && !!registration.active && registration.active.state === 'activated'))) await sleep(100);
    await sleep(1000);
    end = await session.watch();
    const arrival = {
      longestGapMs: Math.round(await gaps()),
      takingMs: Number((await page.evaluate(() => window.__takingMs)).toFixed(1)),
      framesPerSecond: Number(((end.frames - start.frames) / ((Date.now() - sentAt) / 1000)).toFixed(1)),
    };
    result = { rate, before: quiet, arrival };
  });
  return result;
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor((sorted.length - 1) / 2)];
}

async function main() {
  const [beforeSite, afterSite] = process.argv.slice(2, 4);
  const rounds = Number(process.argv[4] || 3);
  const rates = (process.argv[5] || '1,20').split(',').map(Number);
  if (!beforeSite || !afterSite) {
    console.error('usage: node bench/web_arrival.js BEFORE-SITE AFTER-SITE [ROUNDS] [RATES]');
    process.exit(2);
  }
  const runs = { before: {}, after: {} };
  for (const rate of rates) {
    for (let round = 0; round < rounds; round++) {
      for (const [side, site] of [['before', beforeSite], ['after', afterSite]]) {
        const run = await soundArrival(rate, site);
        (runs[side][rate] = runs[side][rate] || []).push(run);
        console.error(`${rate}x ${side}: ${JSON.stringify(run)}`);
      }
    }
  }
  console.log('| CPU | build | longest gap before they arrive | as they arrive | frames/s as they arrive | the frame that takes them |');
  console.log('|---|---|---|---|---|---|');
  for (const rate of rates) {
    for (const side of ['before', 'after']) {
      const list = runs[side][rate];
      const arrivalGaps = list.map((run) => run.arrival.longestGapMs);
      console.log(`| ${rate}x | ${side} | median ${median(list.map((run) => run.before.longestGapMs))} ms | ` +
        `median ${median(arrivalGaps)} ms (${arrivalGaps.join(', ')}) | ` +
        `median ${median(list.map((run) => run.arrival.framesPerSecond))} (${list.map((run) => run.arrival.framesPerSecond).join(', ')}) | ` +
        `median ${median(list.map((run) => run.arrival.takingMs))} ms |`);
    }
  }
}

if (require.main === module) {
  main().catch((error) => {
    console.error(`web_arrival: ${error.message}`);
    process.exit(1);
  });
}

module.exports = { soundArrival, heldLateFiles, tookTheSounds, notePictureTimes };
