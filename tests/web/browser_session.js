// One browser session on the built page: the site served on 127.0.0.1,
// Debian's Chromium headless, driven through puppeteer-core, with the
// background throttling a player's browser does (a session may switch it
// off) and sound that waits for a key or a tap (a session may let it start
// without one: `soundWithoutAGesture`). The sessions of one script share a
// browser of the same flags, each in a private context of its own, so that a
// table of rows costs one browser start. Everything the tests learn about the game they read from the
// pictures it presents: the page is watched from its first moment, and
// every picture the game hands to the canvas is counted, tagged with the
// number of game frames run so far (the page's Module.gameFrames; a
// picture shows the last of the frames a browser callback ran), and
// classified, in play or game over, by comparing it with the game-over
// picture prepared the way the game prepares it (the media file doubled by
// Scale2x, at its place on the screen). Obstacles passing the right edge
// are measured too: the widest gap of open sea each leaves; and so is the
// shark: the highest it has been (the top row of what covers the sea in
// its column) since a test last set `highestShark` to null.
//
// The server can be told to fail a file (`session.faults`): 'missing'
// (404), 'cut' (half the file, sent as if whole), 'dropped' (the
// connection closes half way), 'stalled' (half the file, then nothing, the
// connection kept open) or 'altered' (another build's file of the same
// size: a few bytes in the middle differ); or to send it 'slow': in four
// parts, SLOW_PAUSE_MS apart, or 'untyped': whole, as
// application/octet-stream (a host that knows no type for it). `session.intercept`, when
// set, sees every request first and answers those it wants to (returning
// true). A session may bring a server of its own instead (`makeServer`),
// and a path to visit on it (`path`).
'use strict';
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { gameOverPicture, backgroundStrip } = require('./media_pictures.js');

const SOURCE_DIR = path.resolve(__dirname, '..', '..');
const SITE = process.env.HOOKFIN_WEB_SITE || path.join(SOURCE_DIR, 'build', 'web', 'site');
const NODE_MODULES = process.env.HOOKFIN_WEB_NODE_MODULES || '';
const CHROMIUM = process.env.HOOKFIN_CHROMIUM || '/usr/bin/chromium';
// Every file of the site, as the build's list has them: name, kind, source.
const SITE_LINES = fs.readFileSync(path.join(SOURCE_DIR, 'web', 'site-files.txt'), 'utf8').split('\n')
  .filter((line) => line.trim() !== '' && !line.startsWith('#')).map((line) => line.split(/\s+/));
const SITE_FILES = SITE_LINES.map(([name]) => name);
// The files the page fetches after its first picture: { name, path } (the
// path in the game's working directory).
const LATE_FILES = SITE_LINES.filter(([, kind]) => kind === 'late').map(([name, , source]) => ({ name, path: source }));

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

// Where obstacles come in: the right edge of the sea, above the floor.
const EDGE_STRIP = [440, 0, 50, 655];
// The shark's column, its tilted picture included, above the floor.
const SHARK_STRIP = [50, 0, 102, 655];

