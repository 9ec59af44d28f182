#include "platform/display_scale.h"

#if defined(__EMSCRIPTEN__)
// The page sizes the canvas in the screen's own pixels (page.js).
static double read_display_dpi(SDL_Window& /*window*/) { return 0; }
#elif defined(_WIN32)
#include <SDL_syswm.h>
#include "platform/windows_headers.h"
// The program declares per-monitor DPI awareness (hookfin.manifest), so
// Windows sizes its window in real pixels and leaves enlarging it to the
// game: the DPI of the window's monitor says by how much every other window
// there is enlarged. GetDpiForWindow came with Windows 10 (1607); before it,
// no scale.
static double read_display_dpi(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_WINDOWS) return 0;
    using GetDpiForWindowCall = UINT(WINAPI*)(HWND);
    const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
    if (found == nullptr) return 0;
    // Through a plain function pointer, as GetProcAddress's users must.
    const auto get_dpi_for_window = reinterpret_cast<GetDpiForWindowCall>(reinterpret_cast<void (*)()>(found));
    return get_dpi_for_window(info.info.win.window);
}
#else
#include <SDL_syswm.h>

#include <cstdlib>
// SDL 2.26 reads no scale on X11. Desktops that enlarge everything (KDE, a
// 4K monitor at 2x) say so in the X resources' Xft.dpi, which the toolkits
// read; libX11 is SDL's own, loaded already. On Wayland the compositor
// scales the window by itself.
static double read_display_dpi(SDL_Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(&window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return 0;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (xlib == nullptr) return 0;
    using XGetDefaultCall = char* (*)(Display*, const char*, const char*);
    const auto x_get_default = reinterpret_cast<XGetDefaultCall>(SDL_LoadFunction(xlib, "XGetDefault"));
    const char* dpi = x_get_default != nullptr ? x_get_default(info.info.x11.display, "Xft", "dpi") : nullptr;
    const double value = dpi != nullptr ? std::strtod(dpi, nullptr) : 0;
    SDL_UnloadObject(xlib);
    return value;
}
#endif

double display_scale(SDL_Window& window) {
    // Windows and X11 both count 96 dots per inch as unscaled.
    const double dpi = read_display_dpi(window);
    return dpi > 0 ? dpi / 96.0 : 1.0;
}
