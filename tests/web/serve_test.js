// The local server (scripts/web-serve.js) under requests a browser would not
// send: each row of the table is one request and the answer it must get,
// and after every row the server must still answer a plain request. Plain
// node, no browser.
//   node tests/web/serve_test.js
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

const SERVE = path.resolve(__dirname, '..', '..', 'scripts', 'web-serve.js');
const { createSiteServer } = require(SERVE);

// A small site, a secret beside it, and links in and out of the site.
function makeSite() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'hookfin-serve-'));
  const site = path.join(top, 'site');
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), '<!doctype html><title>t</title>');
  fs.writeFileSync(path.join(site, 'game.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  fs.writeFileSync(path.join(site, 'big.data'), Buffer.alloc(4 << 20, 7));
  fs.writeFileSync(path.join(top, 'secret.txt'), 'not for the web');
  fs.mkdirSync(path.join(top, 'outside'));
  fs.writeFileSync(path.join(top, 'outside', 'index.html'), 'not for the web either');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'secret-link'));
  fs.symlinkSync(path.join(top, 'outside'), path.join(site, 'outside-dir'));
  fs.symlinkSync(path.join(site, 'index.html'), path.join(site, 'inside-link.html'));
  // A folder beside the site whose name begins with the site's own.
  fs.mkdirSync(path.join(top, 'site-old'));
  fs.writeFileSync(path.join(top, 'site-old', 'index.html'), 'an older site, not for the web');
  fs.symlinkSync(path.join(top, 'site-old'), path.join(site, 'old'));
  return { top, site };
}

// Sends the raw request line, so paths reach the server exactly as written.
function rawRequest(port, method, target) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write(`${method} ${target} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\nConnection: close\r\n\r\n`);
    });
    let text = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('end', () => {
      const status = Number((/^HTTP\/1\.1 (\d+)/.exec(text) || [])[1]);
      const type = (/\r\ncontent-type: ([^\r]*)/i.exec(text) || [])[1] || '';
      const headEnd = text.indexOf('\r\n\r\n');
      resolve({ status, type, head: text.slice(0, headEnd), body: text.slice(headEnd + 4) });
    });
    socket.on('error', reject);
  });
}

const ROWS = [
  // [method, target, status, what the body or type must show]
  ['GET', '/', 200, { type: 'text/html' }],
  ['GET', '/game.wasm', 200, { type: 'application/wasm' }],
  ['HEAD', '/game.wasm', 200, {}],
  ['GET', '/inside-link.html', 200, { type: 'text/html' }],
  ['GET', '/missing.js', 404, {}],
  ['GET', '/sub', 404, {}],
  ['GET', '/sub/', 404, {}],
  ['GET', '/%00', 400, {}],
  ['GET', '/index.html%00.png', 400, {}],
  ['GET', '/%E0%A4%A', 400, {}],
  ['GET', '/../secret.txt', 404, { notBody: 'not for the web' }],
  ['GET', '/%2e%2e/secret.txt', 404, { notBody: 'not for the web' }],
  ['GET', '/sub/..%2F..%2Fsecret.txt', 404, { notBody: 'not for the web' }],
  ['GET', '/secret-link', 404, { notBody: 'not for the web' }],
  ['GET', '/outside-dir/', 404, { notBody: 'not for the web' }],
  ['GET', '/outside-dir/index.html', 404, { notBody: 'not for the web' }],
  ['GET', '/old/index.html', 404, { notBody: 'not for the web' }],
  ['GET', 'http://[bad', 400, {}],
  ['POST', '/', 405, {}],
  ['DELETE', '/index.html', 405, {}],
];

async function requestTable(port) {
  for (const [method, target, status, expect] of ROWS) {
    const got = await rawRequest(port, method, target);
    const row = `${method} ${target}`;
    assert.strictEqual(got.status, status, `${row}: status ${got.status}, expected ${status}`);
    if (expect.type) assert.ok(got.type.startsWith(expect.type), `${row}: type '${got.type}'`);
    if (expect.notBody) assert.ok(!got.body.includes(expect.notBody), `${row}: served a file outside the site`);
    const still = await rawRequest(port, 'GET', '/');
    assert.strictEqual(still.status, 200, `after ${row} the server no longer answers`);
  }
}

// A file that cannot be read to its end while it is being sent (it vanished,
// or the disk failed): that response is cut short, the server goes on.
async function fileFailingMidway(port) {
  const realStream = fs.createReadStream;
  fs.createReadStream = (file, options) => {
    const stream = realStream(file, { ...options, highWaterMark: 64 * 1024 });
    let chunks = 0;
    stream.on('data', () => {
      chunks += 1;
      if (chunks === 2) stream.destroy(Object.assign(new Error('EIO: i/o error, read'), { code: 'EIO' }));
    });
    return stream;
  };
  try {
    const outcome = await new Promise((resolve) => {
      http.get({ port, host: '127.0.0.1', path: '/big.data' }, (response) => {
        let bytes = 0;
        response.on('data', (chunk) => { bytes += chunk.length; });
        response.on('end', () => resolve({ bytes, complete: response.complete }));
        response.on('error', () => resolve({ bytes, complete: false }));
        response.on('aborted', () => resolve({ bytes, complete: false }));
      }).on('error', () => resolve({ bytes: 0, complete: false }));
    });
    assert.ok(!outcome.complete && outcome.bytes < 4 << 20,
      `a file failing midway reached the client as a whole response (${outcome.bytes} bytes)`);
  } finally {
    fs.createReadStream = realStream;
  }
  const still = await rawRequest(port, 'GET', '/');
  assert.strictEqual(still.status, 200, 'after a file failed midway the server no longer answers');
}

