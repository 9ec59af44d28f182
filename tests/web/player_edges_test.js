// The browser build at the edges players meet, one case per run:
//   node tests/web/player_edges_test.js CASE
// Cases are registered with ctest by tests/web.cmake (label `web`).
'use strict';
const {
  withSession, fail, shownMessage, siteVersion, copySite, rebuildSite, scriptedGamepad, padPress, runCase,
} = require('./browser_session.js');
const fs = require('fs');
const path = require('path');

const GAME_UPDATED = 'Hookfin was updated while it was downloading. Reload the page to play the new version.';
const GAME_WIDTH = 490;

function check(condition, text) {
  if (!condition) fail(text);
}

// The console's warnings of a session's page, as they come.
function warningsOf(page) {
  const warnings = [];
  page.on('console', (message) => {
    if (message.type() === 'warning' || message.type() === 'warn') warnings.push(message.text());
  });
  return warnings;
}

// The game plays on: frames keep coming, and no message takes its place.
async function stillPlaying(session, what) {
  const frames = (await session.watch()).frames;
  await session.page.waitForFunction((frames) => window.__hookfin.frames >= frames + 60 ||
    !document.getElementById('message').hidden, {}, frames);
  const shown = await shownMessage(session.page);
  check(!shown.shown && shown.canvas, `${what}: the page says '${shown.text}' in place of the game`);
}

// Runs `text` as a script of the page, as a browser extension injects one
// (the browser tells the page of failures of its own scripts, not of
// DevTools').
function pageScript(page, text) {
  return page.evaluate((text) => {
    const script = document.createElement('script');
    script.textContent = text;
    document.body.appendChild(script);
  }, text);
}

