// Press-to-picture latency of two builds of the page, side by side in one
// run: headless Chromium (the web tests' session, 60 Hz), the shark kept
// in play by a press of space every 95 frames (it is falling by then), and
// for each press the time from the page's keydown to the first picture in
// which the shark stands higher than in the picture before: the picture
// that shows its kick. The builds take turns, a session each, ROUNDS
// times, so that the machine's load falls on both alike.
//   HOOKFIN_WEB_NODE_MODULES=... node bench/web_latency.js BEFORE-SITE AFTER-SITE [ROUNDS] [PRESSES]
'use strict';
const { withSession } = require('../tests/web/browser_session.js');

const [beforeSite, afterSite] = process.argv.slice(2, 4);
const rounds = Number(process.argv[4] || 4);
const presses = Number(process.argv[5] || 10);
if (!beforeSite || !afterSite) {
  console.error('usage: node bench/web_latency.js BEFORE-SITE AFTER-SITE [ROUNDS] [PRESSES]');
  process.exit(2);
}

// Runs in the page after the tests' frame watch: from each keydown, the
// shark's top in each picture until one shows it higher than the one before.
function watchKicks() {
  window.__kicks = [];
  let pending = null;
  window.addEventListener('keydown', () => {
    pending = { keyMs: performance.now(), lastTop: window.__hookfin.sharkTop };
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    const result = put.apply(this, args);
    if (pending && window.__hookfin.sharkTop !== null) {
      const top = window.__hookfin.sharkTop;
      if (pending.lastTop !== null && top < pending.lastTop) {
        window.__kicks.push(performance.now() - pending.keyMs);
        pending = null;
      } else {
        pending.lastTop = top;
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
  await withSession({ site, beforeLoad: (page) => page.evaluateOnNewDocument(watchKicks) }, async (session) => {
    const page = session.page;
    await session.framesAtLeast(1);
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
  });
  const before = figures(all.before);
  const after = figures(all.after);
  console.log(JSON.stringify({ before, after, medianGrowthMs: Number((after.medianMs - before.medianMs).toFixed(1)) }));
}

main().catch((error) => {
  console.error(`web_latency: ${error.message}`);
  process.exit(1);
});
