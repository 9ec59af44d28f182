// Serves the browser page's folder over HTTP on 127.0.0.1, with the types a
// WebAssembly page needs (a .wasm file must come as application/wasm to be
// compiled while it downloads). Used by `scripts/web --serve`, the web tests
// and the benchmark. Whatever a request asks, the server answers it and goes
// on: a bad path gets 400, anything missing or outside the folder 404 (a
// symbolic link counts by where it leads), and a file that cannot be read
// to the length announced cuts that one response short. A request for any
// host but the address it listens on (or localhost), with its port, gets
// 421: a page of another site, whose name a DNS trick points at this
// machine ("DNS rebinding"), cannot read the folder.
//
//   node scripts/web-serve.js FOLDER [PORT]
'use strict';
const fs = require('fs');
const http = require('http');
const net = require('net');
const path = require('path');
const stream = require('stream');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.flac': 'audio/flac',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
  '.zip': 'application/zip',
};

function answer(response, status) {
  response.writeHead(status, { 'Content-Type': 'text/plain; charset=utf-8' }).end(`${http.STATUS_CODES[status]}\n`);
}

// The file's real place, or null when the path is malformed or leads outside
// the folder (through "..", or through a symbolic link anywhere on the way).
function fileInside(root, urlPath, done) {
  let name;
  try {
    name = decodeURIComponent(urlPath);
  } catch {
    done(400);
    return;
  }
  if (name.includes('\0') || !name.startsWith('/')) {
    done(400);
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  const wanted = path.join(root, path.normalize(name));
  fs.realpath(wanted, (error, real) => {
    if (error) done(404);
    else if (!real.startsWith(root + path.sep)) done(404);
    else done(0, real);
  });
}

// Exactly `size` bytes of the open file, or a cut response: a file that
// shrinks, vanishes or fails while it is sent ends this response only, and
// the client sees a cut download, never a whole one; a file that grows
// meanwhile is sent to the length announced. The file is closed on every
// path, a client gone before the first byte included.
function sendBody(response, fd, size) {
  if (size === 0) {
    fs.close(fd, () => {});
    response.end();
    return;
  }
  let sent = 0;
  const counted = new stream.Transform({
    transform(chunk, _encoding, done) {
      sent += chunk.length;
      done(null, chunk);
    },
    flush(done) {
      done(sent === size ? null : new Error(`${sent} bytes of ${size}`));
    },
  });
  stream.pipeline(fs.createReadStream(null, { fd, start: 0, end: size - 1 }), counted, response, (error) => {
    if (error) response.destroy();
  });
}

function sendFile(request, response, file) {
  fs.open(file, 'r', (openError, fd) => {
    if (openError) {
      answer(response, 404);
      return;
    }
    fs.fstat(fd, (statError, stat) => {
      if (statError || !stat.isFile()) {
        fs.close(fd, () => {});
        answer(response, 404);
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') {
        fs.close(fd, () => {});
        response.end();
        return;
      }
      sendBody(response, fd, stat.size);
    });
  });
}

// The names a browser gives this server in the Host header: the address
// the connection came to, or localhost, with the port (none for port 80).
function hostIsThisServer(request) {
  const { localAddress, localPort } = request.socket;
  const address = net.isIPv6(localAddress) ? `[${localAddress}]` : localAddress;
  const names = [address, 'localhost'].flatMap((name) =>
    (localPort === 80 ? [name, `${name}:80`] : [`${name}:${localPort}`]));
  return names.includes(String(request.headers.host || '').toLowerCase());
}

function createSiteServer(folder) {
  const root = fs.realpathSync(path.resolve(folder));
  return http.createServer((request, response) => {
    if (!hostIsThisServer(request)) {
      answer(response, 421);
      return;
    }
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      answer(response, 405);
      return;
    }
    let urlPath;
    try {
      urlPath = new URL(request.url, 'http://127.0.0.1').pathname;
    } catch {
      answer(response, 400);
      return;
    }
    fileInside(root, urlPath, (status, file) => {
      if (status !== 0) answer(response, status);
      else sendFile(request, response, file);
    });
  });
}

module.exports = { createSiteServer, TYPES };

if (require.main === module) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`web-serve: no index.html in '${folder || ''}'`);
    process.exit(2);
  }
  // 0 asks the system for a free port, which is then the one printed.
  if (!/^[0-9]{1,5}$/.test(port) || Number(port) > 65535) {
    console.error(`web-serve: the port must be a number from 0 to 65535, not '${port}'`);
    process.exit(2);
  }
  const server = createSiteServer(folder);
  server.on('error', (error) => {
    const why = error.code === 'EADDRINUSE' ? `port ${port} is already taken (try another: scripts/web-serve.js FOLDER PORT)`
      : `cannot listen on 127.0.0.1:${port}: ${error.message}`;
    console.error(`web-serve: ${why}`);
    process.exit(1);
  });
  server.listen(Number(port), '127.0.0.1', () => {
    console.log(`Serving ${path.resolve(folder)} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  });
}
