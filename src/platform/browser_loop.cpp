#include "platform/browser_loop.h"

#if defined(__EMSCRIPTEN__)
#include "platform/failure_report.h"

#include <emscripten.h>

#include <exception>

// The page reads it as Module.gameFrames.
EM_JS(void, set_page_game_frames, (double frames), { Module['gameFrames'] = frames; });

namespace {
void browser_frame_callback(void* frames) {
    auto* callback = static_cast<std::function<bool(double)>*>(frames);
    bool go_on = false;
    try {
        go_on = (*callback)(emscripten_get_now());
    } catch (const std::exception& error) {
        // The browser called this frame, so the failure ends here, as one in
        // main's loop ends there: one line, everything the game holds
        // released, status 1; the page shows its message on that status.
        report_failure(error.what());
        emscripten_cancel_main_loop();
        delete callback;
        emscripten_force_exit(1);
        return;
    }
    if (!go_on) {
        emscripten_cancel_main_loop();
        delete callback;
    }
}
}  // namespace

void hand_frames_to_browser(std::function<bool(double now_ms)> frames) {
    // 0 frames a second: on requestAnimationFrame. The last argument makes
    // the call never return, as a loop would not.
    emscripten_set_main_loop_arg(browser_frame_callback, new std::function<bool(double)>(std::move(frames)), 0, 1);
}

void tell_page_frames_run(std::uint64_t frames) { set_page_game_frames(static_cast<double>(frames)); }
#else
void hand_frames_to_browser(std::function<bool(double now_ms)> /*frames*/) {}
void tell_page_frames_run(std::uint64_t /*frames*/) {}
#endif
