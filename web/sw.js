// The page's service worker: it keeps one build's whole site, so the game
// plays without a network after one visit. Every file is kept under the
// build's version (a digest of the site, written in here when the site is
// built) and checked against the build's digests before it is kept; the
// page asks for its files with that version in the address, and checks
// what it gets against its own build's digests. Page visits ask the
// network first and fall back on the kept page when there is none, the
// host fails, or the page has not arrived whole within 3 s (a connection
// that lies), so a new build is what the
// next visit plays; its worker, a new one, keeps the
// new build whole and then takes the old one's place. No page ever runs on
// a mix of two builds: a file of another build is refused by the page as a
// failed download.
'use strict';
importScripts('digest.js?v=@HOOKFIN_SITE_VERSION@');

const VERSION = '@HOOKFIN_SITE_VERSION@';
// [address relative to this worker, SHA-256 or '' for the page itself]
const FILES = @HOOKFIN_SITE_FILES@;
// The caches belong to the whole origin, which may hold other copies of
// the game in other folders: each copy names its caches by its worker's
// scope and deletes only its own.
const SCOPE = self.registration.scope;
const CACHE_OF_THIS_COPY = `hookfin ${SCOPE} `;
const CACHE = CACHE_OF_THIS_COPY + VERSION;
const PAGE = new URL('index.html', self.location).href;
// A visit to the folder and to its index.html is a visit to the page.
const PAGE_ADDRESSES = [PAGE, SCOPE];

// Fetched past every cache, and kept only if it is this build's file. A
// file of the build the page has put here itself (web/page/offline.js),
// checked against the same digest as it downloaded it, stays as it is.
async function keep(cache, [address, digest]) {
  const url = new URL(address, self.location).href;
  if (digest !== '' && await cache.match(url)) return;
  const response = await fetch(url, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${address}: HTTP ${response.status}`);
  const bytes = await response.clone().arrayBuffer();
  const same = digest === ''
    ? new TextDecoder().decode(bytes).includes(VERSION)
    : await hookfinSha256(bytes) === digest;
  if (!same) throw new Error(`${address} is not this build's (the site changed meanwhile)`);
  // Many hosts answer index.html with a redirect to the folder. A browser
  // refuses a redirected response for a page visit, so what such an answer
  // brought is kept as a response of its own.
  const kept = response.redirected
    ? new Response(bytes, { status: 200, headers: { 'Content-Type': response.headers.get('Content-Type') || '' } })
    : response;
  await cache.put(url, kept);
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
      if (name.startsWith(CACHE_OF_THIS_COPY) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// A visit to the page: the host's answer, unless the network fails, the
// host fails (a 5xx, or a 404 for the page this worker keeps), or the whole
// answer has not arrived within NETWORK_TIME_LIMIT_MS while a kept page is
// there (a host or a link that accepts the connection and never answers,
// or sends half the page and stalls): then the kept page. With nothing
// kept the visit waits for the network, however long it takes.
const NETWORK_TIME_LIMIT_MS = 3000;
function hostFailed(response) {
  return response.status >= 500 || response.status === 404;
}
// The host's answer read whole, as a response of its own (what the body
// was sent with, compressed or not, is read by then).
async function wholeAnswer(answered) {
  const response = await answered;
  // A redirect is the browser's to follow; it has no body to wait for.
  if (response.type === 'opaqueredirect') return response;
  if (hostFailed(response)) return null;
  const body = await response.arrayBuffer();
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(body, { status: response.status, statusText: response.statusText, headers });
}
async function networkFirst(request) {
  const answered = fetch(request);
  answered.catch(() => {});  // a late failure is nobody's concern
  const kept = await (await caches.open(CACHE)).match(PAGE);
  if (!kept) return answered;
  const answer = wholeAnswer(answered);
  answer.catch(() => {});
  let timer = null;
  const late = new Promise((resolve) => { timer = setTimeout(() => resolve(null), NETWORK_TIME_LIMIT_MS); });
  try {
    return (await Promise.race([answer, late])) || kept;
  } catch (error) {
    return kept;
  } finally {
    clearTimeout(timer);
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    const address = new URL(request.url);
    address.search = '';
    address.hash = '';
    const page = PAGE_ADDRESSES.includes(address.href);
    event.respondWith(page ? networkFirst(request) : fetch(request));
    return;
  }
  event.respondWith((async () => {
    const kept = await (await caches.open(CACHE)).match(request);
    return kept || fetch(request);
  })());
});
