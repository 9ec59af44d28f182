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
//
// With `arrival`: the sounds held back by the server until 2 s of play
// (under CPU throttling at RATE), then sent; a Chromium trace from their
// sending to 2 s after the game took them, told as the page's main
// thread's tasks of 20 ms and more, each with what took most of it, the
// longest gap between two pictures beside them, and what the other threads
// and processes were busy with meanwhile. The whole trace is written to
// TRACE (which DevTools' Performance panel opens) when given.
//
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_trace.js arrival [RATE, default 1] [TRACE]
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

// The tasks of a trace's renderer main thread at least `longMs` long, each
// with its heaviest inner events; and the busiest threads of every process.
function tellTrace(events, fromUs, toUs, longMs) {
  const threadNames = new Map();
  for (const e of events)
    if (e.ph === 'M' && e.name === 'thread_name') threadNames.set(`${e.pid}:${e.tid}`, e.args.name);
  const inWindow = events.filter((e) => e.ph === 'X' && e.dur !== undefined && e.ts >= fromUs && e.ts <= toUs);
  const mains = [...threadNames].filter(([, name]) => name === 'CrRendererMain').map(([key]) => key);
  const main = mains.map((key) => [key, inWindow.filter((e) => `${e.pid}:${e.tid}` === key)
    .reduce((sum, e) => sum + (e.name === 'RunTask' || e.name === 'ThreadControllerImpl::RunTask' ? e.dur : 0), 0)])
    .sort((a, b) => b[1] - a[1])[0][0];
  const onMain = inWindow.filter((e) => `${e.pid}:${e.tid}` === main);
  const tasks = onMain.filter((e) => e.name === 'ThreadControllerImpl::RunTask' && e.dur >= longMs * 1000);
  console.log(`\nthe page's main thread: tasks of ${longMs} ms and more`);
  for (const task of tasks) {
    const inner = onMain.filter((e) => e !== task && e.ts >= task.ts && e.ts + e.dur <= task.ts + task.dur &&
      !/RunTask/.test(e.name)).sort((a, b) => b.dur - a.dur).slice(0, 5);
    const what = inner.map((e) => {
      const detail = e.args && e.args.data ? (e.args.data.url || e.args.data.functionName || e.args.data.type || '') : '';
      return `${e.name}${detail ? ` (${String(detail).replace(/^.*\//, '').slice(0, 40)})` : ''} ${(e.dur / 1000).toFixed(0)}`;
    }).join(', ');
    console.log(`  at ${((task.ts - fromUs) / 1000).toFixed(0).padStart(5)} ms: ${(task.dur / 1000).toFixed(0).padStart(4)} ms: ${what}`);
  }
  const busy = new Map();
  for (const e of inWindow) {
    if (!/RunTask/.test(e.name)) continue;
    const key = `${e.pid}:${e.tid}`;
    busy.set(key, (busy.get(key) || 0) + e.dur);
  }
  console.log('\nthe busiest threads meanwhile (their tasks, ms):');
  [...busy].sort((a, b) => b[1] - a[1]).slice(0, 10).forEach(([key, us]) =>
    console.log(`  ${(us / 1000).toFixed(0).padStart(6)}  ${threadNames.get(key) || key}${key === main ? ' (the page)' : ''} [${key}]`));
}

async function arrivalTrace(throttle, file) {
  const fs = require('fs');
  const path = require('path');
  const { SITE } = require('../tests/web/browser_session.js');
  const { heldLateFiles, tookTheSounds, notePictureTimes } = require('./web_arrival.js');
  const late = heldLateFiles(SITE);
  await withSession({ intercept: late.intercept, ownBrowser: true }, async (session) => {
    const page = session.page;
    await session.framesAtLeast(1);
    const devtools = await page.createCDPSession();
    await devtools.send('Emulation.setCPUThrottlingRate', { rate: throttle });
    await sleep(2000);
    await notePictureTimes(page);
    const traceFile = file || path.join(require('os').tmpdir(), `hookfin-arrival-${process.pid}.json`);
    await page.tracing.start({ path: traceFile, categories: ['toplevel', 'devtools.timeline', 'disabled-by-default-devtools.timeline', 'v8.execute', 'blink', 'ServiceWorker', 'loading', 'netlog'] });
    await sleep(500);
    const sentAt = await page.evaluate(() => performance.now());
    late.send();
    await tookTheSounds(page);
    await sleep(2000);
    const pictures = await page.evaluate((from) => window.__pictureTimes.filter((ms) => ms >= from), sentAt);
    await page.tracing.stop();
    let longest = 0;
    let at = 0;
    for (let i = 1; i < pictures.length; i++) {
      if (pictures[i] - pictures[i - 1] > longest) [longest, at] = [pictures[i] - pictures[i - 1], pictures[i - 1] - sentAt];
    }
    console.log(`CPU throttled ${throttle}x: the sounds sent; the longest gap between pictures ${longest.toFixed(0)} ms, from ${at.toFixed(0)} ms after`);
    const events = JSON.parse(fs.readFileSync(traceFile, 'utf8')).traceEvents;
    // The trace's clock is the browser's monotonic one: the page's first
    // picture watch event there ties the two.
    const marks = events.filter((e) => e.ph === 'X' && e.name === 'FireAnimationFrame');
    const firstUs = marks.length > 0 ? marks[0].ts : events.find((e) => e.ts > 0).ts;
    const start = Math.min(...events.filter((e) => e.ts > 0 && e.ph === 'X').map((e) => e.ts));
    tellTrace(events, Math.max(start, firstUs) + 400 * 1000, Infinity, 20);
    if (!file) fs.rmSync(traceFile);
  });
}

async function main() {
  if (process.argv[2] === 'arrival') {
    await arrivalTrace(Number(process.argv[3] || 1), process.argv[4]);
    return;
  }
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
