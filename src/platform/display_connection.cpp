#include "platform/display_connection.h"

#include "platform/failure_lines.h"

#include <cstring>

namespace {

// SDL's video drivers that show nothing anywhere.
constexpr const char* kDriversWithoutAScreen[] = {"offscreen", "dummy"};

}  // namespace

std::string missing_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);  // SDL_VIDEODRIVER
    if (driver == nullptr || (asked != nullptr && *asked != '\0')) return {};
    for (const char* without_screen : kDriversWithoutAScreen)
        if (std::strcmp(driver, without_screen) == 0)
            return "no display to open the window on (no X11 or Wayland display was found: DISPLAY and "
                   "WAYLAND_DISPLAY are unset or unreachable); start the game from a desktop session, or over SSH "
                   "with X forwarding (ssh -X)";
    return {};
}

#if defined(__EMSCRIPTEN__) || defined(_WIN32)
void report_lost_x_connection() {}
std::string lost_display_reason(SDL_Window& /*window*/) { return {}; }
#else
#include <SDL_syswm.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Xlib calls this when the server's connection breaks, and ends the
// process if it returns: the line, and the end, are the game's.
int x_connection_lost(Display* /*display*/) {
    std::fputs((failure_line("the display went away: the X server closed the connection") + "\n").c_str(), stderr);
    std::fflush(stderr);
    // Nothing more can be done with the display: no clean-up through it.
    std::_Exit(1);
}

}  // namespace

void report_lost_x_connection() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "x11") != 0) return;
    // libX11 is SDL's own, loaded already; it stays loaded as long as SDL.
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) return;
    using IOErrorHandler = int (*)(Display*);
    using SetIOErrorHandlerCall = IOErrorHandler (*)(IOErrorHandler);
    const auto set_handler = reinterpret_cast<SetIOErrorHandlerCall>(SDL_LoadFunction(xlib, "XSetIOErrorHandler"));
    if (set_handler != nullptr) set_handler(x_connection_lost);
    SDL_UnloadObject(xlib);
}

std::string lost_display_reason(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WAYLAND) return {};
    // libwayland-client is SDL's own, loaded already.
    void* wayland = SDL_LoadObject("libwayland-client.so.0");
    if (wayland == nullptr) return {};
    using GetErrorCall = int (*)(wl_display*);
    const auto get_error = reinterpret_cast<GetErrorCall>(SDL_LoadFunction(wayland, "wl_display_get_error"));
    const int error = get_error != nullptr ? get_error(info.info.wl.display) : 0;
    SDL_UnloadObject(wayland);
    if (error == 0) return {};
    return std::string("the Wayland compositor closed the connection (") + std::strerror(error) + ")";
}
#endif
