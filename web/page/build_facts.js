// This build's facts and the page's elements, which every other part of
// page.js uses. The parts of web/page/ are joined, in the order of
// web/page/parts.txt, into one script, page.js, inside one function: what a
// part declares at its top level the parts after it can use.

// This build's game files (names, sizes, digests), its version, the
// game's size in pixels and its sound's rate, written into the page by
// the build.
var build = JSON.parse(document.getElementById('game-files').textContent);
var GAME_WIDTH = build.width;
var GAME_HEIGHT = build.height;
var SPACE_KEY_CODE = 32;

var canvas = document.getElementById('canvas');
var stage = document.getElementById('stage');
var loading = document.getElementById('loading');
var progress = document.getElementById('progress');
var loadingText = document.getElementById('loading-text');
var message = document.getElementById('message');
var messageText = document.getElementById('message-text');
var reload = document.getElementById('reload');
