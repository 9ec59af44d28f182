#include "platform/platform.h"

#include "platform/opaque_pixels.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <thread>

#if !defined(__EMSCRIPTEN__)
#include <SDL_syswm.h>
#endif

// One named switch for each thing that differs between platforms.
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
// A page has one thread, shared with the browser, which shows a picture
// when it is ready for one and stops asking behind other tabs: the game
// runs its frames from the browser's frame callback instead of a loop that
// sleeps.
constexpr bool kBrowserDrivesTheFrame = true;
// SDL2_image decodes PNG with its own stb_image in the page, which reports
// only through IMG_GetError: there is nothing on the error stream to fold in.
constexpr bool kImageDecoderWritesToErrorStream = false;
static bool error_stream_attached() { return true; }
// The page fits the game's canvas to the browser window itself; the screen
// SDL reports there is not the room the page has.
constexpr bool kWindowFitsTheScreen = false;
// The page sizes the canvas in the screen's own pixels (page.js).
static double read_display_dpi(SDL_Window& /*window*/) { return 0; }
// SDL's window surface in a page is 32-bit with the bytes of each pixel in
// the canvas's own order (red, green, blue, then one SDL leaves undefined):
// the canvas takes it as it is, once that fourth byte is made opaque.
constexpr bool kCanvasTakesTheSurfacePixels = true;
// The browser's pads with a button down, by the name SDL gives a pad there
// (the pad's id, spaces trimmed and runs of them made one).
EM_JS(int, browser_pad_button_down, (const char* name, int button), {
    var wanted = UTF8ToString(name);
    var pads = navigator.getGamepads ? navigator.getGamepads() : [];
    for (var i = 0; i < pads.length; i++) {
        var pad = pads[i];
        if (!pad || !pad.connected || String(pad.id).trim().replace(/ +/g, ' ') !== wanted) continue;
        var state = pad.buttons[button];
        if (state && (typeof state === 'object' ? state.pressed : state === 1)) return 1;
    }
    return 0;
});
static bool read_button_on_arrival(SDL_Joystick& joystick, int button) {
    const char* name = SDL_JoystickName(&joystick);
    return name != nullptr && browser_pad_button_down(name, button) != 0;
}
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
constexpr bool kBrowserDrivesTheFrame = false;
// SDL2_image decodes PNG with its own stb_image here too.
constexpr bool kImageDecoderWritesToErrorStream = false;
// A GUI program started from Explorer has no console: its error line would
// reach nobody, and a message box says it instead.
static bool error_stream_attached() {
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    return stream != nullptr && stream != INVALID_HANDLE_VALUE;
}
// A laptop's screen less its task bar may be shorter than the window.
constexpr bool kWindowFitsTheScreen = true;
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
constexpr bool kCanvasTakesTheSurfacePixels = false;
static bool read_button_on_arrival(SDL_Joystick& joystick, int button) {
    return SDL_JoystickGetButton(&joystick, button) != 0;
}
#else
constexpr bool kBrowserDrivesTheFrame = false;
// Debian's SDL2_image decodes PNG with libpng, which writes its complaint
// about a damaged file to the error stream.
constexpr bool kImageDecoderWritesToErrorStream = true;
static bool error_stream_attached() { return true; }
// A laptop's screen less its panel may be shorter than the window.
constexpr bool kWindowFitsTheScreen = true;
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
constexpr bool kCanvasTakesTheSurfacePixels = false;
static bool read_button_on_arrival(SDL_Joystick& joystick, int button) {
    return SDL_JoystickGetButton(&joystick, button) != 0;
}
#endif

namespace {

// Video drivers with a plain shared-memory framebuffer (X11, Windows). The
// game draws into the window's own surface, and a plain framebuffer presents
// it directly: measured cheaper than SDL's own framebuffer, which would bring
// up OpenGL (in software, on many machines) only to copy it again. Other
// drivers have none (Wayland; KMSDRM on consoles and handhelds): there SDL's
// own framebuffer is the only way to a window surface, and asking for the
// plain one leaves the window without any.
constexpr const char* kDriversWithPlainFramebuffer[] = {"x11", "windows"};

bool has_plain_framebuffer(const char* video_driver) {
    if (video_driver == nullptr) return false;
    for (const char* name : kDriversWithPlainFramebuffer)
        if (std::strcmp(video_driver, name) == 0) return true;
    return false;
}

}  // namespace

