// The browser build played in headless Chromium, one case per run:
//   node tests/web/web_test.js CASE
// Cases are registered with ctest by tests/web.cmake (label `web`).
'use strict';
const fs = require('fs');
const path = require('path');
const { withSession, SITE, fail } = require('./browser_session.js');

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

  // Without presses the shark sinks, the run ends and the game-over
  // picture appears at its place.
  async left_alone_the_run_ends_in_game_over() {
    await withSession({}, async (session) => {
      const watch = await session.gameOver();
      check(watch.changes[0].over === false && watch.changes[0].frame === 1,
        `the first frame is not in play: ${JSON.stringify(watch.changes)}`);
      const length = runLength(watch, 0);
      check(length > 0, `no run before the game-over screen: ${JSON.stringify(watch.changes)}`);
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

  // A whole session (start, game over, restarts by key and by click, more
  // play) leaves no error in the console.
  async no_console_errors_through_play() {
    await withSession({}, async (session) => {
      await session.gameOver();
      await pressSpaceAndWaitForPlay(session);
      await session.gameOver();
      const before = (await session.watch()).frames;
      const centre = await canvasCentre(session.page);
      await session.page.mouse.click(centre.x, centre.y);
      await session.playAfter(before);
      await session.framesAtLeast((await session.watch()).frames + 60);
    });
  },

  // The canvas keeps the game's proportions at the largest size that fits,
  // centred, with sharp pixels, under the title and the line on how to play.
  async page_fits_desktop_and_phone() {
    const viewports = [
      { width: 1280, height: 720 },
      { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 3 },
      { width: 360, height: 640, isMobile: true, hasTouch: true, deviceScaleFactor: 2 },
    ];
    for (const viewport of viewports) {
      await withSession({ viewport }, async (session) => {
        await session.framesAtLeast(1);
        const layout = await session.page.evaluate(() => {
          const box = (id) => document.getElementById(id).getBoundingClientRect().toJSON();
          const canvas = document.getElementById('canvas');
          return {
            canvas: box('canvas'), stage: box('stage'),
            rendering: getComputedStyle(canvas).imageRendering,
            title: document.querySelector('h1').textContent,
            howTo: document.getElementById('how-to-play').getBoundingClientRect().height,
            scrollHeight: document.documentElement.scrollHeight,
          };
        });
        const where = `at ${viewport.width} x ${viewport.height}`;
        const { canvas, stage } = layout;
        check(layout.title === 'Hookfin', `the title reads '${layout.title}'`);
        check(layout.howTo > 0, 'the line on how to play is not shown');
        check(Math.abs(canvas.width / canvas.height - GAME_WIDTH / GAME_HEIGHT) < 0.01,
          `${where} the canvas is ${canvas.width} x ${canvas.height}: not the game's proportions`);
        check(canvas.left >= stage.left && canvas.right <= stage.right + 0.5 &&
              canvas.top >= stage.top && canvas.bottom <= stage.bottom + 0.5,
          `${where} the canvas ${JSON.stringify(canvas)} does not fit ${JSON.stringify(stage)}`);
        check(Math.abs((canvas.left - stage.left) - (stage.right - canvas.right)) <= 1,
          `${where} the canvas is not centred`);
        check(canvas.width >= stage.width - 2 || canvas.height >= stage.height - 2,
          `${where} the canvas ${canvas.width} x ${canvas.height} could be larger in ${stage.width} x ${stage.height}`);
        check(layout.rendering === 'pixelated', `${where} the canvas is drawn '${layout.rendering}', not pixelated`);
        check(layout.scrollHeight <= viewport.height, `${where} the page scrolls (${layout.scrollHeight} high)`);
      });
    }
  },

  // While the data downloads a progress bar shows; it fills to the data's
  // size and gives way to the game.
  async progress_bar_while_data_loads() {
    let heldData = null;
    const beforeLoad = async (page) => {
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith('/hookfin.data')) heldData = request;
        else request.continue();
      });
    };
    await withSession({ beforeLoad }, async (session) => {
      const page = session.page;
      await page.waitForFunction(() => document.readyState !== 'loading');
      const until = Date.now() + 60000;
      while (!heldData && Date.now() < until) await new Promise((resolve) => setTimeout(resolve, 20));
      check(heldData, 'the page never asked for hookfin.data');
      const waiting = await page.evaluate(() => ({
        loading: !document.getElementById('loading').hidden && document.getElementById('progress').offsetWidth > 0,
        frames: window.__hookfin.frames,
      }));
      check(waiting.loading, 'no progress bar is shown while the data is loading');
      check(waiting.frames === 0, 'the game drew before its data arrived');
      await heldData.continue();
      await session.framesAtLeast(3);
      const after = await page.evaluate(() => ({
        hidden: document.getElementById('loading').hidden,
        value: document.getElementById('progress').value,
        max: document.getElementById('progress').max,
      }));
      const size = fs.statSync(path.join(SITE, 'hookfin.data')).size;
      check(after.hidden, 'the progress bar is still shown while the game runs');
      check(after.max === size && after.value === size,
        `the progress bar ended at ${after.value} of ${after.max}, not at the data's ${size} bytes`);
    });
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
};

const name = process.argv[2];
if (!CASES[name]) {
  console.error(`usage: node web_test.js CASE, one of:\n  ${Object.keys(CASES).join('\n  ')}`);
  process.exit(2);
}
CASES[name]().then(
  () => {
    console.log(`${name}: passed`);
    process.exit(0);
  },
  (error) => {
    console.error(`${name}: FAILED: ${error.message}`);
    process.exit(1);
  });