// Runs in the page before any of its own scripts: counts the pictures the
// game presents (SDL puts each one on the canvas with putImageData), notes
// the game frames each shows and when it came, classifies each as game over
// or not, and measures the gap each obstacle leaves at the right edge.
function watchFrames(picture, strip, steppedClock, sharkStrip) {
  if (steppedClock) {
    // Every browser frame callback sees the clock 8 ms later: one game
    // frame per picture, whatever the machine's speed.
    let now = 0;
    const realFrame = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => realFrame(() => { now += 8; callback(now); });
    performance.now = () => now;
  }
  // When the frame callback now running began: the game reads its clock
  // there, so a picture's game frames belong to that moment, not to the
  // end of the drawing that follows.
  let callbackMs = null;
  const frameCallback = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frameCallback((time) => {
    callbackMs = performance.now();
    callback(time);
  });
  // maxStep: the most game frames between two pictures so far.
  const watch = {
    frames: 0, pictures: 0, maxStep: 0, firstFrameMs: null, lastPictureMs: null, over: null, changes: [], passages: [],
    keyMs: null, sharkTop: null, highestShark: null,
  };
  window.__hookfin = watch;
  window.addEventListener('keydown', () => { watch.keyMs = performance.now(); }, true);
  const expected = picture.pixels;
  let passage = null;  // rows covered while an obstacle passes the edge
  function measureEdge(data) {
    const [x0, y0, width, height] = strip.rect;
    const covered = new Uint8Array(height);
    let any = false;
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const at = ((y0 + row) * picture.screenWidth + x0 + column) * 4;
        const sea = (row * width + column) * 3;
        if (data[at] !== strip.rgb[sea] || data[at + 1] !== strip.rgb[sea + 1] || data[at + 2] !== strip.rgb[sea + 2]) {
          covered[row] = 1;
          any = true;
          break;
        }
      }
    }
    if (any) {
      if (!passage) passage = { frame: watch.frames, covered: new Uint8Array(height) };
      for (let row = 0; row < height; row++) passage.covered[row] |= covered[row];
    } else if (passage) {
      let gap = 0, run = 0;
      for (let row = 0; row < height; row++) {
        run = passage.covered[row] ? 0 : run + 1;
        gap = Math.max(gap, run);
      }
      watch.passages.push({ frame: passage.frame, gap });
      passage = null;
    }
  }
  // The first row from the top in which something covers the sea in the
  // shark's column, or null.
  function topOfShark(data) {
    const [x0, y0, width, height] = sharkStrip.rect;
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const at = ((y0 + row) * picture.screenWidth + x0 + column) * 4;
        const sea = (row * width + column) * 3;
        if (data[at] !== sharkStrip.rgb[sea] || data[at + 1] !== sharkStrip.rgb[sea + 1] || data[at + 2] !== sharkStrip.rgb[sea + 2])
          return y0 + row;
      }
    }
    return null;
  }
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (image.width === picture.screenWidth && image.height === picture.screenHeight) {
      watch.pictures += 1;
      const frames = (window.Module && window.Module.gameFrames) || watch.pictures;
      watch.maxStep = Math.max(watch.maxStep, frames - watch.frames);
      watch.frames = frames;
      watch.lastPictureMs = performance.now();
      if (watch.firstFrameMs === null) watch.firstFrameMs = watch.lastPictureMs;
      const data = image.data;
      let same = 0;
      for (let i = 0; i < expected.length; i += 4) {
        const at = expected[i];
        if (data[at] === expected[i + 1] && data[at + 1] === expected[i + 2] && data[at + 2] === expected[i + 3]) same += 1;
      }
      const over = same >= 0.99 * (expected.length / 4);
      if (over !== watch.over) {
        watch.over = over;
        watch.changes.push({ frame: watch.frames, picture: watch.pictures, over, ms: performance.now(), callbackMs });
      }
      if (!over) {
        measureEdge(data);
        watch.sharkTop = topOfShark(data);
        if (watch.sharkTop !== null && (watch.highestShark === null || watch.sharkTop < watch.highestShark))
          watch.highestShark = watch.sharkTop;
      } else {
        passage = null;
      }
    }
    return result;
  };
}

// The pause between the parts of a file sent 'slow': a link that moves,
// if slowly, and that the page must wait for.
const SLOW_PAUSE_MS = 6000;

