// Takes docs/screenshots/browser.png: the page in headless Chromium during a
// run, the shark kept up by a press of the space bar every 95 frames until
// hooks are on the screen. Run after scripts/web:
//   HOOKFIN_WEB_NODE_MODULES=<cache>/web-node-<key>/node_modules node scripts/web-screenshot.js [OUT]
'use strict';
const path = require('path');
const { withSession } = require('../tests/web/browser_session.js');

const out = process.argv[2] || path.join(__dirname, '..', 'docs', 'screenshots', 'browser.png');
const PLAY_FRAMES = 230;

withSession({ viewport: { width: 640, height: 860 } }, async (session) => {
  const start = (await session.framesAtLeast(1)).frames;
  let nextFlap = start + 10;
  for (;;) {
    const watch = await session.watch();
    if (watch.over) throw new Error('the run ended before the picture: try again');
    if (watch.frames >= start + PLAY_FRAMES) break;
    if (watch.frames >= nextFlap) {
      await session.page.keyboard.press('Space');
      nextFlap = watch.frames + 95;
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
  await session.page.screenshot({ path: out });
  console.log(`wrote ${out}`);
}).catch((error) => {
  console.error(`web-screenshot: ${error.message}`);
  process.exit(1);
});
