// Where the page's main thread spends its time while the game plays, under
// Chromium's CPU throttling: a DevTools CPU profile (V8's sampling
// profiler, JavaScript and WebAssembly on one stack) of SECONDS of play,
// with space pressed every 95 game frames. Each sample is put in the first
// group its stack matches:
//   - the bench's own watch of each picture (not on a player's page);
//   - present: the shown frame reaching the canvas (present_frame and all
//     it calls: SDL's window-surface present, its JavaScript pixel copy,
//     the browser's putImageData);
//   - drawing, in every frame a callback runs, shown or not (blits, turns,
//     text);
//   - the rest of the game's callback (rules, timers, events, schedule);
//   - sound: the mixer, called from the page's audio processing;
//   - everything else (the browser, garbage collection, idle).
// The whole profile is written to PROFILE (a .cpuprofile that DevTools
// opens) when given.
// WebAssembly functions have names only in a build linked with
// --profiling-funcs (configure the web build with
// -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs); the groups need them.
//
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_trace.js [RATE, default 10] [SECONDS, default 5] [top N functions, default 25] [PROFILE]
//
// With `start` instead: a cold visit, profiled from navigation to the first
// picture, told as a timeline: the page's downloads (Resource Timing) and,
// for every 50 ms, the functions the main thread spent it in.
//
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_trace.js start [network: fast or slow] [PROFILE]
'use strict';
const { withSession } = require('../tests/web/browser_session.js');
const { startGzipProxy } = require('./gzip_proxy.js');

const rate = Number(process.argv[2] || 10);
const seconds = Number(process.argv[3] || 5);
const top = Number(process.argv[4] || 25);
const profileFile = process.argv[5];
const FRAMES_BETWEEN_FLAPS = 95;

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// In order: the first that matches a sample's stack (innermost first) names it.
// `names` are the stack's function names, `urls` their scripts'. The
// optimiser folds loop_once and run_unshown_frame into their caller, so a
// frame's drawing is told by what it calls.
const GROUPS = [
  // The bench's own look at every picture (browser_session.js), which a
  // player's page does not have.
  ['the picture watch of the bench', (names, urls) => urls.some((u) => /pptr|puppeteer/.test(u))],
  ['present', (names) => names.some((n) => /present_frame|SDL_UpdateWindowSurface|present_window_surface/.test(n))],
  ['drawing (every frame run)', (names) => names.some((n) => /SDL_UpperBlit|SDL_LowerBlit|SDL_FillRect|rotozoom|rotate_smooth|TTF_|draw_|draw_score_text|SDL_FreeSurface|SDL_CreateRGBSurface/.test(n))],
  ['rest of the frames: rules, timers, events', (names) => names.some((n) => /run_due_frames|browser_frame_callback|run_frame|loop_once|run_unshown_frame/.test(n))],
  ['sound (the mixer, on the main thread)', (names) => names.some((n) => /onaudioprocess/.test(n))],
  ['idle', (names) => names[0] === '(idle)'],
  ['garbage collector', (names) => names[0] === '(garbage collector)'],
  ['everything else', () => true],
];

function nameOf(node) {
  const frame = node.callFrame;
  const where = frame.url ? ` ${frame.url.replace(/^.*\//, '').replace(/\?.*$/, '')}:${frame.lineNumber + 1}:${frame.columnNumber + 1}` : '';
  return (frame.functionName || '(anonymous)') + where;
}

function summarise(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const parent = new Map();
  for (const node of profile.nodes) for (const child of node.children || []) parent.set(child, node.id);
  const self = new Map();
  const groups = new Map(GROUPS.map(([name]) => [name, 0]));
  let total = 0;
  profile.samples.forEach((id, i) => {
    const ms = (profile.timeDeltas[i + 1] !== undefined ? profile.timeDeltas[i + 1] : 0) / 1000;
    total += ms;
    const names = [];
    const urls = [];
    for (let at = id; at !== undefined; at = parent.get(at)) {
      names.push(byId.get(at).callFrame.functionName);
      urls.push(byId.get(at).callFrame.url);
    }
    const group = GROUPS.find(([, test]) => test(names, urls))[0];
    groups.set(group, groups.get(group) + ms);
    const key = nameOf(byId.get(id));
    self.set(key, (self.get(key) || 0) + ms);
  });
  return { total, groups, self };
}

// Chromium's network emulation for a slow mobile connection, and a server
// that gzips what a static host gzips.
const SLOW_NETWORK = { offline: false, latency: 150, downloadThroughput: (1.6 * 1000 * 1000) / 8, uploadThroughput: (750 * 1000) / 8 };

