// The game's pictures prepared as the game prepares them, read straight from
// the media folder: a small PNG reader (8-bit RGB or RGBA, not interlaced,
// which is what the media generator writes) and the Scale2x doubling.
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const MEDIA = path.resolve(__dirname, '..', '..', 'media');
const SCREEN_WIDTH = 490;
const SCREEN_HEIGHT = 765;

// Pixels as 32-bit RGBA values, row by row.
function readPng(file) {
  const bytes = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0, channels = 0;
  const compressed = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const type = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
        throw new Error(`${file}: only 8-bit RGB or RGBA PNGs without interlacing are read here`);
      channels = colour === 6 ? 4 : 3;
    } else if (type === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; i++) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      let predictor = 0;
      if (filter === 1) predictor = left;
      else if (filter === 2) predictor = up;
      else if (filter === 3) predictor = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - upLeft;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - upLeft);
        predictor = pa <= pb && pa <= pc ? left : pb <= pc ? up : upLeft;
      }
      rows[y * stride + i] = (line[i] + predictor) & 0xff;
    }
  }
  const pixels = new Uint32Array(width * height);
  for (let p = 0; p < width * height; p++) {
    const o = p * channels;
    const alpha = channels === 4 ? rows[o + 3] : 255;
    pixels[p] = ((rows[o] << 24) | (rows[o + 1] << 16) | (rows[o + 2] << 8) | alpha) >>> 0;
  }
  return { width, height, pixels };
}

// Scale2x on whole pixel values; a missing neighbour at the border is the
// pixel itself.
function scale2x(image) {
  const { width: w, height: h, pixels: src } = image;
  const out = new Uint32Array(w * 2 * h * 2);
  const at = (x, y) => src[y * w + x];
  for (let y = 0; y < h; y++) {
    for (let x = 0; x < w; x++) {
      const p = at(x, y);
      const u = y > 0 ? at(x, y - 1) : p;
      const d = y + 1 < h ? at(x, y + 1) : p;
      const l = x > 0 ? at(x - 1, y) : p;
      const r = x + 1 < w ? at(x + 1, y) : p;
      const row0 = 2 * y * 2 * w, row1 = (2 * y + 1) * 2 * w;
      out[row0 + 2 * x] = l === u && u !== r && l !== d ? l : p;
      out[row0 + 2 * x + 1] = u === r && u !== l && r !== d ? r : p;
      out[row1 + 2 * x] = l === d && l !== u && d !== r ? l : p;
      out[row1 + 2 * x + 1] = d === r && l !== d && u !== r ? r : p;
    }
  }
  return { width: w * 2, height: h * 2, pixels: out };
}

// The doubled game-over picture centred on (245, 375), as a flat list of
// [byte offset in an RGBA frame, red, green, blue] for each of its opaque
// pixels: only those look the same whatever lies beneath.
function gameOverPicture() {
  const picture = scale2x(readPng(path.join(MEDIA, 'assets', 'gameoverscreen.png')));
  const left = 245 - Math.floor(picture.width / 2);
  const top = 375 - Math.floor(picture.height / 2);
  const pixels = [];
  for (let y = 0; y < picture.height; y++) {
    for (let x = 0; x < picture.width; x++) {
      const value = picture.pixels[y * picture.width + x];
      if ((value & 0xff) !== 255) continue;
      pixels.push(((top + y) * SCREEN_WIDTH + left + x) * 4, value >>> 24, (value >>> 16) & 0xff, (value >>> 8) & 0xff);
    }
  }
  return { screenWidth: SCREEN_WIDTH, screenHeight: SCREEN_HEIGHT, pixels };
}

// The sea as the game draws it behind everything (the background doubled,
// at 0, 0) in a strip along the right edge above the floor, where hooks and
// monsters come in: [x, y, width, height] and its RGB values row by row.
function backgroundStrip(x, y, width, height) {
  const sea = scale2x(readPng(path.join(MEDIA, 'assets', 'background.png')));
  const rgb = [];
  for (let row = y; row < y + height; row++) {
    for (let column = x; column < x + width; column++) {
      const value = sea.pixels[row * sea.width + column];
      rgb.push(value >>> 24, (value >>> 16) & 0xff, (value >>> 8) & 0xff);
    }
  }
  return { x, y, width, height, rgb };
}

module.exports = { readPng, scale2x, gameOverPicture, backgroundStrip, SCREEN_WIDTH, SCREEN_HEIGHT };
