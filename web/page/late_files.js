// The files the first picture does not need (the sounds: no sound plays
// before the player's first press), fetched once that picture is up, so
// that on a slow link they take nothing from what it needs. They are
// checked as the game's files are, the sounds decoded (sound_files.js),
// then handed to the game, which reads Module.hookfinLateFiles in its own
// time (src/platform/late_files.cpp): a list of { path, bytes } once all
// have arrived, null if one did not.
// A file that does not arrive (missing, cut, dropped, stalled, another
// build's), or a sound the browser cannot decode, leaves the game playing
// silently, said once on the console. `then` gets the files as they came,
// { name, bytes }, all of them or none.
function fetchLateFiles(then) {
  var arrived = [];
  if (build.late.length === 0) {
    window.Module.hookfinLateFiles = [];
    then(arrived);
    return;
  }
  var silence = silenceWatch(DOWNLOAD_SILENCE_LIMIT_MS);
  var arrivals = build.late.map(function (file) {
    return download(file, build.version, function () {}, silence, null);
  });
  Promise.race([Promise.all(arrivals), silence.silent]).then(function (all) {
    silence.stop();
    // The decoder takes the bytes it is given: the page keeps its own.
    arrived = build.late.map(function (file, i) { return { name: file.name, bytes: all[i].slice(0) }; });
    return filesForTheGame(build.late, all);
  }).then(function (files) {
    window.Module.hookfinLateFiles = files;
  }, function (error) {
    window.Module.hookfinLateFiles = null;
    console.warn('Hookfin plays without sound: ' + error.message);
  }).then(function () {
    silence.stop();
    then(arrived);
  });
}
