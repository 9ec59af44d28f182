// Serves a folder over HTTP on 127.0.0.1, with the types a WebAssembly page
// needs (a .wasm file must come as application/wasm to be compiled while it
// downloads). Used by `scripts/web --serve`, the web tests and the benchmark.
//
//   node scripts/web-serve.js FOLDER [PORT]
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.zip': 'application/zip',
};

function createSiteServer(folder) {
  const root = path.resolve(folder);
  return http.createServer((request, response) => {
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (file !== root && !file.startsWith(root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.stat(file, (error, stat) => {
      if (error || !stat.isFile()) {
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
        return;
      }
      response.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Content-Length': stat.size,
        'Cache-Control': 'no-cache',
      });
      if (request.method === 'HEAD') response.end();
      else fs.createReadStream(file).pipe(response);
    });
  });
}

module.exports = { createSiteServer };

if (require.main === module) {
  const [folder, port = '8000'] = process.argv.slice(2);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html'))) {
    console.error(`web-serve: no index.html in '${folder || ''}'`);
    process.exit(2);
  }
  createSiteServer(folder).listen(Number(port), '127.0.0.1', () => {
    console.log(`Serving ${path.resolve(folder)} at http://127.0.0.1:${port}/ (Ctrl+C stops)`);
  });
}
