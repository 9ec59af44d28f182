// The local server's command line (scripts/web-serve.js) as a developer
// meets it: a port that is not one is a single `web-serve:` line and a
// failure; port 0 serves on a free port and prints that port; and the
// server answers only requests for itself, by its address or localhost
// with its port: a page of another site whose name a DNS trick points at
// this machine (DNS rebinding) is refused.
//   node tests/scripts/web_serve_test.js
'use strict';
const assert = require('assert');
const childProcess = require('child_process');
const fs = require('fs');
const net = require('net');
const os = require('os');
const path = require('path');

const SERVE = path.resolve(__dirname, '..', '..', 'scripts', 'web-serve.js');

// [port argument] that must fail with one line and status 2.
const BAD_PORTS = ['abc', '80x', '-1', '65536', '8.5', ''];

function badPort(site, port) {
  const run = childProcess.spawnSync(process.execPath, [SERVE, site, port], { encoding: 'utf8', timeout: 30000 });
  const lines = run.stderr.trim().split('\n');
  assert.strictEqual(run.status, 2, `port '${port}': exit status ${run.status}, stderr:\n${run.stderr}`);
  assert.strictEqual(lines.length, 1, `port '${port}': ${lines.length} lines on stderr:\n${run.stderr}`);
  assert.ok(/^web-serve: .*port/.test(lines[0]) && lines[0].includes(`'${port}'`),
    `port '${port}': the line does not name the port: ${lines[0]}`);
}

// The server started on port 0: the port it printed, where it answers.
function serveOnPortZero(site) {
  const child = childProcess.spawn(process.execPath, [SERVE, site, '0'], { stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let out = '';
    const timer = setTimeout(() => reject(new Error(`no line from the server in 30 s: '${out}'`)), 30000);
    child.stdout.setEncoding('utf8');
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const printed = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (!printed) return;
      clearTimeout(timer);
      resolve({ child, port: Number(printed[1]), line: out.trim() });
    });
    child.on('exit', (status) => reject(new Error(`the server exited with ${status} before it served`)));
  });
}

// The status of a GET / sent with exactly this Host header (none: null).
function statusFor(port, host) {
  return new Promise((resolve, reject) => {
    const socket = net.connect(port, '127.0.0.1', () => {
      const hostLine = host === null ? '' : `Host: ${host}\r\n`;
      socket.write(`GET / HTTP/1.${host === null ? 0 : 1}\r\n${hostLine}Connection: close\r\n\r\n`);
    });
    let text = '';
    socket.setEncoding('latin1');
    socket.on('data', (chunk) => { text += chunk; });
    socket.on('end', () => resolve(Number((/^HTTP\/1\.[01] (\d+)/.exec(text) || [])[1])));
    socket.on('error', reject);
  });
}

// [Host header, (port) => whether the server serves it]
const HOSTS = [
  [(port) => `127.0.0.1:${port}`, true],
  [(port) => `localhost:${port}`, true],
  [(port) => `LocalHost:${port}`, true],
  [(port) => `attacker.example:${port}`, false],
  [() => 'attacker.example', false],
  [() => '127.0.0.1', false],
  [(port) => `127.0.0.1:${port + 1}`, false],
  [(port) => `localhost.attacker.example:${port}`, false],
  [(port) => `127.0.0.1:${port}.attacker.example`, false],
  [() => null, false],
];

async function main() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'hookfin-web-serve-'));
  fs.writeFileSync(path.join(top, 'index.html'), '<!doctype html><title>t</title>');
  let served = null;
  try {
    for (const port of BAD_PORTS) badPort(top, port);
    served = await serveOnPortZero(top);
    assert.ok(served.port > 0, `port 0 printed: ${served.line}`);
    for (const [host, serves] of HOSTS) {
      const header = host(served.port);
      const status = await statusFor(served.port, header);
      if (serves) assert.strictEqual(status, 200, `Host ${header}: status ${status}`);
      else assert.ok(status === 421 || status === 403, `Host ${header}: status ${status}, not refused`);
    }
  } finally {
    if (served) served.child.kill();
    fs.rmSync(top, { recursive: true, force: true });
  }
}

main().then(() => {
  console.log('web_serve_test: passed');
}, (error) => {
  console.error(`web_serve_test: FAILED: ${error.message}`);
  process.exit(1);
});
