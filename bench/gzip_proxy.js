// A front for the bench's site server that compresses as common static
// hosts do: text, JavaScript, WebAssembly and data files go out gzipped
// (level 6, streamed, no Content-Length) to a browser that accepts gzip;
// pictures as they are. Listens on 127.0.0.1 and forwards to `target`.
'use strict';
const http = require('http');
const zlib = require('zlib');

const COMPRESSED = /\.(html|js|css|wasm|data|json|webmanifest)$|\/$/;

function startGzipProxy(target) {
  const to = new URL(target);
  const server = http.createServer((request, response) => {
    const forward = http.request({ host: to.hostname, port: to.port, path: request.url, method: request.method, headers: { ...request.headers, host: to.host, 'accept-encoding': 'identity' } }, (answer) => {
      const path = new URL(request.url, target).pathname;
      const gzip = answer.statusCode === 200 && COMPRESSED.test(path) && /\bgzip\b/.test(request.headers['accept-encoding'] || '');
      const headers = { ...answer.headers };
      if (gzip) {
        delete headers['content-length'];
        headers['content-encoding'] = 'gzip';
        headers.vary = 'Accept-Encoding';
      }
      response.writeHead(answer.statusCode, headers);
      if (gzip) answer.pipe(zlib.createGzip({ level: 6 })).pipe(response);
      else answer.pipe(response);
    });
    forward.on('error', () => response.destroy());
    request.pipe(forward);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

module.exports = { startGzipProxy };
