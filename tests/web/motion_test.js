// How the page's pictures move, in headless Chromium at its own 60 Hz beat,
// one case per run:
//   node tests/web/motion_test.js CASE
// Cases are registered with ctest by tests/web.cmake (label `web`).
'use strict';
const { withSession, fail, runCase } = require('./browser_session.js');
const { backgroundStrip } = require('./media_pictures.js');

function check(condition, text) {
  if (!condition) fail(text);
}

const HOOK_SPEED = 5;  // pixels a game frame
const FRAME_MS = 8;
// Where obstacles are looked for: right of the shark, below the score,
// above the floor.
const SEA = [180, 110, 310, 545];

// Runs in the page: for every picture the game puts on the canvas, the
// timestamp the browser gave the frame callback that drew it, and
// the leftmost column of what covers the sea there, with how many rows the
// 40 columns from it cover (a hook pair is hundreds of rows tall, a
// monster 48).
function watchObstacles(sea) {
  const [x0, y0, width, height] = sea.rect;
  let callbackTime = null;
  const frameCallback = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => frameCallback((time) => {
    callbackTime = time;
    callback(time);
  });
  const put = CanvasRenderingContext2D.prototype.putImageData;
  window.__obstacles = [];
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (image.width !== 490 || callbackTime === null) return result;
    const data = image.data;
    const covered = (column, row) => {
      const at = ((y0 + row) * image.width + x0 + column) * 4;
      const bg = (row * width + column) * 3;
      return data[at] !== sea.rgb[bg] || data[at + 1] !== sea.rgb[bg + 1] || data[at + 2] !== sea.rgb[bg + 2];
    };
    let left = null;
    for (let column = 0; column < width && left === null; column++)
      for (let row = 0; row < height; row++)
        if (covered(column, row)) {
          left = column;
          break;
        }
    let rows = 0;
    if (left !== null)
      for (let row = 0; row < height; row++)
        for (let column = left; column < Math.min(width, left + 40); column++)
          if (covered(column, row)) {
            rows += 1;
            break;
          }
    window.__obstacles.push({
      time: callbackTime, frames: window.Module ? window.Module.gameFrames : 0, x: left === null ? null : x0 + left, rows,
      over: window.__hookfin.over === true,
    });
    return result;
  };
}

const CASES = {
  // Each picture shows the game as it stands at the moment it is shown: a
  // hook passing the screen steps, from one picture to the next, 5 px for
  // every 8 ms between the two, within a pixel, whether the browser's
  // callbacks come 16.7 ms apart or one is late (but for the frames made
  // up after a hold-up longer than a callback makes up at once).
  async hooks_step_by_the_time_between_pictures() {
    const sea = { rect: SEA, rgb: backgroundStrip(...SEA).rgb };
    const beforeLoad = (page) => page.evaluateOnNewDocument(watchObstacles, sea);
    await withSession({ beforeLoad }, async (session) => {
      const page = session.page;
      // Runs flapped every 95 frames until three hook pairs have passed
      // the measured sea, or 40 s.
      const until = Date.now() + 40000;
      let steps = [];
      let nextFlap = 0;
      while (Date.now() < until) {
        const watch = await session.watch();
        if (watch.frames >= nextFlap) {
          await page.keyboard.press('Space');
          nextFlap = watch.frames + (watch.over ? 10 : 95);
        }
        const pictures = await page.evaluate(() => window.__obstacles);
        steps = [];
        for (let i = 1; i < pictures.length; i++) {
          const [a, b] = [pictures[i - 1], pictures[i]];
          const hook = (p) => !p.over && p.x !== null && p.x > SEA[0] + 20 && p.x < SEA[0] + SEA[2] - 20 && p.rows > 150;
          if (!hook(a) || !hook(b) || !(b.x < a.x)) continue;
          // Steady play only: after the browser held its callbacks back
          // (a busy machine), the game makes the frames up at most 13 a
          // callback, and those pictures step by the frames run.
          if (Math.abs((b.frames - a.frames) - (b.time - a.time) / FRAME_MS) > 2) continue;
          steps.push({ step: a.x - b.x, expected: (HOOK_SPEED * (b.time - a.time)) / FRAME_MS, ms: b.time - a.time });
        }
        if (steps.length >= 60) break;
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
      check(steps.length >= 30, `only ${steps.length} steps of a hook were seen`);
      const wrong = steps.filter((s) => Math.abs(s.step - s.expected) > 1);
      check(wrong.length === 0, `${wrong.length} of ${steps.length} steps are off by more than 1 px: ${JSON.stringify(wrong.slice(0, 10))}`);
      const beats = steps.map((s) => s.ms).sort((a, b) => a - b);
      console.log(`${steps.length} steps of a hook, ${beats[0].toFixed(1)} to ${beats[beats.length - 1].toFixed(1)} ms apart ` +
        `(median ${beats[Math.floor(beats.length / 2)].toFixed(1)}), each within 1 px of 5 px x time / 8 ms`);
    });
  },
};

runCase(CASES, 'motion_test.js');
