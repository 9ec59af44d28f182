// The page's sounds, which come after its first picture, one case per run:
//   node tests/web/late_sounds_test.js CASE
// Cases are registered with ctest by tests/web.cmake (label `web`).
'use strict';
const fs = require('fs');
const path = require('path');
const { withSession, fail, shownMessage, siteWithDamagedMedia, LATE_FILES, SITE, runCase } = require('./browser_session.js');

const SOURCE_DIR = path.resolve(__dirname, '..', '..');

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

// A WAV file's format (fmt) and samples (data): its chunks, read in turn.
function wavParts(bytes, what) {
  check(bytes.length >= 12 && bytes.toString('latin1', 0, 4) === 'RIFF' && bytes.toString('latin1', 8, 12) === 'WAVE',
    `${what} is no RIFF WAVE file`);
  const parts = {};
  for (let at = 12; at + 8 <= bytes.length;) {
    const id = bytes.toString('latin1', at, at + 4);
    const size = bytes.readUInt32LE(at + 4);
    if (id === 'fmt ') {
      Object.assign(parts, { format: bytes.readUInt16LE(at + 8), channels: bytes.readUInt16LE(at + 10),
        rate: bytes.readUInt32LE(at + 12), bits: bytes.readUInt16LE(at + 22) });
    } else if (id === 'data') {
      parts.data = bytes.subarray(at + 8, at + 8 + size);
    }
    at += 8 + size + (size % 2);
  }
  check(parts.format !== undefined && parts.data !== undefined, `${what} lacks its fmt or data chunk`);
  return parts;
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
  // way, another build's), or arrives as built but is no sound the browser
  // decodes (damaged from its first block on, its frames alone damaged, or
  // a browser without OfflineAudioContext): the game plays on, silently,
  // said once on the console, and goes on to keep the site for offline
  // play (its worker registered). Rows: what goes wrong, how.
  async a_sound_that_fails_leaves_the_game_playing_silently() {
    const name = LATE_FILES[0].name;
    const rows = ['missing', 'cut', 'dropped', 'stalled', 'altered'].map((fault) => [fault, { faults: { [name]: fault } }]);
    rows.push(['damaged', { site: siteWithDamagedMedia(LATE_FILES[0].path) }]);
    // STREAMINFO kept (42 bytes: the mark and that block), all after it zero.
    rows.push(['refused by the decoder', { site: siteWithDamagedMedia(LATE_FILES[0].path, 42) }]);
    rows.push(['no OfflineAudioContext', { inPage: () => {
      delete window.OfflineAudioContext;
      delete window.webkitOfflineAudioContext;
    } }]);
    try {
      for (const [what, options] of rows) {
        let lines = null;
        const beforeLoad = async (page) => {
          lines = consoleLines(page, 'warning');
          if (options.inPage) await page.evaluateOnNewDocument(options.inPage);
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
          await page.waitForFunction(() => window.Module.hookfinLateFiles === null);
          await stillPlaying(session, what);
          const over = await session.gameOver();
          await page.keyboard.press('Space');
          await session.playAfter(over.frames);
          const said = lines.filter((text) => /^Hookfin plays without sound: /.test(text));
          check(said.length === 1, `${what}: the console said ${JSON.stringify(lines)}`);
          await page.waitForFunction(() => window.__workerRegistered === true, { timeout: 10000 })
            .catch(() => fail(`${what}: the page did not go on to keep the site for offline play`));
        });
      }
    } finally {
      for (const [, options] of rows) if (options.site) fs.rmSync(options.site, { recursive: true, force: true });
    }
  },

  // The page decodes the FLAC sounds and hands the game WAV files: each
  // must hold the very samples of the WAV file the desktop reads, at its
  // rate, as 16-bit PCM.
  async the_game_gets_the_very_samples_of_the_wav_files() {
    const beforeLoad = (page) => page.evaluateOnNewDocument(() => {
      // A copy of the files the page hands the game, taken as it hands them.
      let module;
      Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: (value) => {
          module = value;
          let files;
          Object.defineProperty(module, 'hookfinLateFiles', {
            configurable: true,
            enumerable: true,
            get: () => files,
            set: (handed) => {
              if (Array.isArray(handed) && handed.length > 0) {
                window.__handed = handed.map((file) => ({ path: file.path, bytes: Array.from(new Uint8Array(file.bytes)) }));
              }
              files = handed;
            },
          });
        },
      });
    });
    await withSession({ beforeLoad }, async (session) => {
      await session.framesAtLeast(1);
      await session.page.waitForFunction(() => window.__handed !== undefined);
      const handed = await session.page.evaluate(() => window.__handed);
      const expected = LATE_FILES.map((file) => file.path.replace(/[.]flac$/, '.wav')).sort();
      check(JSON.stringify(handed.map((file) => file.path).sort()) === JSON.stringify(expected),
        `the page handed the game ${handed.map((file) => file.path)}, not ${expected}`);
      for (const file of handed) {
        const got = wavParts(Buffer.from(file.bytes), file.path);
        const wanted = wavParts(fs.readFileSync(path.join(SOURCE_DIR, 'media', file.path)), file.path);
        check(got.format === 1 && got.bits === 16, `${file.path}: format ${got.format}, ${got.bits} bits, not 16-bit PCM`);
        check(got.channels === wanted.channels && got.rate === wanted.rate,
          `${file.path}: ${got.channels} channels at ${got.rate} Hz, the committed file ${wanted.channels} at ${wanted.rate} Hz`);
        const ours = new Int16Array(got.data.buffer.slice(got.data.byteOffset, got.data.byteOffset + got.data.length));
        const theirs = new Int16Array(wanted.data.buffer.slice(wanted.data.byteOffset, wanted.data.byteOffset + wanted.data.length));
        check(ours.length === theirs.length, `${file.path}: ${ours.length} samples, the committed file ${theirs.length}`);
        const differs = ours.findIndex((sample, i) => sample !== theirs[i]);
        check(differs === -1, `${file.path}: sample ${differs} is ${ours[differs]}, the committed file's ${theirs[differs]}`);
      }
    });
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
