// The SHA-256 digest of some bytes, in hex as the build writes the digests
// of the site's files: the page and its service worker both check with it
// that a file is this build's. Browsers offer it on secure pages only
// (https, or this machine).
self.hookfinSha256 = function (bytes) {
  return crypto.subtle.digest('SHA-256', bytes).then(function (digest) {
    return Array.prototype.map.call(new Uint8Array(digest), function (b) {
      return (b + 256).toString(16).slice(1);
    }).join('');
  });
};
