#include "shell/platform.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <thread>

// One named switch for each thing that differs between platforms.
#if defined(__EMSCRIPTEN__)
// A page has one thread, shared with the browser: a thread sleep would spin
// on the clock, while SDL_Delay hands the thread back through ASYNCIFY. SDL
// also yields after every present, with a zero-length sleep that the
// browser stretches to 4 ms once timers nest; only the pacer's sleep may
// yield, so a frame has one sleep and keeps its 8 ms.
constexpr bool kSleepYieldsToBrowser = true;
// SDL2_image decodes PNG with its own stb_image in the page, which reports
// only through IMG_GetError: there is nothing on the error stream to fold in.
constexpr bool kImageDecoderWritesToErrorStream = false;
static bool error_stream_attached() { return true; }
// The page fits the game's canvas to the browser window itself; the screen
// SDL reports there is not the room the page has.
constexpr bool kWindowFitsTheScreen = false;
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
constexpr bool kSleepYieldsToBrowser = false;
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
#else
constexpr bool kSleepYieldsToBrowser = false;
// Debian's SDL2_image decodes PNG with libpng, which writes its complaint
// about a damaged file to the error stream.
constexpr bool kImageDecoderWritesToErrorStream = true;
static bool error_stream_attached() { return true; }
// A laptop's screen less its panel may be shorter than the window.
constexpr bool kWindowFitsTheScreen = true;
#endif

namespace {

std::string sdl_failure(const char* what) { return std::string("hookfin: ") + what + ": " + SDL_GetError(); }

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
    if constexpr (kSleepYieldsToBrowser) SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) throw StartupError(sdl_failure("cannot start SDL"));
    // SDL reads this when it first makes a window surface.
    if (has_plain_framebuffer(SDL_GetCurrentVideoDriver())) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Without an audio device the game still comes up; loading the first
    // sound then fails with the mixer's reason.
    audio_open = Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 512) == 0;
    if (audio_open) Mix_AllocateChannels(8);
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

void sleep_until(std::chrono::steady_clock::time_point deadline) {
    if constexpr (kSleepYieldsToBrowser) {
        // The browser's timers wake whole milliseconds late at times, and a
        // short one, nested, is stretched to 4 ms: so only the whole
        // milliseconds left are slept, and the pacer reads the clock through
        // the last fraction of one instead of sleeping it.
        const auto whole_ms =
            std::chrono::floor<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (whole_ms <= 0) return;
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "1");
        SDL_Delay(static_cast<Uint32>(whole_ms));
        SDL_SetHint(SDL_HINT_EMSCRIPTEN_ASYNCIFY, "0");
    } else {
        std::this_thread::sleep_until(deadline);
    }
}

bool image_decoder_writes_to_error_stream() { return kImageDecoderWritesToErrorStream; }

bool window_fits_the_screen() { return kWindowFitsTheScreen; }

void report_failure(const std::string& line) {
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
