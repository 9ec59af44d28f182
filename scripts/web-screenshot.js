// Takes the page's pictures in docs/screenshots/, in headless Chromium:
//   - browser.png: the page during a run, the shark kept up by a press of
//     the space bar every 95 frames until hooks are on the screen;
//   - browser-stopped.png: the game stopped in play (the canvas refused a
//     picture), the message with its Reload button in its place;
//   - browser-not-downloaded.png: a game file the host does not have;
//   - browser-not-started.png: a build whose sound is damaged, so the game
//     cannot start.
// Run after scripts/web:
//   HOOKFIN_WEB_NODE_MODULES=<cache>/web-node-<key>/node_modules node scripts/web-screenshot.js [FOLDER]
'use strict';
const path = require('path');
const fs = require('fs');
const { withSession, siteWithDamagedMedia, canvasRefusesAPicture } = require('../tests/web/browser_session.js');

const folder = process.argv[2] || path.join(__dirname, '..', 'docs', 'screenshots');
const PLAY_FRAMES = 230;
const VIEWPORT = { width: 640, height: 860 };

async function playing(session) {
  const start = (await session.framesAtLeast(1)).frames;
  let nextFlap = start + 10;
  for (;;) {
    const watch = await session.watch();
    if (watch.over) throw new Error('the run ended before the picture: try again');
    if (watch.frames >= start + PLAY_FRAMES) return;
    if (watch.frames >= nextFlap) {
      await session.page.keyboard.press('Space');
      nextFlap = watch.frames + 95;
    }
    await new Promise((resolve) => setTimeout(resolve, 10));
  }
}

async function take(name, options, before) {
  await withSession({ viewport: VIEWPORT, allowProblems: name !== 'browser.png', ...options }, async (session) => {
    await before(session);
    const out = path.join(folder, name);
    await session.page.screenshot({ path: out });
    console.log(`wrote ${out}`);
  });
}

function messageShown(session) {
  return session.page.waitForSelector('#message:not([hidden])', { visible: true });
}

async function main() {
  await take('browser.png', {}, playing);
  await take('browser-stopped.png', {}, async (session) => {
    await session.framesAtLeast(10);
    await canvasRefusesAPicture(session.page);
    await messageShown(session);
  });
  await take('browser-not-downloaded.png', { faults: { 'hookfin.data': 'missing' } }, messageShown);
  const damaged = siteWithDamagedMedia('assets/hook.png');
  try {
    await take('browser-not-started.png', { site: damaged }, messageShown);
  } finally {
    fs.rmSync(damaged, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web-screenshot: ${error.message}`);
  process.exit(1);
});
