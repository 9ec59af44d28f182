// The page's sounds, which come after its first picture, one case per run:
//   node tests/web/late_sounds_test.js CASE
// Cases are registered with ctest by tests/web.cmake (label `web`).
'use strict';
const fs = require('fs');
const path = require('path');
const { withSession, fail, shownMessage, siteWithDamagedMedia, LATE_FILES, SITE, runCase } = require('./browser_session.js');

function check(condition, text) {
  if (!condition) fail(text);
}

// The console's lines of one kind ('warning', 'error') of a session's page.
function consoleLines(page, kind) {
  const lines = [];
  page.on('console', (message) => {
    if (message.type() === kind || (kind === 'warning' && message.type() === 'warn')) lines.push(message.text());
  });
  return lines;
}

// Once the first press has built the page's audio output: counts the
// buffers SDL fills with anything but silence (window.__heard).
async function listenToTheGame(page) {
  await page.waitForFunction(() => {
    const sdl = window.Module.SDL2;
    return sdl.audioContext instanceof AudioContext && sdl.audioContext.state === 'running' &&
      sdl.audio && sdl.audio.currentOutputBuffer instanceof AudioBuffer;
  });
  await page.evaluate(() => {
    const node = window.Module.SDL2.audio.scriptProcessorNode;
    const fill = node.onaudioprocess;
    window.__heard = 0;
    node.onaudioprocess = (event) => {
      fill(event);
      if (event.outputBuffer.getChannelData(0).some((sample) => sample !== 0)) window.__heard += 1;
    };
  });
}

