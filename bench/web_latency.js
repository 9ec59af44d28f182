// Press-to-picture latency of two builds of the page, side by side in one
// run: headless Chromium (the web tests' session, 60 Hz), the shark kept
// in play by a press of space every 95 frames (it is falling by then), and
// for each press the time from the page's keydown to the first picture that
// shows its kick: the shark turned nose up, and the shark higher than in
// the picture before (watchKicks). The builds take turns, a session each, ROUNDS
// times, so that the machine's load falls on both alike.
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_latency.js BEFORE-SITE AFTER-SITE [ROUNDS] [PRESSES]
'use strict';
const { withSession } = require('../tests/web/browser_session.js');
const { backgroundStrip } = require('../tests/web/media_pictures.js');

// The shark's column above the floor, its tilted picture included.
const SHARK_STRIP = [50, 0, 102, 655];

const [beforeSite, afterSite] = process.argv.slice(2, 4);
const rounds = Number(process.argv[4] || 4);
const presses = Number(process.argv[5] || 10);
if (!beforeSite || !afterSite) {
  console.error('usage: node bench/web_latency.js BEFORE-SITE AFTER-SITE [ROUNDS] [PRESSES]');
  process.exit(2);
}

// Runs in the page: from each keydown, two pictures: the first that shows
// the shark turned nose up (the kick turns the tilt at once: the mean row
// of what the shark covers right of its middle, less that left of it,
// falls by 1 px or more from the picture before), and the first in which
// it stands 2 px or more higher than in the picture before (the middle of
// the rows its tilted picture covers, which is centred on the shark).
function watchKicks(strip) {
  const [x0, y0, width, height] = strip.rect;
  function sharkOf(data) {
    let top = null, bottom = null, count = 0, sumX = 0;
    const covered = [];
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const at = ((y0 + row) * 490 + x0 + column) * 4;
        const sea = (row * width + column) * 3;
        if (data[at] !== strip.rgb[sea] || data[at + 1] !== strip.rgb[sea + 1] || data[at + 2] !== strip.rgb[sea + 2]) {
          if (top === null) top = row;
          bottom = row;
          covered.push(row, column);
          count += 1;
          sumX += column;
        }
      }
    }
    if (top === null) return null;
    const middleX = sumX / count;
    let left = 0, leftRows = 0, right = 0, rightRows = 0;
    for (let i = 0; i < covered.length; i += 2) {
      if (covered[i + 1] < middleX) { left += 1; leftRows += covered[i]; } else { right += 1; rightRows += covered[i]; }
    }
    return { middle: (top + bottom) / 2, tilt: right && left ? rightRows / right - leftRows / left : 0 };
  }
  window.__kicks = [];
  let pending = null;
  let last = null;
  window.addEventListener('keydown', () => {
    pending = { keyMs: performance.now(), last, turnedMs: null, roseMs: null };
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (image.width !== 490) return result;
    const shark = sharkOf(image.data);
    if (pending && shark !== null) {
      const ms = performance.now() - pending.keyMs;
      if (pending.last !== null) {
        if (pending.turnedMs === null && shark.tilt <= pending.last.tilt - 1) pending.turnedMs = ms;
        if (pending.roseMs === null && shark.middle <= pending.last.middle - 2) pending.roseMs = ms;
      }
      if (pending.turnedMs !== null && pending.roseMs !== null) {
        window.__kicks.push({ turned: pending.turnedMs, rose: pending.roseMs });
        pending = null;
      } else {
        pending.last = shark;
      }
    }
    last = shark;
    return result;
  };
}

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(p * (sorted.length - 1) + 0.5))];
}

async function latencies(site) {
  let kicks = [];
  await withSession({ site, beforeLoad: (page) => page.evaluateOnNewDocument(watchKicks, { rect: SHARK_STRIP, rgb: backgroundStrip(...SHARK_STRIP).rgb }) }, async (session) => {
    const page = session.page;
    await session.framesAtLeast(1);
    // Once the page has finished its own start: the sounds in, the site
    // kept by its service worker.
    await session.siteKept();
    let nextFlap = 0;
    while (kicks.length < presses) {
      const watch = await session.watch();
      if (watch.frames >= nextFlap) {
        // On the game-over screen a press starts a run; in play it kicks.
        const wasOver = watch.over;
        await page.evaluate(() => { window.__kicks.length = 0; });
        await page.keyboard.press('Space');
        nextFlap = watch.frames + (wasOver ? 10 : 95);
        if (!wasOver) {
          await session.framesAtLeast(watch.frames + 30);
          const got = await page.evaluate(() => window.__kicks.slice());
          const now = await session.watch();
          if (!now.over && got.length === 1) kicks.push(got[0]);
        }
      }
      await new Promise((resolve) => setTimeout(resolve, 10));
    }
  });
  return kicks;
}

async function main() {
  const all = { before: [], after: [] };
  for (let round = 0; round < rounds; round++) {
    all.before.push(...await latencies(beforeSite));
    all.after.push(...await latencies(afterSite));
  }
  const figures = (kicks) => ({ turned: spread(kicks.map((kick) => kick.turned)), rose: spread(kicks.map((kick) => kick.rose)) });
  const spread = (values) => ({
    presses: values.length, medianMs: Number(percentile(values, 0.5).toFixed(1)),
    p90Ms: Number(percentile(values, 0.9).toFixed(1)), meanMs: Number((values.reduce((a, b) => a + b, 0) / values.length).toFixed(1)),
    sortedMs: [...values].sort((a, b) => a - b).map((ms) => Math.round(ms)),
  });
  const before = figures(all.before);
  const after = figures(all.after);
  console.log(JSON.stringify({
    before, after,
    medianGrowthMs: { turned: Number((after.turned.medianMs - before.turned.medianMs).toFixed(1)),
      rose: Number((after.rose.medianMs - before.rose.medianMs).toFixed(1)) },
  }));
}

main().catch((error) => {
  console.error(`web_latency: ${error.message}`);
  process.exit(1);
});