// Every read stream the server opens, and what the test does once the
// stream has sent its first chunk.
async function withReadStreams(afterFirstChunk, body) {
  const realStream = fs.createReadStream;
  fs.createReadStream = (file, options) => {
    const opened = realStream(file, { ...options, highWaterMark: 64 * 1024 });
    opened.once('data', () => afterFirstChunk(opened));
    return opened;
  };
  try {
    return await body();
  } finally {
    fs.createReadStream = realStream;
  }
}

// A file that grows while it is sent (a rebuild writing it): exactly the
// length announced goes out, and nothing after it on the connection.
async function fileGrowingMidway(port, site) {
  const file = path.join(site, 'grows.data');
  fs.writeFileSync(file, Buffer.alloc(1 << 20, 1));
  const got = await withReadStreams(() => fs.appendFileSync(file, Buffer.alloc(1 << 20, 2)),
    () => rawRequest(port, 'GET', '/grows.data'));
  const announced = Number((/\r\ncontent-length: (\d+)/i.exec(got.head) || [])[1]);
  assert.strictEqual(announced, 1 << 20, `announced ${announced} bytes`);
  assert.strictEqual(got.body.length, announced,
    `a file that grew while it was sent: ${got.body.length} bytes followed a length of ${announced}`);
  assert.ok(!got.body.includes('\x02'), 'bytes written after the response began were sent');
}

// The server's open files, by the descriptors of this process.
function openFiles(name) {
  return fs.readdirSync('/proc/self/fd').filter((fd) => {
    try {
      return fs.readlinkSync(`/proc/self/fd/${fd}`).endsWith(name);
    } catch {
      return false;
    }
  }).length;
}

// Waits until `test()` holds, looking every 20 ms; fails with `what` after
// `timeoutMs`.
async function eventually(what, test, timeoutMs = 10000) {
  const until = Date.now() + timeoutMs;
  while (!test()) {
    assert.ok(Date.now() < until, what);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
}

// A client gone before the server has opened the file, or as soon as the
// first bytes came: the file is closed either way.
async function clientGoneEarly(port) {
  const realOpen = fs.open;
  let clientGone = () => {};
  let opened = false;
  const gone = new Promise((resolve) => { clientGone = resolve; });
  fs.open = (...args) => {
    const done = args.pop();
    realOpen(...args, (...result) => gone.then(() => {
      opened = true;
      done(...result);
    }));
  };
  try {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write(`GET /big.data HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`);
      setTimeout(() => socket.destroy(), 50);
    });
    socket.on('close', clientGone);
    await eventually('the server never opened the file the gone client asked for', () => opened);
  } finally {
    fs.open = realOpen;
  }
  await eventually('a file stays open after its client went away before it was opened', () => openFiles('big.data') === 0);
  await new Promise((resolve) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      socket.write(`GET /big.data HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n\r\n`);
    });
    socket.once('data', () => { socket.destroy(); resolve(); });
  });
  await eventually('a file stays open after its client went away at the first bytes', () => openFiles('big.data') === 0);
}

// A port already in use: one line on the error stream and status 1.
function takenPort(site) {
  return new Promise((resolve, reject) => {
    const blocker = net.createServer().listen(0, '127.0.0.1', () => {
      const port = blocker.address().port;
      childProcess.execFile(process.execPath, [SERVE, site, String(port)], { timeout: 30000 }, (error, stdout, stderr) => {
        blocker.close();
        try {
          assert.ok(error, 'the server started on a taken port');
          assert.strictEqual(error.code, 1, `exit status ${error.code}, expected 1`);
          const lines = stderr.trim().split('\n');
          assert.strictEqual(lines.length, 1, `the error stream has ${lines.length} lines:\n${stderr}`);
          assert.ok(lines[0].includes(String(port)), `the line does not name the port: ${lines[0]}`);
          resolve();
        } catch (failure) {
          reject(failure);
        }
      });
    });
  });
}

async function main() {
  const { top, site } = makeSite();
  const server = createSiteServer(site);
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    const port = server.address().port;
    await requestTable(port);
    await fileFailingMidway(port);
    await fileGrowingMidway(port, site);
    await clientGoneEarly(port);
    await takenPort(site);
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
}

main().then(() => {
  console.log('serve_test: passed');
}, (error) => {
  console.error(`serve_test: FAILED: ${error.message}`);
  process.exit(1);
});
