// The page's service worker: it keeps one build's whole site, so the game
// plays without a network after one visit. Every file is kept under the
// build's version (a digest of the site, written in here when the site is
// built) and checked against the build's digests before it is kept; the
// page asks for its files with that version in the address, and checks
// what it gets against its own build's digests. Page visits ask the
// network first and fall back on the kept page when there is none, so a
// new build is what the next visit plays; its worker, a new one, keeps the
// new build whole and then takes the old one's place. No page ever runs on
// a mix of two builds: a file of another build is refused by the page as a
// failed download.
'use strict';

const VERSION = '@HOOKFIN_SITE_VERSION@';
// [address relative to this worker, SHA-256 or '' for the page itself]
const FILES = @HOOKFIN_SITE_FILES@;
const CACHE = `hookfin-${VERSION}`;
const PAGE = new URL('index.html', self.location).href;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// Fetched past every cache, and kept only if it is this build's file.
async function keep(cache, [address, digest]) {
  const url = new URL(address, self.location).href;
  const response = await fetch(url, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${address}: HTTP ${response.status}`);
  const bytes = await response.clone().arrayBuffer();
  const same = digest === ''
    ? new TextDecoder().decode(bytes).includes(VERSION)
    : hex(await crypto.subtle.digest('SHA-256', bytes)) === digest;
  if (!same) throw new Error(`${address} is not this build's (the site changed meanwhile)`);
  await cache.put(url, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((file) => keep(cache, file)));
    await self.skipWaiting();
  })().catch(async (error) => {
    // A half-filled cache must never serve: the next visit tries again.
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('hookfin-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).catch(async () => {
      const kept = await (await caches.open(CACHE)).match(PAGE);
      return kept || Response.error();
    }));
    return;
  }
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(request);
    return kept || fetch(request);
  })());
});
