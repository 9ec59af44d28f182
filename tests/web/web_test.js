// The browser build played in headless Chromium, one case per run:
//   node tests/web/web_test.js CASE
// Cases are registered with ctest by tests/web.cmake (label `web`).
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {
  withSession, stoppable, withoutWebAudio, canvasRefusesAPicture, SITE, LATE_FILES, LONG_WAIT_MS, fail,
  shownMessage, siteVersion, copySite, SLOW_PAUSE_MS, rebuildSite, siteWithDamagedMedia, scriptedGamepad, padPress, runCase,
} = require('./browser_session.js');
const { createStaticHost } = require('./static_host.js');

const GAME_FILES = ['hookfin.js', 'hookfin.wasm', 'hookfin.data'];
const FILES_NOT_DOWNLOADED = "The game's files could not be downloaded. Check the connection, then reload the page.";
const GAME_STOPPED = 'The game stopped unexpectedly. Reload the page to play again.';
const policyBlocks = (what) => "This host's security policy blocks the game. The host must allow " + what +
  ' in its Content-Security-Policy (script-src).';

// The rate the game opens its sound at, from the game's own header.
const SOUND_RATE = Number((/constexpr int kSoundRate = (\d+);/.exec(fs.readFileSync(
  path.resolve(__dirname, '..', '..', 'src', 'platform', 'sound_output.h'), 'utf8')) || [])[1]);

const GAME_WIDTH = 490;
const GAME_HEIGHT = 765;
// The coral floor covers the bottom of the screen and moves every frame.
const FLOOR_TOP = 655;
// Presses that keep the shark near the middle: a flap lifts it for 50
// frames and it is back where it was after 100.
const FRAMES_BETWEEN_FLAPS = 95;
const FRAMES_BEFORE_FIRST_FLAP = 10;

function check(condition, text) {
  if (!condition) fail(text);
}

function sameNumbers(a, b) {
  return a.length === b.length && a.every((value, i) => value === b[i]);
}

// Frames from the first in play to the first game-over frame after `since`.
function runLength(watch, since) {
  const start = watch.changes.find((change) => change.frame > since && !change.over);
  const end = start && watch.changes.find((change) => change.frame > start.frame && change.over);
  return end ? end.frame - start.frame : null;
}

async function pressSpaceAndWaitForPlay(session) {
  const before = (await session.watch()).frames;
  await session.page.keyboard.press('Space');
  await session.playAfter(before);
  return before;
}