// The site's server, with the faults a test asks for.
function siteServer(session, site) {
  const { createSiteServer } = require(path.join(SOURCE_DIR, 'scripts', 'web-serve.js'));
  const serve = createSiteServer(site).listeners('request')[0];
  const server = http.createServer((request, response) => {
    const name = new URL(request.url, 'http://127.0.0.1').pathname.slice(1);
    if (session.intercept && session.intercept(request, response, name)) return;
    const fault = session.faults[name];
    if (!fault) {
      serve(request, response);
      return;
    }
    if (fault === 'missing') {
      response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const bytes = fs.readFileSync(path.join(site, name));
    const half = bytes.subarray(0, Math.floor(bytes.length / 2));
    if (fault === 'cut') {
      response.writeHead(200, { 'Content-Length': half.length, 'Cache-Control': 'no-cache' }).end(half);
    } else if (fault === 'dropped') {
      response.writeHead(200, { 'Content-Length': bytes.length, 'Cache-Control': 'no-cache' });
      response.write(half, () => setTimeout(() => response.socket.destroy(), 200));
    } else if (fault === 'stalled') {
      response.writeHead(200, { 'Content-Length': bytes.length, 'Cache-Control': 'no-cache' });
      response.write(half);
    } else if (fault === 'slow') {
      response.writeHead(200, { 'Content-Length': bytes.length, 'Cache-Control': 'no-cache' });
      const quarter = Math.ceil(bytes.length / 4);
      const sendPart = (at) => {
        if (response.destroyed) return;
        if (at + quarter >= bytes.length) {
          response.end(bytes.subarray(at));
          return;
        }
        response.write(bytes.subarray(at, at + quarter));
        setTimeout(() => sendPart(at + quarter), SLOW_PAUSE_MS);
      };
      sendPart(0);
    } else if (fault === 'untyped') {
      response.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length, 'Cache-Control': 'no-cache' })
        .end(bytes);
    } else if (fault === 'altered') {
      response.writeHead(200, { 'Content-Length': bytes.length, 'Cache-Control': 'no-cache' }).end(alteredCopy(bytes));
    } else {
      throw new Error(`no such fault: ${fault}`);
    }
  });
  return stoppable(server);
}

// The bytes of a file of the same size from another build: 16 bytes in the
// middle differ.
function alteredCopy(bytes) {
  const other = Buffer.from(bytes);
  const middle = Math.floor(other.length / 2);
  for (let i = middle; i < Math.min(middle + 16, other.length); i++) other[i] ^= 0x5a;
  return other;
}

// Faults a browser can bring on a page, for tests and the failure pictures.
// A browser without Web Audio (set before the page loads): the game plays
// silently.
function withoutWebAudio(page) {
  return page.evaluateOnNewDocument(() => {
    delete window.AudioContext;
    delete window.webkitAudioContext;
  });
}

// The canvas refuses the next picture the game puts on it.
function canvasRefusesAPicture(page) {
  return page.evaluate(() => {
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function () {
      CanvasRenderingContext2D.prototype.putImageData = put;
      throw new DOMException('the canvas refused the picture', 'InvalidStateError');
    };
  });
}

// CPU time, in clock ticks, used so far by process `root` and every
// process under it.
function cpuTicksOfTree(root) {
  const parent = new Map();
  const ticks = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^[0-9]+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch (error) {
      continue;  // gone meanwhile
    }
    // After the command's name: state, ppid, ... utime (14th), stime (15th).
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    parent.set(Number(entry), Number(fields[1]));
    ticks.set(Number(entry), Number(fields[11]) + Number(fields[12]));
  }
  let total = 0;
  for (const [pid, used] of ticks) {
    for (let at = pid; at > 1; at = parent.get(at)) {
      if (at === root) {
        total += used;
        break;
      }
    }
  }
  return total;
}

// A server that can be stopped at once, open connections and all.
function stoppable(server) {
  const sockets = new Set();
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  server.stopNow = () => new Promise((resolve) => {
    server.close(resolve);
    for (const socket of sockets) socket.destroy();
  });
  return server;
}

// The browsers of this process: one per set of launch flags, shared by the
// sessions one after another, each session in a fresh context of its own
// (nothing of one row's site, service worker or caches is seen by the
// next). A browser left with no session closes a second later, so a script
// ends by itself; the next session in a loop takes it over before then.
const IDLE_CLOSE_MS = 1000;
const browsers = new Map();

