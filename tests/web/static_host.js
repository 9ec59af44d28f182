// A web host as common static hosts behave, for the offline tests: it serves
// a folder that holds sites in folders of their own, answers a folder with
// its index.html, sends ".../index.html" to the folder with a 301 ("pretty
// URLs"), and compresses what it sends with gzip when the browser accepts
// it. Every answer is noted in `log` ({ path, status, gzip }).
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

function createStaticHost(folder, log = []) {
  const root = fs.realpathSync(folder);
  return http.createServer((request, response) => {
    const url = new URL(request.url, 'http://host');
    const answer = (status, headers, body) => {
      log.push({ path: url.pathname, status, gzip: headers['Content-Encoding'] === 'gzip' });
      response.writeHead(status, headers).end(request.method === 'HEAD' ? undefined : body);
    };
    if (url.pathname.endsWith('/index.html')) {
      answer(301, { Location: url.pathname.slice(0, -'index.html'.length) + url.search }, '');
      return;
    }
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep)) {
      answer(404, {}, '');
      return;
    }
    fs.readFile(file, (error, bytes) => {
      if (error) {
        answer(404, {}, '');
        return;
      }
      const headers = { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-cache' };
      if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
        bytes = zlib.gzipSync(bytes);
        headers['Content-Encoding'] = 'gzip';
        headers.Vary = 'Accept-Encoding';
      }
      headers['Content-Length'] = bytes.length;
      answer(200, headers, bytes);
    });
  });
}

module.exports = { createStaticHost };
