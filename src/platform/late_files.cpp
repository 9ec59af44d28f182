#include "platform/late_files.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// The page (web/page/late_files.js) leaves Module.hookfinLateFiles
// undefined while the files download, null when one failed, and a list of
// { path, bytes } once all have arrived and passed its checks. They are
// written into the working directory here, in the game's own time, and the
// page's copies let go. 0: waiting, 1: arrived, 2: failed.
EM_JS(int, take_page_late_files, (), {
    var files = Module['hookfinLateFiles'];
    if (files === undefined) return 0;
    if (!files) return 2;
    files.forEach(function(file) {
        var path = '/' + file['path'];
        var folder = path.slice(0, path.lastIndexOf('/'));
        if (folder) FS.createPath('/', folder.slice(1), true, true);
        FS.writeFile(path, new Uint8Array(file['bytes']));
    });
    Module['hookfinLateFiles'] = [];
    return 1;
});

LateFiles take_late_files() {
    switch (take_page_late_files()) {
    case 0:
        return LateFiles::waiting;
    case 1:
        return LateFiles::arrived;
    default:
        return LateFiles::failed;
    }
}
#else
LateFiles take_late_files() { return LateFiles::arrived; }
#endif