async function canvasCentre(page) {
  const box = await (await page.$('#canvas')).boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Presses space once the game has run `frame` frames.
async function pressAtFrame(session, frame) {
  await session.framesAtLeast(frame);
  await session.page.keyboard.press('Space');
}

// Away from the page for `ms`: another tab in front, as a player switches
// tabs. The pictures presented meanwhile are counted.
async function awayFor(session, ms) {
  const other = await session.context.newPage();
  await other.bringToFront();
  const hidden = await session.page.evaluate(() => document.visibilityState);
  check(hidden === 'hidden', `the page is '${hidden}' with another tab in front`);
  const away = await session.watch();
  await sleep(ms);
  const back = await session.watch();
  await session.page.bringToFront();
  await other.close();
  return { away, back };
}

// A run kept going across 12 s in another tab while the page plays sound
// (which keeps a browser's timers at full speed behind other tabs), then
// played on for a while. The page must present nothing while hidden, go on
// from the frame it stood at, and gather no timer events meanwhile: the
// spawns a hidden page gathered would all land at once, a wall of hooks
// with no gap.
async function hiddenPageStandsStill() {
  await withSession({}, async (session) => {
    const page = session.page;
    const start = (await session.framesAtLeast(1)).frames;
    // The first press also lets sound start (a key from DevTools is a
    // player's gesture).
    await pressAtFrame(session, start + 10);
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
    // A tone on the game's own audio output: the page is playing sound,
    // which a browser does not slow down behind other tabs.
    await page.evaluate(() => {
      const context = Module.SDL2.audioContext;
      const tone = context.createOscillator();
      const gain = context.createGain();
      gain.gain.value = 0.05;
      tone.connect(gain).connect(context.destination);
      tone.start();
      window.__tone = tone;
    });
    // Hidden before the first spawn (due 1.2 s into the run). On a busy
    // machine sound may take long enough to start that the shark would fall
    // out of the sea first: then it is kicked again, so that the run is on
    // when the page is hidden.
    const ready = (await session.watch()).frames;
    if (ready > start + 40) await pressAtFrame(session, ready + 2);
    await session.framesAtLeast(Math.max(start + 80, ready + 20));
    await page.evaluate(() => { window.__hookfin.maxStep = 0; });
    const { away, back } = await awayFor(session, 12000);
    await page.evaluate(() => window.__tone.stop());
    check(away.over === false, 'the run ended before the page was hidden');
    check(back.pictures === away.pictures,
      `${back.pictures - away.pictures} pictures were presented while the page was hidden`);
    check(back.frames === away.frames, `${back.frames - away.frames} game frames ran while the page was hidden`);
    const shown = await session.framesAtLeast(away.frames + 1);
    // A callback runs at most 13 frames of what the browser held it back;
    // the hidden 12 s (1,500 frames) are never made up.
    check(shown.maxStep <= 13, `the game jumped ${shown.maxStep} frames ahead in one picture around the hidden time`);
    check(shown.over === false, 'the run was over when the page was shown again');
    // Play on through the first obstacles, flapping to stay in the sea.
    await page.keyboard.press('Space');
    await pressAtFrame(session, shown.frames + 95);
    const later = await session.waitForWatch('the first obstacle to pass the edge, or the end of the run',
      (watch) => watch.passages.length > 0 || watch.over);
    for (const passage of later.passages)
      check(passage.gap >= 280, `an obstacle at frame ${passage.frame} left a gap of only ${passage.gap} pixels: ` +
        `${JSON.stringify(later.passages)}`);
    check(later.passages.length > 0, `the run ended before any obstacle came in: ${JSON.stringify(later.changes)}`);
  });
}

// A visit to `url` and the build that plays there, or null where the
// browser has nothing to show (offline, with nothing kept).
async function buildPlayedAt(session, url) {
  try {
    await session.page.goto(url, { waitUntil: 'domcontentloaded' });
  } catch (error) {
    if (/ERR_INTERNET_DISCONNECTED|ERR_FAILED|ERR_CONNECTION_REFUSED/.test(error.message)) return null;
    throw error;
  }
  await session.page.waitForFunction(() => window.__hookfin.frames >= 3 || !document.getElementById('message').hidden);
  const shown = await shownMessage(session.page);
  if (shown.shown) fail(`at ${url} the page says '${shown.text}'`);
  return siteVersion(session.page);
}

// A new run started by `restart` from the game-over screen, then the
// rise of the shark while `hold(frames)` holds a key or a button for 60
// frames from the tenth frame of the run on. One kick lifts it about 122
// pixels over 50 frames; kicks again and again would carry it on up. All
// of it before the 86th frame, the first that an obstacle spawned with
// the run can reach the shark's column in.
async function riseWhileHeld(session, restart, hold) {
  await session.gameOver();
  const before = (await session.watch()).frames;
  await restart();
  const watch = await session.playAfter(before);
  const start = watch.changes.find((change) => change.frame > before && !change.over).frame;
  const ready = await session.framesAtLeast(start + FRAMES_BEFORE_FIRST_FLAP);
  await session.page.evaluate(() => { window.__hookfin.highestShark = null; });
  check(ready.over === false && ready.sharkTop !== null, `no shark in play before the press: ${JSON.stringify(ready.changes)}`);
  await hold(60);
  const after = await session.watch();
  return ready.sharkTop - after.highestShark;
}

// Waits until the page shows its message; what it says.
async function messageShown(session, what) {
  await session.page.waitForSelector('#message:not([hidden])', { visible: true, timeout: 20000 }).catch(() => {
    fail(`${what}: twenty seconds later the page shows no message`);
  });
  return shownMessage(session.page);
}

// The game goes on: frames keep coming, a press of the space bar restarts a
// run after game over, and the page shows no message and logs no error
// (but the browser's own lines that `expected` matches).
async function playGoesOn(session, what, expected = null) {
  await session.gameOver();
  await pressSpaceAndWaitForPlay(session);
  await session.framesAtLeast((await session.watch()).frames + 30);
  const shown = await shownMessage(session.page);
  check(!shown.shown && shown.canvas, `${what}: the page says '${shown.text}' in place of the game`);
  const errors = session.problems.filter((problem) => /^(console|page) error/.test(problem) &&
    !(expected && expected.test(problem)));
  check(errors.length === 0, `${what}: ${errors.join('; ')}`);
}

const CASES = {
  // The game draws into a 490 x 765 canvas that has the keyboard from the
  // start, and its frames change.
  async canvas_is_the_game_and_frames_change() {
    await withSession({}, async (session) => {
      const page = session.page;
      const start = await page.evaluate(() => {
        const canvas = document.getElementById('canvas');
        return { focused: document.activeElement === canvas, width: canvas.width, height: canvas.height };
      });
      check(start.focused, 'the canvas does not have the keyboard focus when the page opens');
      await session.framesAtLeast(2);
      const size = await page.evaluate(() => [canvas.width, canvas.height]);
      check(sameNumbers(size, [GAME_WIDTH, GAME_HEIGHT]), `the canvas is ${size.join(' x ')}, not 490 x 765`);
      const floor = () => session.canvasPixels(0, FLOOR_TOP, GAME_WIDTH, GAME_HEIGHT - FLOOR_TOP);
      const first = await floor();
      const frames = (await session.watch()).frames;
      await session.framesAtLeast(frames + 5);
      check(!sameNumbers(first, await floor()), 'five frames later the floor has not moved');
      const colours = new Set();
      for (let i = 0; i < first.length; i += 4) colours.add((first[i] << 16) | (first[i + 1] << 8) | first[i + 2]);
      check(colours.size > 4, `the floor has only ${colours.size} colours: nothing is drawn`);
    });
  },

  // Without presses the shark sinks and leaves the sea after exactly 90
  // frames, and the game-over picture appears at its place. The page's
  // clock is stepped by 8 ms a picture, so every frame is a picture.
  async left_alone_the_run_ends_in_game_over() {
    await withSession({ steppedClock: true }, async (session) => {
      const watch = await session.gameOver();
      check(watch.changes[0].over === false && watch.changes[0].frame === 1,
        `the first frame is not in play: ${JSON.stringify(watch.changes)}`);
      check(watch.frames === watch.pictures, `${watch.frames} frames ran in ${watch.pictures} pictures`);
      const length = runLength(watch, 0);
      check(length === 90, `the run left alone lasted ${length} frames, not 90: ${JSON.stringify(watch.changes)}`);
    });
  },

  // On the game-over screen a press of the space bar starts a new run; the
  // page keeps the press from scrolling (itself, or a page it is embedded in).
  async space_restarts_after_game_over() {
    await withSession({}, async (session) => {
      await session.gameOver();
      await session.page.evaluate(() => {
        window.addEventListener('keydown', (event) => { window.__spaceCancelled = event.defaultPrevented; });
      });
      await pressSpaceAndWaitForPlay(session);
      const cancelled = await session.page.evaluate(() => window.__spaceCancelled);
      check(cancelled === true, `the space bar's default action (scrolling) was not cancelled: ${cancelled}`);
    });
  },

  // Flapping keeps the shark in the sea: a run with presses lasts more
  // frames than the run left alone. Hooks and monsters come at random, so
  // the best of three runs counts.
  async presses_make_a_run_last_longer() {
    await withSession({}, async (session) => {
      const alone = runLength(await session.gameOver(), 0);
      let best = 0;
      for (let attempt = 0; attempt < 3 && best <= alone; attempt++) {
        const before = await pressSpaceAndWaitForPlay(session);
        let watch = await session.watch();
        const start = watch.changes.find((change) => change.frame > before && !change.over).frame;
        let nextFlap = start + FRAMES_BEFORE_FIRST_FLAP;
        while (runLength(watch, before) === null) {
          if (watch.frames >= nextFlap) {
            await session.page.keyboard.press('Space');
            nextFlap = watch.frames + FRAMES_BETWEEN_FLAPS;
          }
          await new Promise((resolve) => setTimeout(resolve, 10));
          watch = await session.watch();
        }
        best = Math.max(best, runLength(watch, before));
      }
      check(best > alone, `runs with presses lasted at most ${best} frames, left alone ${alone}`);
    });
  },

  // A game controller plugged in while the page plays works at once, with no
  // click or key first: its A button (0 in the standard layout) starts a
  // new run after game over, and Start (9) kicks the shark during one, so
  // the run lasts longer than the 90 frames a run left alone lasts.
  async gamepad_restarts_and_kicks() {
    const beforeLoad = (page) => page.evaluateOnNewDocument(scriptedGamepad);
    await withSession({ steppedClock: true, beforeLoad }, async (session) => {
      await session.framesAtLeast(2);
      await session.page.evaluate(() => window.__pad.connect());
      await session.gameOver();
      const before = (await session.watch()).frames;
      await padPress(session, 0);
      const watch = await session.playAfter(before);
      const start = watch.changes.find((change) => change.frame > before && !change.over).frame;
      await session.framesAtLeast(start + FRAMES_BEFORE_FIRST_FLAP);
      await padPress(session, 9);
      const length = runLength(await session.waitForWatch('game over after the kick',
        (w) => runLength(w, before) !== null), before);
      check(length > 120, `the run with a kick from the pad lasted ${length} frames, left alone 90`);
    });
  },

  // A held space bar is one press: the browser's repeats of the key while
  // it is held kick the shark no more.
  async held_space_gives_one_kick() {
    await withSession({ steppedClock: true }, async (session) => {
      const keyboard = session.page.keyboard;
      const rise = await riseWhileHeld(session, () => keyboard.press('Space'), async (frames) => {
        const until = (await session.watch()).frames + frames;
        // Down again while down: puppeteer sends it as the key's repeat.
        while ((await session.watch()).frames < until) {
          await keyboard.down('Space');
          await sleep(30);
        }
        await keyboard.up('Space');
      });
      check(rise >= 60 && rise <= 160, `held for 60 frames the space bar lifted the shark ${rise} pixels, not one kick's 122`);
    });
  },

  // A pad's button held down is one press, however many frames it stays down.
  async held_pad_button_gives_one_kick() {
    const beforeLoad = (page) => page.evaluateOnNewDocument(scriptedGamepad);
    await withSession({ steppedClock: true, beforeLoad }, async (session) => {
      await session.framesAtLeast(2);
      await session.page.evaluate(() => window.__pad.connect());
      const rise = await riseWhileHeld(session, () => padPress(session, 0), (frames) => padPress(session, 9, frames));
      check(rise >= 60 && rise <= 160, `held for 60 frames the pad's Start lifted the shark ${rise} pixels, not one kick's 122`);
    });
  },

  // A pad pulled out in the middle of a run: the run goes on and the
  // keyboard plays on.
  async pad_pulled_out_mid_run_play_goes_on() {
    const beforeLoad = (page) => page.evaluateOnNewDocument(scriptedGamepad);
    await withSession({ beforeLoad }, async (session) => {
      await session.framesAtLeast(2);
      await session.page.evaluate(() => window.__pad.connect());
      await session.gameOver();
      const before = (await session.watch()).frames;
      await padPress(session, 0);
      await session.playAfter(before);
      await session.page.evaluate(() => window.__pad.disconnect());
      await playGoesOn(session, 'after the pad was pulled out');
    });
  },

  // Where the page's audio output cannot be built (no output device, or
  // the browser refuses one), the first press still plays: the game goes
  // on without sound.
  async sound_output_failing_to_build_leaves_the_game_playing() {
    const refuseOutput = (page) => page.evaluateOnNewDocument(() => {
      window.AudioContext = class {
        constructor() {
          throw new DOMException('no audio output device', 'NotSupportedError');
        }
      };
    });
    await withSession({ beforeLoad: refuseOutput }, async (session) => {
      await playGoesOn(session, 'without an audio output');
    });
  },

  // A service worker that cannot be registered (here its file is missing
  // on the host) costs playing offline, not playing.
  async service_worker_failing_to_register_leaves_the_game_playing() {
    const noteRegistration = (page) => page.evaluateOnNewDocument(() => {
      const workers = navigator.serviceWorker;
      const register = workers.register.bind(workers);
      workers.register = (...args) => register(...args).catch((error) => {
        window.__registrationFailed = error.message;
        throw error;
      });
    });
    await withSession({ faults: { 'sw.js': 'missing' }, beforeLoad: noteRegistration, allowProblems: true }, async (session) => {
      await session.page.waitForFunction(() => window.__registrationFailed !== undefined);
      // Chromium logs the worker's failed download itself.
      await playGoesOn(session, 'with no service worker', /bad HTTP response code \(404\) was received when fetching the script/);
    });
  },

  // The game's WebAssembly downloads whole but cannot be instantiated (a
  // device without the memory it asks for): the page says the game
  // stopped, with a Reload button, instead of staying on its progress bar.
  async webassembly_failing_to_instantiate_says_the_game_stopped() {
    const noMemory = (page) => page.evaluateOnNewDocument(() => {
      WebAssembly.instantiate = () => Promise.reject(new RangeError('Out of memory: Cannot allocate Wasm memory for new instance'));
    });
    await withSession({ beforeLoad: noMemory, allowProblems: true }, async (session) => {
      const shown = await messageShown(session, 'the WebAssembly could not be instantiated');
      check(shown.text === GAME_STOPPED && shown.reload && !shown.canvas && !shown.loading,
        `the WebAssembly could not be instantiated and the page shows ${JSON.stringify(shown)}`);
    });
  },

  // A host whose Content-Security-Policy refuses what the game needs: the
  // page says that the host's policy blocks the game and what it must
  // allow, with no Reload button (reloading cannot help). Each row is a
  // policy and what it lacks.
  async host_security_policy_says_what_to_allow() {
    const rows = [
      // The game's script, made by the page from its download, refused.
      ["script-src 'self' 'wasm-unsafe-eval'", 'blob:', '/hookfin.js'],
      // WebAssembly refused: nothing of the game need be downloaded.
      ["script-src 'self' blob:", "WebAssembly ('wasm-unsafe-eval')", null],
    ];
    for (const [policy, lacks, asked] of rows) {
      const strictHost = (request, response, name) => {
        if (name !== '' && name !== 'index.html') return false;
        const page = fs.readFileSync(path.join(SITE, 'index.html'));
        response.writeHead(200, {
          'Content-Type': 'text/html; charset=utf-8',
          'Content-Security-Policy': policy,
          'Cache-Control': 'no-cache',
        }).end(page);
        return true;
      };
      await withSession({ intercept: strictHost, allowProblems: true }, async (session) => {
        const shown = await messageShown(session, policy);
        check(shown.text === policyBlocks(lacks) && !shown.reload && !shown.canvas && !shown.loading,
          `${policy}: the page shows ${JSON.stringify(shown)}`);
        check(!asked || session.requests.includes(asked), `${policy}: the page never asked for ${asked}`);
      });
    }
  },

  // The page opened from disk (index.html of the unpacked zip,
  // double-clicked): it says that it has to be served by a web server, and
  // how, instead of blaming the connection.
  async opened_from_disk_says_to_serve_it() {
    await withSession({ allowProblems: true }, async (session) => {
      await session.page.goto(`file://${path.join(SITE, 'index.html')}`, { waitUntil: 'domcontentloaded' });
      const shown = await messageShown(session, 'the page opened from disk');
      check(/has to be served by a web server/.test(shown.text) && shown.text.includes('scripts/web-serve.js') &&
        shown.text.includes('static web host'), `from disk the page says '${shown.text}'`);
      check(!shown.reload && !shown.canvas && !shown.loading, `from disk the page shows ${JSON.stringify(shown)}`);
    });
  },

  // A click or a tap on the playfield is a press of the space bar, and
  // the first one lets the sound start.
  async tap_or_click_acts_as_space() {
    const viewport = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    await withSession({ viewport }, async (session) => {
      const page = session.page;
      const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
      await session.gameOver();
      // Whether a browser lets sound start before a gesture is its own
      // choice; hold it back as a strict one would.
      await page.evaluate(() => Module.SDL2.audioContext.suspend());
      check(await audio() === 'suspended', `sound is '${await audio()}' after holding it back`);
      let before = (await session.watch()).frames;
      const centre = await canvasCentre(page);
      await page.touchscreen.tap(centre.x, centre.y);
      await session.playAfter(before);
      await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running');
      await session.waitForWatch('game over after the tap', (watch) => watch.over && watch.frames > before + 1);
      before = (await session.watch()).frames;
      await page.mouse.click(centre.x, centre.y);
      await session.playAfter(before);
    });
  },

  // The canvas, centred under the title and the line on how to play, at
  // the largest whole number k of device pixels per game pixel that fits
  // (490 k x 765 k device pixels, sharp), or where not even one fits, at the
  // largest size that fits, smoothed. Rows: viewport, device pixel ratio,
  // the k expected (0: shrunk).
  async crisp_at_every_size() {
    const rows = [
      [{ width: 1920, height: 1080 }, 1, 1],
      [{ width: 1366, height: 657 }, 1, 0],
      [{ width: 1280, height: 1900 }, 1, 2],
      [{ width: 1280, height: 900 }, 2, 2],
      [{ width: 360, height: 740, isMobile: true, hasTouch: true }, 3, 2],
      [{ width: 390, height: 844, isMobile: true, hasTouch: true }, 3, 2],
      [{ width: 412, height: 915, isMobile: true, hasTouch: true }, 2.625, 2],
      [{ width: 320, height: 568, isMobile: true, hasTouch: true }, 2, 1],
      [{ width: 360, height: 640, isMobile: true, hasTouch: true }, 1, 0],
    ];
    for (const [size, ratio, k] of rows) {
      const viewport = { ...size, deviceScaleFactor: ratio };
      await withSession({ viewport }, async (session) => {
        await session.framesAtLeast(1);
        const layout = await session.page.evaluate(() => {
          const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
          const canvas = document.getElementById('canvas');
          return {
            canvas: box('canvas'), stage: box('stage'), ratio: window.devicePixelRatio,
            rendering: getComputedStyle(canvas).imageRendering,
            title: document.querySelector('h1').textContent,
            howTo: document.getElementById('how-to-play').getBoundingClientRect().height,
            scrollHeight: document.documentElement.scrollHeight,
          };
        });
        const where = `at ${size.width} x ${size.height}, ratio ${ratio}`;
        const { canvas, stage } = layout;
        const device = (css) => css * layout.ratio;
        check(layout.title === 'Hookfin', `the title reads '${layout.title}'`);
        check(layout.howTo > 0, 'the line on how to play is not shown');
        check(canvas.left >= stage.left - 0.01 && canvas.right <= stage.right + 0.01 &&
              canvas.top >= stage.top - 0.01 && canvas.bottom <= stage.bottom + 0.01,
          `${where} the canvas ${JSON.stringify(canvas)} does not fit ${JSON.stringify(stage)}`);
        check(Math.abs((canvas.left - stage.left) - (stage.right - canvas.right)) <= 1 &&
              Math.abs((canvas.top - stage.top) - (stage.bottom - canvas.bottom)) <= 1,
          `${where} the canvas ${JSON.stringify(canvas)} is not centred in ${JSON.stringify(stage)}`);
        check(layout.scrollHeight <= size.height, `${where} the page scrolls (${layout.scrollHeight} high)`);
        if (k > 0) {
          check(Math.abs(device(canvas.width) - GAME_WIDTH * k) < 0.05 && Math.abs(device(canvas.height) - GAME_HEIGHT * k) < 0.05,
            `${where} the canvas is ${device(canvas.width)} x ${device(canvas.height)} device pixels, not ${k} per game pixel`);
          for (const edge of [canvas.left, canvas.top])
            check(Math.abs(device(edge) - Math.round(device(edge))) < 0.05, `${where} the canvas starts between device pixels (${JSON.stringify(canvas)})`);
          check(layout.rendering === 'pixelated', `${where} the canvas is drawn '${layout.rendering}', not pixelated`);
        } else {
          check(device(canvas.width) < GAME_WIDTH, `${where} the canvas is ${device(canvas.width)} device pixels wide, not shrunk`);
          check(Math.abs(canvas.width / canvas.height - GAME_WIDTH / GAME_HEIGHT) < 0.01,
            `${where} the canvas is ${canvas.width} x ${canvas.height}: not the game's proportions`);
          check(canvas.width >= stage.width - 2 || canvas.height >= stage.height - 2,
            `${where} the canvas ${canvas.width} x ${canvas.height} could be larger in ${stage.width} x ${stage.height}`);
          check(layout.rendering === 'auto', `${where} the shrunk canvas is drawn '${layout.rendering}', not smoothed`);
        }
      });
    }
  },

  // A new device pixel ratio with the same window size (the window dragged
  // to a screen of another scale, a zoom) refits the canvas to whole device
  // pixels at the new ratio. No resize comes with it. Chromium's emulated
  // ratio reaches media queries when they are next evaluated, which a
  // change of another media feature brings about: a browser does the same
  // for a real change of screen. Rows: viewport, ratio before, ratio after,
  // device pixels per game pixel after.
  async refits_when_the_pixel_ratio_changes() {
    const rows = [
      [{ width: 1280, height: 900 }, 1, 1.5, 1],
      [{ width: 1280, height: 900 }, 1.5, 2, 2],
    ];
    for (const [size, before, after, k] of rows) {
      await withSession({ viewport: { ...size, deviceScaleFactor: before } }, async (session) => {
        const page = session.page;
        await session.framesAtLeast(1);
        await page.evaluate(() => { window.__resizes = 0; window.addEventListener('resize', () => { window.__resizes += 1; }); });
        const devtools = await page.createCDPSession();
        await devtools.send('Emulation.setDeviceMetricsOverride', { ...size, deviceScaleFactor: after, mobile: false });
        await devtools.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-reduced-motion', value: 'reduce' }] });
        const where = `at ${size.width} x ${size.height}, ratio ${before} then ${after}`;
        const layout = await page.waitForFunction((k) => {
          const box = document.getElementById('canvas').getBoundingClientRect();
          const device = (css) => css * window.devicePixelRatio;
          const fits = Math.abs(device(box.width) - 490 * k) < 0.05;
          return fits && { ratio: window.devicePixelRatio, box: box.toJSON(), resizes: window.__resizes };
        }, { timeout: 5000 }, k).then((handle) => handle.jsonValue(), async () => {
          const box = await page.evaluate(() => [document.getElementById('canvas').getBoundingClientRect().width, window.devicePixelRatio]);
          fail(`${where} the canvas is ${box[0] * box[1]} device pixels wide, not ${490 * k}`);
        });
        check(layout.ratio === after, `${where} the page's ratio is ${layout.ratio}`);
        check(layout.resizes === 0, `${where} a resize came with the new ratio: the test shows nothing`);
        for (const edge of [layout.box.left, layout.box.top])
          check(Math.abs(edge * after - Math.round(edge * after)) < 0.05, `${where} the canvas starts between device pixels (${JSON.stringify(layout.box)})`);
      });
    }
  },

  // While the files download one progress bar counts the bytes of all
  // three; held back by the last of them it is shown and not yet full, and
  // it fills to their sum and gives way to the game.
  async progress_bar_counts_every_file() {
    let heldData = null;
    const beforeLoad = async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (new URL(request.url()).pathname === '/hookfin.data') heldData = request;
        else request.continue();
      });
    };
    await withSession({ beforeLoad }, async (session) => {
      const page = session.page;
      const total = GAME_FILES.reduce((sum, name) => sum + fs.statSync(path.join(SITE, name)).size, 0);
      const data = fs.statSync(path.join(SITE, 'hookfin.data')).size;
      const until = Date.now() + LONG_WAIT_MS;
      while (!heldData && Date.now() < until) await sleep(20);
      check(heldData, 'the page never asked for hookfin.data');
      // Everything but the data arrives.
      await page.waitForFunction((value) => document.getElementById('progress').value >= value, {}, total - data);
      const waiting = await page.evaluate(() => ({
        loading: !document.getElementById('loading').hidden && document.getElementById('progress').offsetWidth > 0,
        value: document.getElementById('progress').value,
        max: document.getElementById('progress').max,
        frames: window.__hookfin.frames,
      }));
      check(waiting.loading, 'no progress bar is shown while the data is loading');
      check(waiting.max === total && waiting.value === total - data,
        `with the data held back the bar stands at ${waiting.value} of ${waiting.max}, not ${total - data} of ${total}`);
      check(waiting.frames === 0, 'the game drew before its data arrived');
      await heldData.continue();
      await session.framesAtLeast(3);
      const after = await page.evaluate(() => ({
        hidden: document.getElementById('loading').hidden,
        value: document.getElementById('progress').value,
        max: document.getElementById('progress').max,
      }));
      check(after.hidden, 'the progress bar is still shown while the game runs');
      check(after.max === total && after.value === total,
        `the progress bar ended at ${after.value} of ${after.max}, not at the files' ${total} bytes`);
    });
  },

  // Each game file missing, cut in half, dropped half way, stalled half
  // way (the connection kept open, nothing more sent), or another build's
  // file of the same size: within seconds the page says in plain words
  // that the files could not be downloaded, with a Reload button, and no
  // bar; once the files are back the button brings the game.
  async failed_downloads_end_in_a_message_with_reload() {
    for (const file of GAME_FILES) {
      for (const fault of ['missing', 'cut', 'dropped', 'stalled', 'altered']) {
        const row = `${file} ${fault}`;
        await withSession({ faults: { [file]: fault }, allowProblems: true }, async (session) => {
          const page = session.page;
          await page.waitForSelector('#message:not([hidden])', { visible: true });
          const shown = await shownMessage(page);
          check(shown.text === FILES_NOT_DOWNLOADED, `${row}: the page says '${shown.text}'`);
          check(shown.reload, `${row}: no Reload button`);
          check(!shown.loading && !shown.canvas, `${row}: the progress bar or the canvas still shows`);
          session.faults = {};
          await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded' }), page.click('#reload')]);
          await session.framesAtLeast(3);
        });
      }
    }
  },

  // A link that is slow but moves: the WebAssembly comes in four parts,
  // seconds apart (each pause shorter than the page waits for a stalled
  // download), and the game plays.
  async a_slow_download_that_keeps_moving_plays() {
    const began = Date.now();
    await withSession({ faults: { 'hookfin.wasm': 'slow' } }, async (session) => {
      await session.framesAtLeast(3);
      const shown = await shownMessage(session.page);
      check(!shown.shown && shown.canvas, `a slow download: the page says '${shown.text}'`);
      check(Date.now() - began >= 3 * SLOW_PAUSE_MS, `the game played after ${Date.now() - began} ms: the download was not slow`);
    });
  },

  // A start the game itself gives up (here: a picture of the build
  // damaged) is told by the program's exit status; an error line from a
  // game that goes on is the console's only.
  async failed_start_is_told_by_the_exit_status() {
    const site = siteWithDamagedMedia('assets/hook.bmp');
    try {
      await withSession({ site, allowProblems: true }, async (session) => {
        await session.page.waitForSelector('#message:not([hidden])', { visible: true });
        const shown = await shownMessage(session.page);
        check(/^The game could not start: cannot load "?assets\/hook.bmp/.test(shown.text), `the page says '${shown.text}'`);
        check(shown.reload, 'no Reload button');
      });
    } finally {
      fs.rmSync(site, { recursive: true, force: true });
    }
    await withSession({ allowProblems: true }, async (session) => {
      const frames = (await session.framesAtLeast(3)).frames;
      await session.page.evaluate(() => Module.printErr('hookfin: cannot show the frame: the canvas is busy'));
      await session.framesAtLeast(frames + 30);
      const shown = await shownMessage(session.page);
      check(!shown.shown && shown.canvas, `an error line of a running game ended it: '${shown.text}'`);
    });
  },

  // A browser without Web Audio: the game plays silently, and says why once
  // in the console.
  async without_web_audio_it_plays_silently() {
    await withSession({ beforeLoad: withoutWebAudio, allowProblems: true }, async (session) => {
      await session.gameOver();
      const before = (await session.watch()).frames;
      await session.page.keyboard.press('Space');
      await session.playAfter(before);
      const shown = await shownMessage(session.page);
      check(!shown.shown && shown.canvas, `the page says '${shown.text}' in place of the game`);
      // Every other problem too: the line is the only one.
      check(session.problems.length === 1 &&
        /^console error: hookfin: no audio device \(.+\): the game plays silently$/.test(session.problems[0]),
        `the console said ${JSON.stringify(session.problems)}`);
    });
  },

  // A failure in the middle of play ends the game at once as on a desktop:
  // an error line in the console, no more frames, and in place of the game
  // a message whose Reload button has the keyboard, so that Space reloads.
  // Rows: how the game fails, and the console line it must leave.
  async stopped_in_play_says_so_and_space_reloads() {
    const rows = [
      // The browser's side of a frame throws: the canvas refuses a picture.
      ['a canvas that refuses a picture', /Hookfin stopped: .*refused the picture/, canvasRefusesAPicture],
      // The game's side of a frame throws: no memory for the next picture
      // of the shark (the heap may not grow, and what is left of it is
      // taken in pieces too small for one).
      ['no memory left', /^hookfin: .*(memory|image)/i, (page) => page.evaluate(() => {
        WebAssembly.Memory.prototype.grow = () => { throw new RangeError('no more memory for this test'); };
        for (const size of [1 << 20, 1 << 16, 1 << 12]) while (Module._malloc(size)) { /* taken */ }
      })],
      // A promise made in the game's frame fails with nobody to hear it
      // (one of another script is only a warning: player_edges_test.js).
      // Made by a script of the page: the browser tells the page of no
      // failed promise of DevTools' own scripts.
      ['a promise of the game that fails unheard', /Hookfin stopped: .*nobody heard/, (page) => page.evaluate(() => {
        const script = document.createElement('script');
        script.textContent = `
          const put = CanvasRenderingContext2D.prototype.putImageData;
          CanvasRenderingContext2D.prototype.putImageData = function (...picture) {
            CanvasRenderingContext2D.prototype.putImageData = put;
            Promise.reject(new Error('nobody heard this'));
            return put.apply(this, picture);
          };`;
        document.body.appendChild(script);
      })],
    ];
    for (const [what, line, failNow] of rows) {
      await withSession({ allowProblems: true }, async (session) => {
        const page = session.page;
        await session.framesAtLeast(10);
        await failNow(page);
        await page.waitForSelector('#message:not([hidden])', { visible: true, timeout: 10000 }).catch(() => {
          fail(`${what}: ten seconds later the page shows no message`);
        });
        const shown = await shownMessage(page);
        check(shown.text === GAME_STOPPED, `${what}: the page says '${shown.text}'`);
        check(shown.reload && !shown.canvas, `${what}: no Reload button, or the canvas still shows`);
        const errors = session.problems.filter((problem) => problem.startsWith('console error: ')).map((problem) => problem.slice(15));
        check(errors.some((text) => line.test(text)), `${what}: no console line like ${line}: ${JSON.stringify(errors)}`);
        const stopped = await page.evaluate(() => Module.gameFrames);
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 500)));
        const later = await page.evaluate(() => Module.gameFrames);
        check(later === stopped, `${what}: the game ran ${later - stopped} frames after it stopped`);
        const focused = await page.evaluate(() => document.activeElement && document.activeElement.id);
        check(focused === 'reload', `${what}: the keyboard is on '${focused}', not on the Reload button`);
        const reloaded = page.waitForNavigation({ waitUntil: 'domcontentloaded', timeout: 10000 });
        await page.keyboard.press('Space');
        await reloaded.catch(() => fail(`${what}: Space on the Reload button did not reload the page`));
        await session.framesAtLeast(3);
      });
    }
  },

  // Hidden behind another tab for 12 s in the middle of a run.
  async hidden_page_playing_sound_stands_still() {
    await hiddenPageStandsStill();
  },

  // After one visit the game plays with the server gone and the network
  // off, with its sounds (fetched after the first picture, kept too). The
  // worker keeps the game's files and the sounds as the page downloaded
  // them: none crosses the link twice. A new build served later is what the next visit plays, whole, and
  // then it is the build kept for playing offline.
  async offline_after_one_visit_and_a_new_build_replaces_it() {
    const site = copySite();
    const asked = {};
    const intercept = (request, response, name) => {
      asked[name] = (asked[name] || 0) + 1;
      return false;
    };
    try {
      await withSession({ site, intercept, allowProblems: true }, async (session) => {
        const first = await siteVersion(session.page);
        await session.framesAtLeast(3);
        console.log('first visit played');
        await session.siteKept();
        console.log('the site is kept');
        const twice = [...GAME_FILES, ...LATE_FILES.map((file) => file.name)].filter((name) => asked[name] !== 1);
        check(twice.length === 0, `asked for over the network other than once: ${twice.map((name) => `${name} ${asked[name] || 0} times`)}`);
        const port = session.server.address().port;
        const offline = async (expected, what) => {
          await session.stopServer();
          await session.page.setOfflineMode(true);
          await session.page.reload({ waitUntil: 'domcontentloaded' });
          await session.framesAtLeast(3);
          const version = await siteVersion(session.page);
          check(version === expected, `${what}: offline the page is build ${version}, not ${expected}`);
          // The game has taken its sounds (null: one did not come).
          await session.page.waitForFunction(() => window.Module.hookfinLateFiles !== undefined);
          const sounds = await session.page.evaluate(() => window.Module.hookfinLateFiles);
          check(Array.isArray(sounds), `${what}: offline the sounds did not come`);
          await session.page.setOfflineMode(false);
          await session.startServer(port);
        };
        await offline(first, 'after one visit');
        console.log('played offline');

        const second = rebuildSite(site);
        check(second !== first, 'the new build has the old version');
        session.requests.length = 0;
        await session.page.reload({ waitUntil: 'domcontentloaded' });
        await session.framesAtLeast(3);
        check(await siteVersion(session.page) === second, 'the visit after the new build still shows the old page');
        const stale = session.requests.filter((request) => request.includes(first));
        check(stale.length === 0, `the new page asked for the old build's files: ${stale.join(', ')}`);
        console.log('the new build played online');

        await session.page.waitForFunction((name) => caches.keys().then((names) => names.length === 1 && names[0] === name),
          {}, `hookfin ${session.url} ${second}`);
        console.log('the new build is kept in place of the old');
        await offline(second, 'after the new build was kept');
      });
    } finally {
      fs.rmSync(site, { recursive: true, force: true });
    }
  },

  // A static host as many are: it sends index.html to its folder with a
  // 301 and gzips what it sends. It holds two builds of the game in two
  // folders of one origin. After one visit to each, both play offline, at
  // the folder and at its index.html alike, each its own build.
  async offline_from_a_static_host_beside_another_copy() {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), 'hookfin-host-'));
    const log = [];
    try {
      fs.cpSync(SITE, path.join(root, 'hookfin'), { recursive: true });
      fs.cpSync(SITE, path.join(root, 'hookfin-beta'), { recursive: true });
      const stable = rebuildSite(path.join(root, 'hookfin'), 'page.css');
      const beta = rebuildSite(path.join(root, 'hookfin-beta'), 'page.js');
      const makeServer = () => stoppable(createStaticHost(root, log));
      await withSession({ makeServer, path: '/hookfin/', allowProblems: true }, async (session) => {
        const origin = new URL(session.url).origin;
        for (const [folder, version] of [['/hookfin/', stable], ['/hookfin-beta/', beta]]) {
          const played = await buildPlayedAt(session, origin + folder);
          check(played === version, `online ${folder} played build ${played}, not ${version}`);
          await session.siteKept();
        }
        console.log('both copies played online and are kept');
        check(log.some((entry) => entry.path === '/hookfin/index.html' && entry.status === 301),
          `the host never redirected index.html: ${JSON.stringify(log.filter((entry) => entry.status !== 200))}`);
        check(log.some((entry) => entry.path === '/hookfin/hookfin.wasm' && entry.gzip), 'the host never gzipped the WebAssembly');
        await session.stopServer();
        await session.page.setOfflineMode(true);
        for (const [address, version] of [['/hookfin/', stable], ['/hookfin/index.html', stable],
          ['/hookfin-beta/', beta], ['/hookfin-beta/index.html', beta]]) {
          const played = await buildPlayedAt(session, origin + address);
          check(played === version, `offline ${address} ${played ? `played build ${played}` : 'showed nothing'}, not build ${version}`);
        }
      });
    } finally {
      fs.rmSync(root, { recursive: true, force: true });
    }
  },

  // The site changes to a new build while the service worker keeps the old
  // one: what the worker fetched is of two builds, and it keeps none of it.
  // Offline the game never starts on a mix (the page would refuse it and
  // say its files could not be downloaded); the next visit online keeps the
  // new build whole, which then plays offline.
  async a_site_changed_while_kept_is_not_kept_mixed() {
    const site = copySite();
    try {
      let second = null;
      let asked = 0;
      // The page's page.css comes first, the worker's second (the game's
      // files it takes from the page): the new build lands just before the
      // worker's is answered.
      const intercept = (request, response, name) => {
        if (name === 'page.css' && ++asked === 2) second = rebuildSite(site, 'page.css');
        return false;
      };
      await withSession({ site, intercept, allowProblems: true }, async (session) => {
        const first = await siteVersion(session.page);
        await session.framesAtLeast(3);
        const until = Date.now() + LONG_WAIT_MS;
        while (second === null && Date.now() < until) await sleep(20);
        check(second !== null, `the worker never asked for the page's files (${asked} requests for page.css)`);
        // Installed, or given up (a first worker that fails leaves no
        // registration behind).
        await session.page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(
          (registration) => !registration || !registration.installing));
        session.intercept = null;
        console.log('the site changed while the worker kept it');
        const port = session.server.address().port;
        const offline = async (what) => {
          await session.stopServer();
          await session.page.setOfflineMode(true);
          const played = await buildPlayedAt(session, session.url);
          await session.page.setOfflineMode(false);
          await session.startServer(port);
          console.log(`${what}: offline ${played ? `build ${played} played` : 'nothing was kept'}`);
          return played;
        };
        // The worker's install failed on the changed file, so nothing of
        // either build is kept.
        const kept = await offline('after the change');
        check(kept === null, `offline build ${kept} played (the first was ${first}, the second ${second}) ` +
          'though the worker fetched files of two builds');
        check(await buildPlayedAt(session, session.url) === second, 'the visit after the change did not play the new build');
        console.log('the new build played online');
        await session.siteKept();
        await session.page.waitForFunction((name) => caches.keys().then((names) => names.includes(name)),
          {}, `hookfin ${session.url} ${second}`);
        check(await offline('after the next visit') === second, 'the new build is not what plays offline');
      });
    } finally {
      fs.rmSync(site, { recursive: true, force: true });
    }
  },

  // Chromium finds nothing in the way of installing the page.
  async installable() {
    await withSession({ ownBrowser: true }, async (session) => {
      await session.framesAtLeast(3);
      await session.siteKept();
      const devtools = await session.page.createCDPSession();
      const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
      check(installabilityErrors.length === 0, `Chromium would not install the page: ${JSON.stringify(installabilityErrors)}`);
    });
  },

  // On a slow device (Chromium's CPU throttling) the game plays slower but
  // frames keep coming, and a tap still restarts the run.
  async slow_devices_keep_playing() {
    const viewport = { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
    for (const rate of [4, 10]) {
      await withSession({ viewport }, async (session) => {
        const page = session.page;
        await session.framesAtLeast(1);
        const devtools = await page.createCDPSession();
        await devtools.send('Emulation.setCPUThrottlingRate', { rate });
        const frames = (await session.watch()).frames;
        await session.framesAtLeast(frames + 60);
        await session.gameOver();
        const before = (await session.watch()).frames;
        const centre = await canvasCentre(page);
        await page.touchscreen.tap(centre.x, centre.y);
        await session.playAfter(before);
      });
    }
  },

  // Without WebAssembly, or without a canvas, the page says why instead of
  // staying blank, and does not load the game.
  async message_without_webassembly_or_canvas() {
    const cases = [
      { missing: 'WebAssembly', hide: () => { delete window.WebAssembly; } },
      { missing: 'canvas', hide: () => { HTMLCanvasElement.prototype.getContext = () => null; } },
    ];
    for (const { missing, hide } of cases) {
      await withSession({ beforeLoad: (page) => page.evaluateOnNewDocument(hide) }, async (session) => {
        const page = session.page;
        await page.waitForSelector('#message:not([hidden])', { visible: true });
        const shown = await page.evaluate(() => ({
          text: document.getElementById('message').textContent,
          canvasHidden: document.getElementById('canvas').hidden,
          loadingHidden: document.getElementById('loading').hidden,
        }));
        check(shown.text.includes(missing), `without ${missing} the message reads '${shown.text}'`);
        check(shown.canvasHidden && shown.loadingHidden, `without ${missing} the canvas or the progress bar still shows`);
        check(!session.requests.includes('/hookfin.js'), `without ${missing} the game was loaded anyway`);
      });
    }
  },

  // The page's audio output is built at the first press, not before the
  // first picture (building it holds the page up to a second), and then
  // carries the game's sound: SDL's own sound callback runs on it.
  async sound_output_is_built_at_the_first_press() {
    const countOutputs = () => {
      window.__outputsBuilt = 0;
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          window.__outputsBuilt += 1;
        }
      };
    };
    await withSession({ beforeLoad: (page) => page.evaluateOnNewDocument(countOutputs) }, async (session) => {
      const page = session.page;
      const start = (await session.framesAtLeast(1)).frames;
      await session.framesAtLeast(start + 20);
      const before = await page.evaluate(() => window.__outputsBuilt);
      check(before === 0, `${before} audio outputs were built before any press`);
      await page.keyboard.press('Space');
      await page.waitForFunction(() => {
        const sdl = window.Module.SDL2;
        return sdl.audioContext instanceof AudioContext && sdl.audioContext.state === 'running' &&
          sdl.audio && sdl.audio.currentOutputBuffer instanceof AudioBuffer;
      });
      const output = await page.evaluate(() => ({ built: window.__outputsBuilt, rate: window.Module.SDL2.audioContext.sampleRate }));
      check(output.built === 1, `${output.built} audio outputs were built by the first press`);
      check(output.rate === SOUND_RATE, `the audio output runs at ${output.rate} Hz, not the ${SOUND_RATE} the game opens`);
    });
  },

  // On the way to the first picture: the game's three files are asked for
  // with the page, before page.js has arrived (held back here until all
  // three have been asked for, or 30 s), each exactly once (page.js takes
  // what the page started instead of downloading them again); the late
  // files (the sounds) are asked for only once the first picture is up, and
  // the service worker, whose install downloads the whole site again, is
  // registered only once they have come.
  async downloads_on_the_way_to_the_first_picture() {
    const HOLD_AT_MOST_MS = 30000;
    let released = null;
    let release = null;
    const asked = {};
    const holdPageScript = async (page) => {
      await page.evaluateOnNewDocument(() => {
        const workers = navigator.serviceWorker;
        const register = workers.register.bind(workers);
        workers.register = (...args) => {
          window.__workerRegisteredMs = performance.now();
          window.__lateFilesInAtRegistering = window.Module.hookfinLateFiles !== undefined;
          return register(...args);
        };
      });
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        const name = new URL(request.url()).pathname.slice(1);
        if (GAME_FILES.includes(name) || LATE_FILES.some((file) => file.name === name))
          asked[name] = [...(asked[name] || []), Date.now()];
        if (name === 'page.js') {
          const timer = setTimeout(() => release(), HOLD_AT_MOST_MS);
          release = () => {
            clearTimeout(timer);
            release = () => {};
            released = Date.now();
            request.continue();
          };
        } else {
          request.continue();
        }
        if (release && GAME_FILES.every((file) => asked[file])) release();
      });
    };
    await withSession({ beforeLoad: holdPageScript }, async (session) => {
      const first = await session.framesAtLeast(1);
      for (const name of GAME_FILES) {
        check(asked[name] && asked[name].length === 1, `${name} was asked for ${(asked[name] || []).length} times, not once`);
        check(asked[name][0] <= released, `${name} was asked for ${asked[name][0] - released} ms after page.js arrived, not with the page`);
      }
      await session.page.waitForFunction(() => window.__workerRegisteredMs !== undefined);
      const registered = await session.page.evaluate(() => window.__workerRegisteredMs);
      check(registered > first.firstFrameMs,
        `the service worker was registered ${(first.firstFrameMs - registered).toFixed(0)} ms before the first picture`);
      // The page's clock, from its origin, against this process's.
      const origin = await session.page.evaluate(() => performance.timeOrigin);
      const lateFilesIn = await session.page.evaluate(() => window.__lateFilesInAtRegistering);
      check(lateFilesIn, 'the service worker was registered before the late files had come');
      for (const { name } of LATE_FILES) {
        check(asked[name] && asked[name].length === 1, `${name} was asked for ${(asked[name] || []).length} times, not once`);
        check(asked[name][0] - origin > first.firstFrameMs,
          `${name} was asked for ${(first.firstFrameMs - (asked[name][0] - origin)).toFixed(0)} ms before the first picture`);
      }
    });
  },
};

runCase(CASES, 'web_test.js');