// Flaps every 95 frames (which keeps the shark in the sea, near the
// middle) from frame `from` until the run ends, most often on a hook (whose
// sound then plays); the frame watch at its game-over picture.
async function flapUntilOver(session, from) {
  let nextFlap = from;
  for (;;) {
    const watch = await session.watch();
    if (watch.over) return watch;
    if (watch.frames >= nextFlap) {
      await session.page.keyboard.press('Space');
      nextFlap = watch.frames + 95;
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

// A new run started by a press on the game-over screen: its first frame.
async function newRun(session) {
  const ended = await session.gameOver();
  await session.page.keyboard.press('Space');
  const started = await session.playAfter(ended.frames);
  return started.changes.find((change) => change.frame > ended.frames && !change.over).frame;
}

// The game plays on: 60 more frames, and no message in its place.
async function stillPlaying(session, what) {
  const frames = (await session.watch()).frames;
  await session.framesAtLeast(frames + 60);
  const shown = await shownMessage(session.page);
  check(!shown.shown && shown.canvas, `${what}: the page says '${shown.text}' in place of the game`);
}

const CASES = {
  // The sounds are asked for only once the first picture is up, and held
  // back here (a byte every 2 s, a slow link that moves, so that a busy
  // machine's slow test does not look like a stalled one): a press meanwhile kicks the shark at once, and the run's
  // end is silent. Once they arrive the game takes them, and the next
  // run's end is heard.
  async sounds_come_after_the_first_picture() {
    const held = [];
    const intercept = (request, response, name) => {
      const late = LATE_FILES.find((file) => file.name === name);
      if (!late) return false;
      const file = { response, bytes: fs.readFileSync(path.join(SITE, name)), sent: 0 };
      response.writeHead(200, { 'Content-Type': 'audio/flac', 'Content-Length': file.bytes.length, 'Cache-Control': 'no-cache' });
      file.trickle = setInterval(() => {
        if (file.sent < file.bytes.length - 1) response.write(file.bytes.subarray(file.sent, ++file.sent));
      }, 2000);
      held.push(file);
      return true;
    };
    await withSession({ intercept }, async (session) => {
      const page = session.page;
      const first = await session.framesAtLeast(1);
      await session.waitForWatch('the page to ask for the late files', () => held.length === LATE_FILES.length);
      // A kick before they arrive, in a run started by a press (the first
      // run ends within a second): the shark rises within a few frames.
      // (A busy machine may see the shark only once it has fallen out:
      // then another run.)
      let before = null;
      let kicked = null;
      for (let attempt = 0; attempt < 3 && !(kicked && kicked.highestShark !== null); attempt++) {
        await session.framesAtLeast((await newRun(session)) + 5);
        before = await page.evaluate(() => {
          window.__hookfin.highestShark = null;
          return { top: window.__hookfin.sharkTop, frames: window.__hookfin.frames };
        });
        if (before.top === null) continue;
        await page.keyboard.press('Space');
        kicked = await session.framesAtLeast(before.frames + 25);
      }
      check(kicked && before.top !== null && kicked.highestShark !== null && kicked.highestShark < before.top - 10,
        `the shark stood at ${before.top} before the press and rose no higher than ${kicked.highestShark}`);
      await listenToTheGame(page);
      const over = await flapUntilOver(session, before.frames + 95);
      await session.framesAtLeast(over.frames + 60);
      const silent = await page.evaluate(() => ({ heard: window.__heard, late: window.Module.hookfinLateFiles }));
      check(silent.late === undefined, `the late files are ${JSON.stringify(silent.late)} while held back`);
      check(silent.heard === 0, `${silent.heard} buffers of sound played before the sounds arrived`);

      for (const file of held) {
        clearInterval(file.trickle);
        file.response.end(file.bytes.subarray(file.sent));
      }
      await page.waitForFunction(() => Array.isArray(window.Module.hookfinLateFiles) && window.Module.hookfinLateFiles.length === 0);
      // A run or three: one ends on a hook or meets a monster.
      for (let run = 0; run < 3 && await page.evaluate(() => window.__heard) === 0; run++) {
        const ended = await flapUntilOver(session, (await newRun(session)) + 10);
        await session.framesAtLeast(ended.frames + 60);
      }
      check(await page.evaluate(() => window.__heard) > 0, 'no sound was heard in three runs after the sounds arrived');

      const asked = await page.evaluate((names) => performance.getEntriesByType('resource')
        .filter((entry) => names.some((name) => new URL(entry.name).pathname === `/${name}`))
        .map((entry) => entry.startTime), LATE_FILES.map((file) => file.name));
      check(asked.length === LATE_FILES.length && asked.every((ms) => ms > first.firstFrameMs),
        `the late files were asked for at ${asked.map(Math.round)} ms, the first picture was at ${Math.round(first.firstFrameMs)} ms`);
    });
  },

  // A sound file that does not arrive (missing, cut, dropped, stalled half
  // way, another build's), or arrives as built but cannot be decoded: the
  // game plays on, silently, said once on the console, and goes on to keep
  // the site for offline play (its worker registered). Rows: what goes wrong, the console line.
  async a_sound_that_fails_leaves_the_game_playing_silently() {
    const name = LATE_FILES[0].name;
    const rows = ['missing', 'cut', 'dropped', 'stalled', 'altered'].map((fault) =>
      [fault, { faults: { [name]: fault } }, 'warning', /^Hookfin plays without sound: /]);
    rows.push(['damaged', { site: siteWithDamagedMedia(LATE_FILES[0].path) }, 'error',
      new RegExp(`^hookfin: cannot load "?${LATE_FILES[0].path}.*: the game plays silently$`)]);
    try {
      for (const [what, options, kind, line] of rows) {
        let lines = null;
        const beforeLoad = async (page) => {
          lines = consoleLines(page, kind);
          await page.evaluateOnNewDocument(() => {
            const workers = navigator.serviceWorker;
            const register = workers.register.bind(workers);
            workers.register = (...args) => {
              window.__workerRegistered = true;
              return register(...args);
            };
          });
        };
        await withSession({ ...options, beforeLoad, allowProblems: true }, async (session) => {
          const page = session.page;
          await session.framesAtLeast(1);
          await page.keyboard.press('Space');
          await page.waitForFunction((expected) => window.Module.hookfinLateFiles === expected ||
            (Array.isArray(expected) && Array.isArray(window.Module.hookfinLateFiles)),
          {}, what === 'damaged' ? [] : null);
          await stillPlaying(session, what);
          const over = await session.gameOver();
          await page.keyboard.press('Space');
          await session.playAfter(over.frames);
          const said = lines.filter((text) => line.test(text));
          check(said.length === 1, `${what}: the console said ${JSON.stringify(lines)}`);
          await page.waitForFunction(() => window.__workerRegistered === true, { timeout: 10000 })
            .catch(() => fail(`${what}: the page did not go on to keep the site for offline play`));
        });
      }
    } finally {
      fs.rmSync(rows[rows.length - 1][1].site, { recursive: true, force: true });
    }
  },

  // A host that knows no type for the sound files sends them as
  // application/octet-stream: the game takes them all the same.
  async sounds_served_without_their_type_play() {
    const faults = Object.fromEntries(LATE_FILES.map((file) => [file.name, 'untyped']));
    await withSession({ faults }, async (session) => {
      await session.framesAtLeast(1);
      await session.page.waitForFunction(() => Array.isArray(window.Module.hookfinLateFiles) &&
        window.Module.hookfinLateFiles.length === 0);
      await stillPlaying(session, 'sounds without their type');
    });
  },
};

runCase(CASES, 'late_sounds_test.js');