async function startTimeline(network, file) {
  await withSession({ navigate: false, ownBrowser: true }, async (session) => {
    const page = session.page;
    const proxy = network === 'slow' ? await startGzipProxy(session.url) : null;
    if (proxy) session.url = proxy.url;
    const devtools = await page.createCDPSession();
    if (network === 'slow') {
      await devtools.send('Network.enable');
      await devtools.send('Network.emulateNetworkConditions', SLOW_NETWORK);
    }
    await devtools.send('Profiler.enable');
    await devtools.send('Profiler.setSamplingInterval', { interval: 200 });
    await session.settled();
    await devtools.send('Profiler.start');
    await session.navigate();
    const first = (await session.framesAtLeast(1)).firstFrameMs;
    const { profile } = await devtools.send('Profiler.stop');
    if (file) require('fs').writeFileSync(file, JSON.stringify(profile));
    const resources = await page.evaluate(() => performance.getEntriesByType('resource').map((r) => ({
      name: r.name.replace(/^.*\//, '').replace(/\?.*$/, ''), start: r.startTime, response: r.responseStart, end: r.responseEnd,
      bytes: r.encodedBodySize })));
    console.log(`first picture ${first.toFixed(0)} ms after navigation (${network} network)\n`);
    for (const r of resources)
      console.log(`${r.name.padEnd(22)} asked at ${r.start.toFixed(0).padStart(5)} ms, first byte ${r.response.toFixed(0).padStart(5)}, last ${r.end.toFixed(0).padStart(5)} (${r.bytes} bytes on the wire)`);
    if (proxy) proxy.close();
    const byId = new Map(profile.nodes.map((node) => [node.id, node]));
    let at = profile.startTime;
    const windows = new Map();
    profile.samples.forEach((id, i) => {
      at += profile.timeDeltas[i];
      const name = byId.get(id).callFrame.functionName || '(anonymous)';
      if (name === '(idle)') return;
      const slot = Math.floor((at - profile.startTime) / 1000 / 50);
      if (!windows.has(slot)) windows.set(slot, new Map());
      const w = windows.get(slot);
      const ms = (profile.timeDeltas[i + 1] || 0) / 1000;
      w.set(name, (w.get(name) || 0) + ms);
    });
    console.log('\nmain thread, 50 ms at a time from the profile\'s start, just before navigation (idle left out):');
    for (const [slot, w] of [...windows].sort((a, b) => a[0] - b[0])) {
      const busy = [...w.values()].reduce((sum, ms) => sum + ms, 0);
      const named = [...w].sort((a, b) => b[1] - a[1]).slice(0, 4).map(([name, ms]) => `${name.slice(0, 40)} ${ms.toFixed(0)}`).join(', ');
      console.log(`${String(slot * 50).padStart(5)} ms: busy ${busy.toFixed(0).padStart(2)} ms: ${named}`);
    }
  });
}

async function main() {
  if (process.argv[2] === 'start') {
    await startTimeline(process.argv[3] || 'fast', process.argv[4]);
    return;
  }
  await withSession({ ownBrowser: true }, async (session) => {
    const page = session.page;
    await session.framesAtLeast(1);
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate });
    await devtools.send('Profiler.enable');
    await devtools.send('Profiler.setSamplingInterval', { interval: 500 });
    const frames0 = await page.evaluate(() => window.Module.gameFrames);
    const pictures0 = (await session.watch()).pictures;
    await devtools.send('Profiler.start');
    const began = Date.now();
    let nextFlap = 0;
    while (Date.now() - began < seconds * 1000) {
      const frames = await page.evaluate(() => window.Module.gameFrames);
      if (frames >= nextFlap) {
        await page.keyboard.press('Space');
        nextFlap = frames + FRAMES_BETWEEN_FLAPS;
      }
      await sleep(50);
    }
    const { profile } = await devtools.send('Profiler.stop');
    if (profileFile) require('fs').writeFileSync(profileFile, JSON.stringify(profile));
    const elapsed = (Date.now() - began) / 1000;
    const frames = (await page.evaluate(() => window.Module.gameFrames)) - frames0;
    const pictures = (await session.watch()).pictures - pictures0;
    const { total, groups, self } = summarise(profile);
    console.log(`CPU throttled ${rate}x, ${elapsed.toFixed(1)} s: ${(frames / elapsed).toFixed(1)} game frames/s, ${(pictures / elapsed).toFixed(1)} pictures/s`);
    console.log(`\n| where the main thread's time goes | ms | share |\n|---|---|---|`);
    for (const [name, ms] of groups) console.log(`| ${name} | ${ms.toFixed(0)} | ${(100 * ms / total).toFixed(1)} % |`);
    console.log(`\nTop ${top} functions by self time:`);
    [...self.entries()].sort((a, b) => b[1] - a[1]).slice(0, top)
      .forEach(([name, ms]) => console.log(`${ms.toFixed(0).padStart(7)} ms ${(100 * ms / total).toFixed(1).padStart(5)} %  ${name}`));
  });
}

main().catch((error) => {
  console.error(`web_trace: ${error.message}`);
  process.exit(1);
});