PlatformSession::PlatformSession() {
    // By default SDL plays what is left of a cut-off WAV file; the game wants
    // its sounds whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) throw StartupError(sdl_failure("cannot start SDL"));
    // SDL reads this when it first makes a window surface.
    if (has_plain_framebuffer(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Game controllers are a bonus: a machine without joystick support
    // starts and plays as before, with nothing said about it.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) SDL_ClearError();
    // Without an audio device (a virtual machine, a remote desktop, a sound
    // device held by another program, a browser without Web Audio) the game
    // plays silently, and says so once.
    audio_open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
    if (audio_open) {
        Mix_AllocateChannels(8);
    } else {
        std::fprintf(stderr, "%s\n", silent_game_line(Mix_GetError()).c_str());
        std::fflush(stderr);
    }
    if (TTF_Init() != 0) {
        if (audio_open) Mix_CloseAudio();
        SDL_Quit();
        throw StartupError(sdl_failure("cannot start font rendering"));
    }
    IMG_Init(IMG_INIT_PNG);
}

PlatformSession::~PlatformSession() {
    if (audio_open) Mix_CloseAudio();
    Mix_Quit();
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

std::string failure_line(const std::string& what) {
    constexpr const char* kPrefix = "hookfin: ";
    return what.rfind(kPrefix, 0) == 0 ? what : kPrefix + what;
}

std::string silent_game_line(const std::string& reason) {
    return failure_line("no audio device (" + reason + "): the game plays silently");
}

std::string sdl_failure(const char* what) { return failure_line(std::string(what) + ": " + SDL_GetError()); }

bool browser_drives_the_frame() { return kBrowserDrivesTheFrame; }

#if defined(__EMSCRIPTEN__)
// The page reads it as Module.gameFrames.
EM_JS(void, set_page_game_frames, (double frames), { Module['gameFrames'] = frames; });

// The timestamp the browser gives the frame callback now running: the
// moment its frame began, the same for every callback of that frame.
// Reading the clock inside the game's callback instead would move each
// picture's moment by however long the browser took to reach it.
// emscripten's main loop asks for each callback through
// Browser.requestAnimationFrame and drops the timestamp; it is noted on the
// way. Before the first callback there is only the clock.
EM_JS(void, note_browser_frame_times, (), {
    var ask = Browser.requestAnimationFrame;
    Browser.requestAnimationFrame = function(callback) {
        ask(function(time) {
            Module['hookfinFrameTime'] = time;
            callback(time);
        });
    };
});
EM_JS(double, browser_frame_time, (), {
    var time = Module['hookfinFrameTime'];
    return typeof time === 'number' ? time : performance.now();
});

namespace {
void browser_frame_callback(void* frames) {
    auto* callback = static_cast<std::function<bool(double)>*>(frames);
    bool go_on = false;
    try {
        go_on = (*callback)(browser_frame_time());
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
    note_browser_frame_times();
    // 0 frames a second: on requestAnimationFrame. The last argument makes
    // the call never return, as a loop would not.
    emscripten_set_main_loop_arg(browser_frame_callback, new std::function<bool(double)>(std::move(frames)), 0, 1);
}

void tell_page_frames_run(std::uint64_t frames) { set_page_game_frames(static_cast<double>(frames)); }

// The canvas's pixels as an ImageData over the surface's own bytes in the
// game's memory: putImageData copies them once, with no JavaScript loop.
// The view is made again only when the memory grows (its buffer changes)
// or the canvas or the surface does.
EM_JS(int, put_pixels_on_canvas, (const void* pixels, int width, int height), {
    var canvas = Module['canvas'];
    var view = Module['hookfinCanvasView'];
    if (!view || view.canvas !== canvas || view.buffer !== HEAPU8.buffer || view.pixels !== pixels ||
        view.image.width !== width || view.image.height !== height) {
        var context = canvas.getContext('2d');
        if (!context) return 0;
        view = Module['hookfinCanvasView'] = {
            canvas: canvas, context: context, buffer: HEAPU8.buffer, pixels: pixels,
            image: new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height)
        };
    }
    view.context.putImageData(view.image, 0, 0);
    return 1;
});

static bool put_surface_on_canvas(SDL_Surface& surface) {
    if (surface.pitch != surface.w * 4) return SDL_SetError("the window surface has rows of %d bytes", surface.pitch) == 0;
    make_opaque(surface);
    return put_pixels_on_canvas(surface.pixels, surface.w, surface.h) != 0 || SDL_SetError("the canvas has no 2D context") == 0;
}
#else
void hand_frames_to_browser(std::function<bool(double now_ms)> /*frames*/) {}
void tell_page_frames_run(std::uint64_t /*frames*/) {}
static bool put_surface_on_canvas(SDL_Surface& /*surface*/) { return false; }
#endif

bool present_window_surface(SDL_Window& window, SDL_Surface& surface) {
    if (kCanvasTakesTheSurfacePixels) return put_surface_on_canvas(surface);
    return SDL_UpdateWindowSurface(&window) == 0;
}

void sleep_until(std::chrono::steady_clock::time_point deadline) { std::this_thread::sleep_until(deadline); }

bool image_decoder_writes_to_error_stream() { return kImageDecoderWritesToErrorStream; }

bool window_fits_the_screen() { return kWindowFitsTheScreen; }

bool joystick_button_down_on_arrival(SDL_Joystick& joystick, int button) {
    return read_button_on_arrival(joystick, button);
}

double display_scale(SDL_Window& window) {
    // Windows and X11 both count 96 dots per inch as unscaled.
    const double dpi = read_display_dpi(window);
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

void report_failure(const std::string& what) {
    const std::string line = failure_line(what);
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (!error_stream_attached()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hookfin", line.c_str(), nullptr);
}

std::string no_window_surface_reason() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    const bool plain_only = hint != nullptr && (*hint == '0' || SDL_strcasecmp(hint, "false") == 0 ||
                                                SDL_strcasecmp(hint, "software") == 0);
    return std::string("SDL's ") + (driver != nullptr ? driver : "unknown") + " video driver gave no window surface (" +
           (plain_only ? "a plain framebuffer was asked for" : "any framebuffer would do") + ") and no reason";
}
