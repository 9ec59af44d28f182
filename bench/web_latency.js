// Press-to-picture latency of two builds of the page, side by side in one
// run: headless Chromium (the web tests' session, 60 Hz), the shark kept
// in play by a press of space every 95 frames (it is falling by then), and
// for each press the time from the page's keydown to the first picture in
// which the shark stands higher than in the picture before: the picture
// that shows its kick (the middle of its tilted picture 2 px or more
// higher: the tilt alone, which the kick also turns, moves its top). The builds take turns, a session each, ROUNDS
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

// Runs in the page: from each keydown, the middle of the rows the shark
// covers in its column (the tilted picture is centred on the shark, so its
// middle moves with the shark whatever the tilt) in each picture, until one
// shows it 2 px or more higher than the picture before.
function watchKicks(strip) {
  const [x0, y0, width, height] = strip.rect;
  function middleOfShark(data) {
    let top = null, bottom = null;
    for (let row = 0; row < height; row++) {
      for (let column = 0; column < width; column++) {
        const at = ((y0 + row) * 490 + x0 + column) * 4;
        const sea = (row * width + column) * 3;
        if (data[at] !== strip.rgb[sea] || data[at + 1] !== strip.rgb[sea + 1] || data[at + 2] !== strip.rgb[sea + 2]) {
          if (top === null) top = row;
          bottom = row;
          break;
        }
      }
    }
    return top === null ? null : (top + bottom) / 2;
  }
  window.__kicks = [];
  let pending = null;
  let last = null;
  window.addEventListener('keydown', () => {
    pending = { keyMs: performance.now(), lastMiddle: last };
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const result = put.call(this, image, ...rest);
    if (image.width !== 490) return result;
    last = middleOfShark(image.data);
    if (pending && last !== null) {
      if (pending.lastMiddle !== null && last <= pending.lastMiddle - 2) {
        window.__kicks.push(performance.now() - pending.keyMs);
        pending = null;
      } else {
        pending.lastMiddle = last;
      }
    }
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
  const figures = (values) => ({
    presses: values.length, medianMs: Number(percentile(values, 0.5).toFixed(1)),
    p90Ms: Number(percentile(values, 0.9).toFixed(1)), meanMs: Number((values.reduce((a, b) => a + b, 0) / values.length).toFixed(1)),
    sortedMs: [...values].sort((a, b) => a - b).map((ms) => Math.round(ms)),
  });
  const before = figures(all.before);
  const after = figures(all.after);
  console.log(JSON.stringify({ before, after, medianGrowthMs: Number((after.medianMs - before.medianMs).toFixed(1)) }));
}

main().catch((error) => {
  console.error(`web_latency: ${error.message}`);
  process.exit(1);
});