const CASES = {
  // Where the browser lets sound start without a key or a tap, a player
  // with only a pad hears the game: a press of the pad builds the real
  // audio output, and SDL's sound runs on it. Rows: how the press comes.
  async pad_press_starts_sound_where_allowed() {
    const rows = [
      // Browsers announce a pad by its first press, already down at the
      // first reading.
      ['the press that announces the pad', async (session) => {
        await session.page.evaluate(() => { window.__pad.set(0, true); window.__pad.connect(); });
        await session.framesAtLeast((await session.watch()).frames + 4);
        await session.page.evaluate(() => window.__pad.set(0, false));
      }],
      ['a press of a pad already there', async (session) => {
        await session.page.evaluate(() => window.__pad.connect());
        await session.framesAtLeast((await session.watch()).frames + 10);
        await padPress(session, 1);
      }],
    ];
    for (const [what, press] of rows) {
      const beforeLoad = (page) => page.evaluateOnNewDocument(scriptedGamepad);
      await withSession({ soundWithoutAGesture: true, beforeLoad }, async (session) => {
        const page = session.page;
        await session.framesAtLeast(20);
        const standIn = await page.evaluate(() => !(Module.SDL2.audioContext instanceof AudioContext));
        check(standIn, `${what}: the real audio output was built before any press`);
        await press(session);
        await page.waitForFunction(() => {
          const sdl = window.Module.SDL2;
          return sdl.audioContext instanceof AudioContext && sdl.audioContext.state === 'running' &&
            sdl.audio && sdl.audio.currentOutputBuffer instanceof AudioBuffer;
        }, { timeout: 10000 }).catch(async () => {
          const state = await page.evaluate(() => {
            const context = window.Module.SDL2.audioContext;
            return `${context instanceof AudioContext ? 'the real output' : 'the stand-in'}, ${context.state}`;
          });
          fail(`${what}: ten seconds after the press the audio output is ${state}`);
        });
      });
    }
  },

  // Browsers announce a pad by its first press, with that button already
  // down when the game first reads the pad: that press counts, on the
  // game-over screen a new run. Rows: the button that wakes the pad, and
  // whether it is a press (the standard layout's A and Start are, Select
  // is not).
  async the_press_that_announces_a_pad_counts() {
    const rows = [['A', 0, true], ['Start', 9, true], ['Select', 8, false]];
    for (const [what, button, presses] of rows) {
      const beforeLoad = (page) => page.evaluateOnNewDocument(scriptedGamepad);
      await withSession({ beforeLoad }, async (session) => {
        await session.gameOver();
        const before = (await session.watch()).frames;
        await session.page.evaluate((b) => { window.__pad.set(b, true); window.__pad.connect(); }, button);
        if (presses) {
          await session.playAfter(before);
        } else {
          await session.framesAtLeast(before + 60);
          check((await session.watch()).over, `${what}: the press of a button that is none started a run`);
        }
      });
    }
  },

  // Failures that are not the game's leave it playing: the browser refuses
  // to start the sound again (Safari after a call: "Failed to start the
  // audio device"), and another script of the page (as a browser extension
  // injects) throws once and leaves a promise failed. Each goes to the
  // console as a warning, never as an error (the session fails on any).
  // Rows: what happens, the warning it leaves.
  async failures_not_the_games_leave_it_playing() {
    const rows = [
      ['the browser refuses to start the sound again', /Failed to start the audio device/, async (session) => {
        const page = session.page;
        await page.keyboard.press('Space');
        await page.waitForFunction(() => Module.SDL2.audioContext instanceof AudioContext);
        // With the stack of the call, as Chromium's own exceptions have.
        await pageScript(page, `Module.SDL2.audioContext.resume = function () {
          const refusal = new DOMException('Failed to start the audio device', 'InvalidStateError');
          Error.captureStackTrace(refusal);
          return Promise.reject(refusal);
        };`);
        await page.evaluate(() => Module.SDL2.audioContext.suspend());
        await page.keyboard.press('Space');
      }],
      ['another script throws', /an extension failed/, (session) => pageScript(session.page,
        "setTimeout(function () { throw new Error('an extension failed'); }, 0);")],
      ['another script leaves a promise failed', /nobody heard this/, (session) => pageScript(session.page,
        "Promise.reject(new Error('nobody heard this'));")],
    ];
    for (const [what, warning, failNow] of rows) {
      await withSession({}, async (session) => {
        const warnings = warningsOf(session.page);
        await session.framesAtLeast(10);
        await failNow(session);
        await stillPlaying(session, what);
        check(warnings.some((text) => warning.test(text)), `${what}: no console warning like ${warning}: ${JSON.stringify(warnings)}`);
        // The game still answers: a press after game over starts a run.
        await session.gameOver();
        const before = (await session.watch()).frames;
        await session.page.keyboard.press('Space');
        await session.playAfter(before);
      });
    }
  },

  // After one visit, a host that fails (a 5xx, a 404 for the page), sends
  // half the page and stalls, or accepts the connection and never answers:
  // the kept game plays within a few seconds (the network is given 3 for
  // the whole page). A slow host that answers within that time still wins:
  // its page is the one that plays (marked here as it is served).
  async a_failing_host_or_dead_link_falls_back_on_the_kept_game() {
    const LIVE = '<meta name="served-by-the-host" content="yes">';
    await withSession({ allowProblems: true }, async (session) => {
      const page = session.page;
      await session.framesAtLeast(3);
      await session.siteKept();
      const held = [];
      let visits = 0;
      // The host that never answers comes last: the connections it holds
      // would hold up the next visit's in the browser.
      const rows = [
        ['a host that answers the visit in 1.5 s', true, (request, response, name) => {
          if (name !== '' && name !== 'index.html') return false;
          visits += 1;
          const text = fs.readFileSync(path.join(session.site, 'index.html'), 'utf8').replace('<head>', `<head>\n${LIVE}`);
          setTimeout(() => response.writeHead(200, { 'Content-Type': 'text/html', 'Cache-Control': 'no-cache' }).end(text), 1500);
          return true;
        }],
        ...[503, 500, 404].map((status) => [`a host that answers ${status}`, false, (request, response, name) => {
          if (name !== '' && name !== 'index.html') return false;
          response.writeHead(status, { 'Content-Type': 'text/html' }).end(`<!doctype html><title>${status}</title><h1>Error ${status}</h1>`);
          return true;
        }]),
        ['a host that sends half the page and stalls', false, (request, response, name) => {
          if (name !== '' && name !== 'index.html') return false;
          const text = Buffer.from(fs.readFileSync(path.join(session.site, 'index.html'), 'utf8').replace('<head>', `<head>\n${LIVE}`));
          response.writeHead(200, { 'Content-Type': 'text/html', 'Content-Length': text.length, 'Cache-Control': 'no-cache' });
          response.write(text.subarray(0, text.length >> 1));
          held.push(response);
          return true;
        }],
        ['a host that never answers', false, (request, response) => {
          held.push(response);
          return true;
        }],
      ];
      for (const [what, live, answer] of rows) {
        let asked = false;
        const intercept = (request, response, name) => {
          if (name === '' || name === 'index.html') asked = true;
          return answer(request, response, name);
        };
        session.intercept = intercept;
        const visited = Date.now();
        await page.goto(session.url, { waitUntil: 'domcontentloaded', timeout: 20000 })
          .catch((error) => fail(`${what}: no page in 20 s (${error.message})`));
        await session.framesAtLeast(3);
        console.log(`${what}: the game played ${Date.now() - visited} ms after the visit began`);
        const served = await page.evaluate(() => !!document.querySelector('meta[name="served-by-the-host"]'));
        check(served === live, `${what}: the ${served ? "host's" : 'kept'} page plays`);
        check(live || asked, `${what}: the host was never asked for the page`);
      }
      check(visits === 1, `the slow host was asked for the page ${visits} times`);
    });
  },

  // The host replaces the game with a new build while the tab is still
  // downloading the old one: the tab gets a file of the new build. The
  // page says that the game was updated and offers Reload, which plays
  // the new build.
  async a_build_replaced_while_downloading_offers_reload() {
    const site = copySite();
    try {
      let newBuild = null;
      const intercept = (request, response, name) => {
        if (name === 'hookfin.data' && newBuild === null) newBuild = rebuildSite(site, 'hookfin.data');
        return false;
      };
      await withSession({ site, intercept, allowProblems: true }, async (session) => {
        const page = session.page;
        const oldBuild = await siteVersion(page);
        await page.waitForSelector('#message:not([hidden])', { visible: true });
        const shown = await shownMessage(page);
        check(newBuild !== null && newBuild !== oldBuild, `the host never changed build (${oldBuild}, ${newBuild})`);
        check(shown.text === GAME_UPDATED, `the page says '${shown.text}'`);
        check(shown.reload, 'no Reload button');
        await Promise.all([page.waitForNavigation({ waitUntil: 'domcontentloaded' }), page.click('#reload')]);
        await session.framesAtLeast(3);
        const played = await siteVersion(page);
        check(played === newBuild, `after Reload build ${played} plays, not the new ${newBuild}`);
      });
    } finally {
      fs.rmSync(site, { recursive: true, force: true });
    }
  },

  // Two changes of the device pixel ratio in one visit (a zoom and another,
  // a window moved across two screens): the canvas is fitted again to whole
  // device pixels each time. No resize comes with either; a change of
  // another media feature has Chromium evaluate the page's media queries
  // again, as a real change of screen does. Each ratio gives a size that
  // the previous fit would not: 490 device pixels at 1, 490 at 1.5 (not
  // 735), 980 at 2 (not 653).
  async refits_at_each_change_of_pixel_ratio() {
    const size = { width: 1280, height: 900 };
    const steps = [[1.5, 1, 'reduce'], [2, 2, 'no-preference']];
    await withSession({ viewport: { ...size, deviceScaleFactor: 1 } }, async (session) => {
      const page = session.page;
      await session.framesAtLeast(1);
      await page.evaluate(() => { window.__resizes = 0; window.addEventListener('resize', () => { window.__resizes += 1; }); });
      const devtools = await page.createCDPSession();
      for (const [ratio, k, motion] of steps) {
        await devtools.send('Emulation.setDeviceMetricsOverride', { ...size, deviceScaleFactor: ratio, mobile: false });
        await devtools.send('Emulation.setEmulatedMedia', { features: [{ name: 'prefers-reduced-motion', value: motion }] });
        const where = `at ratio ${ratio}`;
        const layout = await page.waitForFunction((k, width) => {
          const box = document.getElementById('canvas').getBoundingClientRect();
          const fits = Math.abs(box.width * window.devicePixelRatio - width * k) < 0.05;
          return fits && { ratio: window.devicePixelRatio, box: box.toJSON(), resizes: window.__resizes };
        }, { timeout: 5000 }, k, GAME_WIDTH).then((handle) => handle.jsonValue(), async () => {
          const [width, now] = await page.evaluate(() => [document.getElementById('canvas').getBoundingClientRect().width, window.devicePixelRatio]);
          fail(`${where} the canvas is ${width * now} device pixels wide, not ${GAME_WIDTH * k}`);
        });
        check(layout.ratio === ratio, `${where} the page's ratio is ${layout.ratio}`);
        check(layout.resizes === 0, `${where} a resize came with the new ratio: the test shows nothing`);
        for (const edge of [layout.box.left, layout.box.top])
          check(Math.abs(edge * ratio - Math.round(edge * ratio)) < 0.05, `${where} the canvas starts between device pixels (${JSON.stringify(layout.box)})`);
      }
    });
  },
};

runCase(CASES, 'player_edges_test.js');
