// One browser session on the built page: the site served on 127.0.0.1,
// Debian's Chromium headless, driven through puppeteer-core. Everything the
// tests learn about the game they read from the frames it presents: the page
// is watched from its first moment, and every frame the game hands to the
// canvas is counted and classified, in play or game over, by comparing it
// with the game-over picture prepared the way the game prepares it (the
// media file doubled by Scale2x, at its place on the screen).
'use strict';
const fs = require('fs');
const path = require('path');
const { gameOverPicture } = require('./media_pictures.js');

const SOURCE_DIR = path.resolve(__dirname, '..', '..');
const SITE = process.env.HOOKFIN_WEB_SITE || path.join(SOURCE_DIR, 'build', 'web', 'site');
const NODE_MODULES = process.env.HOOKFIN_WEB_NODE_MODULES || '';
const CHROMIUM = process.env.HOOKFIN_CHROMIUM || '/usr/bin/chromium';
const SITE_FILES = ['index.html', 'page.css', 'page.js', 'hookfin.js', 'hookfin.wasm', 'hookfin.data'];

// Generous: the machine may be busy with two builds at once.
const LONG_WAIT_MS = 90000;

function fail(text) {
  throw new Error(text);
}

function checkInputs() {
  const missing = SITE_FILES.filter((name) => !fs.existsSync(path.join(SITE, name)));
  if (missing.length > 0)
    fail(`the browser build is missing from ${SITE} (${missing.join(', ')}): run scripts/web first`);
  if (!fs.existsSync(path.join(NODE_MODULES, 'puppeteer-core')))
    fail(`puppeteer-core is not installed in HOOKFIN_WEB_NODE_MODULES='${NODE_MODULES}': run scripts/web first`);
  if (!fs.existsSync(CHROMIUM)) fail(`no Chromium at ${CHROMIUM}: run scripts/web first`);
}

function puppeteer() {
  return require(path.join(NODE_MODULES, 'puppeteer-core'));
}

// Runs in the page before any of its own scripts: counts the frames the game
// presents (SDL puts each one on the canvas with putImageData), notes when
// the first came, and classifies each as game over or not.
function watchFrames(picture) {
  const watch = { frames: 0, firstFrameMs: null, over: null, changes: [] };
  window.__hookfin = watch;
  const expected = picture.pixels;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (image.width === picture.screenWidth && image.height === picture.screenHeight) {
      watch.frames += 1;
      if (watch.firstFrameMs === null) watch.firstFrameMs = performance.now();
      const data = image.data;
      let same = 0;
      for (let i = 0; i < expected.length; i += 4) {
        const at = expected[i];
        if (data[at] === expected[i + 1] && data[at + 1] === expected[i + 2] && data[at + 2] === expected[i + 3]) same += 1;
      }
      const over = same >= 0.99 * (expected.length / 4);
      if (over !== watch.over) {
        watch.over = over;
        watch.changes.push({ frame: watch.frames, over });
      }
    }
    return result;
  };
}

class BrowserSession {
  static async open(options = {}) {
    checkInputs();
    const { createSiteServer } = require(path.join(SOURCE_DIR, 'scripts', 'web-serve.js'));
    const session = new BrowserSession();
    session.problems = [];
    session.requests = [];
    session.server = createSiteServer(SITE);
    await new Promise((resolve) => session.server.listen(0, '127.0.0.1', resolve));
    session.url = `http://127.0.0.1:${session.server.address().port}/`;
    session.profile = fs.mkdtempSync('/tmp/hookfin-chromium-');
    session.browser = await puppeteer().launch({
      executablePath: CHROMIUM,
      headless: true,
      protocolTimeout: LONG_WAIT_MS,
      args: [
        '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--disable-quic',
        // Frames keep coming while the page is not the focused window.
        '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
        // Sound waits for a press or a tap, as in a browser a player uses.
        '--autoplay-policy=user-gesture-required',
        `--user-data-dir=${session.profile}`,
      ],
    });
    const page = await session.browser.newPage();
    session.page = page;
    page.setDefaultTimeout(LONG_WAIT_MS);
    await page.setViewport(options.viewport || { width: 900, height: 900 });
    page.on('console', (message) => {
      if (message.type() === 'error') session.problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => session.problems.push(`page error: ${error.message}`));
    page.on('request', (request) => session.requests.push(new URL(request.url()).pathname));
    page.on('requestfailed', (request) => session.problems.push(`request failed: ${request.url()}`));
    page.on('response', (response) => {
      if (response.status() >= 400) session.problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    await page.evaluateOnNewDocument(watchFrames, gameOverPicture());
    if (options.beforeLoad) await options.beforeLoad(page);
    if (options.navigate !== false) await session.navigate();
    return session;
  }

  async navigate() {
    await this.page.goto(this.url, { waitUntil: 'domcontentloaded' });
  }

  watch() {
    return this.page.evaluate(() => ({ ...window.__hookfin, changes: window.__hookfin.changes.slice() }));
  }

  // Waits until `test(watch)` holds for the frame watch, polling.
  async waitForWatch(what, test, timeoutMs = LONG_WAIT_MS) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const watch = await this.watch();
      if (test(watch)) return watch;
      if (Date.now() > until) fail(`gave up waiting for ${what}; frames so far: ${JSON.stringify(watch)}`);
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
  }

  framesAtLeast(count) {
    return this.waitForWatch(`${count} frames`, (watch) => watch.frames >= count);
  }

  gameOver() {
    return this.waitForWatch('the game-over screen', (watch) => watch.over === true);
  }

  // The first frame in play after `frame`.
  playAfter(frame) {
    return this.waitForWatch(`a frame in play after frame ${frame}`,
      (watch) => watch.changes.some((change) => change.frame > frame && !change.over));
  }

  // The canvas's pixels as the game last drew them, RGBA rows.
  async canvasPixels(x, y, width, height) {
    return this.page.evaluate((x, y, width, height) => {
      const canvas = document.getElementById('canvas');
      return Array.from(canvas.getContext('2d').getImageData(x, y, width, height).data);
    }, x, y, width, height);
  }

  async close() {
    try {
      if (this.browser) await this.browser.close();
    } finally {
      if (this.server) this.server.close();
      if (this.profile) fs.rmSync(this.profile, { recursive: true, force: true });
    }
  }
}

// Opens a session, runs `body` on it and closes it; any console error,
// uncaught page error or failed request during the session fails it.
async function withSession(options, body) {
  const session = await BrowserSession.open(options);
  try {
    await body(session);
    if (session.problems.length > 0 && !options.allowProblems)
      fail(`the page reported problems:\n  ${session.problems.join('\n  ')}`);
  } finally {
    await session.close();
  }
}

module.exports = { BrowserSession, withSession, SITE, LONG_WAIT_MS, fail };