async function launchBrowser(flags) {
  const profile = fs.mkdtempSync('/tmp/hookfin-chromium-');
  const browser = await puppeteer().launch({
    executablePath: CHROMIUM,
    headless: true,
    protocolTimeout: LONG_WAIT_MS,
    args: [
      '--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--disable-quic',
      ...flags,
      `--user-data-dir=${profile}`,
    ],
  });
  return { browser, profile, users: 0, idle: null };
}

async function closeBrowser({ browser, profile }) {
  try {
    await browser.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

async function sharedBrowser(flags) {
  const key = flags.join(' ');
  if (!browsers.has(key)) browsers.set(key, launchBrowser(flags));
  const entry = browsers.get(key);
  const shared = await entry;
  clearTimeout(shared.idle);
  shared.users += 1;
  shared.retire = () => { if (browsers.get(key) === entry) browsers.delete(key); };
  shared.release = () => {
    shared.users -= 1;
    if (shared.users > 0) return;
    shared.idle = setTimeout(() => {
      shared.retire();
      closeBrowser(shared).catch(() => {});
    }, IDLE_CLOSE_MS);
  };
  return shared;
}

// A fresh context in the shared browser. Now and then Chromium refuses a
// long-used browser a new context ("Session with given id not found"):
// that browser is retired (closed once its last session ends) and the
// session moves to a new one, once; a second refusal is the test's failure.
async function sharedContext(session, flags) {
  try {
    return await session.browser.createBrowserContext();
  } catch (error) {
    session.launched.retire();
    session.launched.release();
    session.launched = await sharedBrowser(flags);
    session.browser = session.launched.browser;
    return session.browser.createBrowserContext();
  }
}

class BrowserSession {
  // Options beyond the faults and the server: `ownBrowser`, a browser
  // launched for this session alone (a cold start, as the benchmark
  // measures it, and a profile that is not a private one: Chromium will
  // not install a page from a private window).
  static async open(options = {}) {
    checkInputs();
    const session = new BrowserSession();
    session.problems = [];
    session.requests = [];
    session.faults = { ...(options.faults || {}) };
    session.site = options.site || SITE;
    session.intercept = options.intercept || null;
    session.makeServer = options.makeServer || ((self) => siteServer(self, self.site));
    session.path = options.path || '/';
    await session.startServer(0);
    // What a player's browser does to a page in the background (slowed
    // timers, no frames) stays on unless a session turns it off.
    const throttling = options.backgroundThrottling === false
      ? ['--disable-background-timer-throttling', '--disable-renderer-backgrounding'] : [];
    const flags = [
      ...throttling,
      // Sound waits for a press or a tap, as in a browser a player uses,
      // unless the session lets it start without one (as browsers do for
      // an installed page or a site played often).
      `--autoplay-policy=${options.soundWithoutAGesture ? 'no-user-gesture-required' : 'user-gesture-required'}`,
    ];
    session.launched = options.ownBrowser ? await launchBrowser(flags) : await sharedBrowser(flags);
    session.browser = session.launched.browser;
    try {
      session.context = options.ownBrowser
        ? session.browser.defaultBrowserContext() : await sharedContext(session, flags);
      session.watchArgs = [gameOverPicture(), { rect: EDGE_STRIP, rgb: backgroundStrip(...EDGE_STRIP).rgb }, !!options.steppedClock,
        { rect: SHARK_STRIP, rgb: backgroundStrip(...SHARK_STRIP).rgb }];
      session.page = await session.openPage(options.viewport || { width: 900, height: 900 });
      if (options.beforeLoad) await options.beforeLoad(session.page);
      if (options.navigate !== false) await session.navigate();
    } catch (error) {
      await session.close();
      throw error;
    }
    return session;
  }

  // A new tab, watched like the first.
  async openPage(viewport) {
    const page = await this.context.newPage();
    page.setDefaultTimeout(LONG_WAIT_MS);
    if (viewport) await page.setViewport(viewport);
    page.on('console', (message) => {
      if (message.type() === 'error') this.problems.push(`console error: ${message.text()}`);
    });
    page.on('pageerror', (error) => this.problems.push(`page error: ${error.message}`));
    page.on('request', (request) => this.requests.push(new URL(request.url()).pathname));
    page.on('requestfailed', (request) => this.problems.push(`request failed: ${request.url()}`));
    page.on('response', (response) => {
      if (response.status() >= 400) this.problems.push(`HTTP ${response.status()}: ${response.url()}`);
    });
    await page.evaluateOnNewDocument(watchFrames, ...this.watchArgs);
    return page;
  }

  // Serves the site on `port` (0: any free one; the same one again keeps
  // the page's origin, and with it its service worker and caches).
  async startServer(port) {
    this.server = this.makeServer(this);
    await new Promise((resolve, reject) => {
      this.server.once('error', reject);
      this.server.listen(port, '127.0.0.1', resolve);
    });
    this.url = `http://127.0.0.1:${this.server.address().port}${this.path}`;
  }

  async stopServer() {
    if (this.server) await this.server.stopNow();
    this.server = null;
  }

  // Waits until the fresh browser has finished starting: it loads its own
  // pages (the address bar's popup among them) for a second or two after
  // launch, as a desktop browser does before anyone can type an address.
  // A cold visit is then measured as a player makes it: nothing of the
  // site kept, in a browser that is running. At most 10 s.
  async settled() {
    const root = this.browser.process().pid;
    const QUIET_TICKS = 5;  // 50 ms of processor in half a second
    const until = Date.now() + 10000;
    let before = cpuTicksOfTree(root);
    while (Date.now() < until) {
      await new Promise((resolve) => setTimeout(resolve, 500));
      const now = cpuTicksOfTree(root);
      if (now - before <= QUIET_TICKS) return;
      before = now;
    }
  }

  // Until the page's service worker has kept the site and is active.
  siteKept() {
    return this.page.waitForFunction(() => navigator.serviceWorker.getRegistration().then(
      (registration) => !!registration && !!registration.active && registration.active.state === 'activated'));
  }

  async navigate() {
    await this.page.goto(this.url, { waitUntil: 'domcontentloaded' });
  }

  watch() {
    return this.page.evaluate(() => ({
      ...window.__hookfin, changes: window.__hookfin.changes.slice(), passages: window.__hookfin.passages.slice(),
    }));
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
      if (this.launched && this.launched.release) {
        if (this.context) await this.context.close();
      } else if (this.launched) {
        await closeBrowser(this.launched);
      }
    } finally {
      if (this.launched && this.launched.release) this.launched.release();
      this.launched = null;
      await this.stopServer();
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

// Shared by the test files: what the page shows, builds of the site, a pad.
// What the page shows in place of the game.
function shownMessage(page) {
  return page.evaluate(() => ({
    shown: !document.getElementById('message').hidden,
    text: document.getElementById('message-text').textContent,
    reload: !document.getElementById('reload').hidden && document.getElementById('reload').offsetWidth > 0,
    loading: !document.getElementById('loading').hidden,
    canvas: !document.getElementById('canvas').hidden,
  }));
}

function siteVersion(page) {
  return page.evaluate(() => JSON.parse(document.getElementById('game-files').textContent).version);
}

// The page's site copied into a folder of its own, to be changed.
function copySite() {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'hookfin-site-'));
  fs.cpSync(SITE, copy, { recursive: true });
  return copy;
}

// A new build of the copied site: a file changed (a page file unless
// another is named), and the page and its service worker written again as
// the build writes them. Returns the new build's version.
function rebuildSite(site, file = 'page.css') {
  const comment = file.endsWith('.css') ? '\n/* a later build */\n' : '\n// a later build\n';
  fs.appendFileSync(path.join(site, file), comment);
  return stampSite(site);
}

// A copy of the site built with one of the game's own media files damaged
// (its bytes in the data package, or in its own file for a late one,
// zeroed after the first `from`, eight unless told, so that it still
// starts as what it is and the decoder says what is wrong with it), the page's sizes and digests
// written again to match: a file the game itself must refuse.
function siteWithDamagedMedia(file, from = 8) {
  const site = copySite();
  const late = LATE_FILES.find((entry) => entry.path === file);
  if (late) {
    const bytes = fs.readFileSync(path.join(site, late.name));
    bytes.fill(0, from);
    fs.writeFileSync(path.join(site, late.name), bytes);
    stampSite(site);
    return site;
  }
  // (The closure compiler may break its line between any two of these.)
  const entry = new RegExp(`"?filename"?:\\s*"/${file}",\\s*"?start"?:\\s*(\\d+),\\s*"?end"?:\\s*(\\d+)`).exec(
    fs.readFileSync(path.join(site, 'hookfin.js'), 'utf8'));
  if (!entry) throw new Error(`${file} is not in the data package`);
  const data = fs.readFileSync(path.join(site, 'hookfin.data'));
  data.fill(0, Number(entry[1]) + from, Number(entry[2]));
  fs.writeFileSync(path.join(site, 'hookfin.data'), data);
  stampSite(site);
  return site;
}

// The page and its service worker written again for the site's files, as
// the build writes them; returns the build's version.
function stampSite(site) {
  childProcess.execFileSync('cmake', [`-DSITE=${site}`, `-DSOURCE=${SOURCE_DIR}`, '-P',
    path.join(SOURCE_DIR, 'cmake', 'web_site_stamp.cmake')]);
  return JSON.parse(/<script id="game-files" type="application\/json">(.*?)<\/script>/.exec(
    fs.readFileSync(path.join(site, 'index.html'), 'utf8'))[1]).version;
}

// A game controller the page sees through the Gamepad API: a scripted
// standard pad in place of the browser's, in place before the page loads.
// As with a browser's, the page reads it only once it is announced
// (connect), and each change of its buttons gets a new timestamp.
function scriptedGamepad() {
  const buttons = Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 }));
  const pad = {
    id: 'Scripted pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
    timestamp: performance.now(), axes: [0, 0, 0, 0], buttons,
  };
  let announced = false;
  navigator.getGamepads = () => [announced ? pad : null, null, null, null];
  window.__pad = {
    connect() {
      announced = true;
      const event = new Event('gamepadconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    },
    set(button, down) {
      buttons[button] = { pressed: down, touched: down, value: down ? 1 : 0 };
      pad.timestamp = performance.now();
    },
    // Pulled out: the browser lists it no more and says so.
    disconnect() {
      announced = false;
      pad.connected = false;
      const event = new Event('gamepaddisconnected');
      Object.defineProperty(event, 'gamepad', { value: pad });
      window.dispatchEvent(event);
    },
  };
}

// A press of one of the pad's buttons, held for `frames` frames.
async function padPress(session, button, frames = 4) {
  await session.page.evaluate((b) => window.__pad.set(b, true), button);
  await session.framesAtLeast((await session.watch()).frames + frames);
  await session.page.evaluate((b) => window.__pad.set(b, false), button);
}

// Runs the case a test file's command line names, one of `cases`, and
// exits with its outcome.
function runCase(cases, file) {
  const name = process.argv[2];
  if (!cases[name]) {
    console.error(`usage: node ${file} CASE, one of:\n  ${Object.keys(cases).join('\n  ')}`);
    process.exit(2);
  }
  cases[name]().then(
    () => {
      console.log(`${name}: passed`);
      process.exit(0);
    },
    (error) => {
      console.error(`${name}: FAILED: ${error.message}`);
      process.exit(1);
    });
}

module.exports = {
  BrowserSession, withSession, stoppable, alteredCopy, SLOW_PAUSE_MS, withoutWebAudio, canvasRefusesAPicture, SITE, LATE_FILES, LONG_WAIT_MS, fail,
  shownMessage, siteVersion, copySite, rebuildSite, siteWithDamagedMedia, scriptedGamepad, padPress, runCase,
};
