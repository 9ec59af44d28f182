#include "shell/platform.h"

#include <SDL2_rotozoom.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <thread>

// What differs between platforms, one named switch each (and
// kBrowserDrivesTheFrame in platform.h).
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
// SDL2_image decodes PNG with its own stb_image in the page, which reports
// only through IMG_GetError: there is nothing on the error stream to fold in.
constexpr bool kImageDecoderWritesToErrorStream = false;
constexpr bool kErrorBoxWhenNoErrorStream = false;
static bool error_stream_attached() { return true; }
#elif defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// SDL2_image decodes PNG with its own stb_image here too.
constexpr bool kImageDecoderWritesToErrorStream = false;
// A GUI program started from Explorer has no console: its error line would
// reach nobody.
constexpr bool kErrorBoxWhenNoErrorStream = true;
static bool error_stream_attached() {
    const HANDLE stream = GetStdHandle(STD_ERROR_HANDLE);
    return stream != nullptr && stream != INVALID_HANDLE_VALUE;
}
#else
// Debian's SDL2_image decodes PNG with libpng, which writes its complaint
// about a damaged file to the error stream.
constexpr bool kImageDecoderWritesToErrorStream = true;
constexpr bool kErrorBoxWhenNoErrorStream = false;
static bool error_stream_attached() { return true; }
#endif

namespace {

std::string sdl_failure(const char* what) { return std::string("hookfin: ") + what + ": " + SDL_GetError(); }

// Pixels are compared and copied as whole values of the surface's own depth.
std::uint32_t read_pixel(const SDL_Surface& s, int x, int y) {
    const int bpp = s.format->BytesPerPixel;
    const auto* row = static_cast<const std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + static_cast<std::ptrdiff_t>(x) * bpp, static_cast<std::size_t>(bpp));
    return value;
}

void write_pixel(SDL_Surface& s, int x, int y, std::uint32_t value) {
    const int bpp = s.format->BytesPerPixel;
    auto* row = static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch;
    std::memcpy(row + static_cast<std::ptrdiff_t>(x) * bpp, &value, static_cast<std::size_t>(bpp));
}

// A blank surface of the same pixel format, palette, colour key and blending.
SurfacePtr make_like(const SDL_Surface& src, int w, int h) {
    SurfacePtr out(SDL_CreateRGBSurfaceWithFormat(0, w, h, src.format->BitsPerPixel, src.format->format));
    if (!out) throw std::runtime_error(sdl_failure("cannot create an image"));
    auto& from = const_cast<SDL_Surface&>(src);
    if (src.format->palette != nullptr) SDL_SetSurfacePalette(out.get(), src.format->palette);
    Uint32 key = 0;
    if (SDL_GetColorKey(&from, &key) == 0) SDL_SetColorKey(out.get(), SDL_TRUE, key);
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetSurfaceBlendMode(&from, &blend);
    SDL_SetSurfaceBlendMode(out.get(), blend);
    Uint8 alpha = 255;
    SDL_GetSurfaceAlphaMod(&from, &alpha);
    SDL_SetSurfaceAlphaMod(out.get(), alpha);
    return out;
}

// Holds a surface's pixels readable for the lifetime of the guard.
struct PixelLock {
    SDL_Surface& surface;
    explicit PixelLock(const SDL_Surface& s) : surface(const_cast<SDL_Surface&>(s)) { SDL_LockSurface(&surface); }
    ~PixelLock() { SDL_UnlockSurface(&surface); }
    PixelLock(const PixelLock&) = delete;
    PixelLock& operator=(const PixelLock&) = delete;
};

template <typename MapPixel>
SurfacePtr remap(const SDL_Surface& src, int w, int h, MapPixel&& map) {
    SurfacePtr out = make_like(src, w, h);
    PixelLock in_lock(src);
    PixelLock out_lock(*out);
    map(*out);
    return out;
}

Uint32 post_timer_event(Uint32 interval, void* param) {
    SDL_Event event{};
    event.type = static_cast<Uint32>(reinterpret_cast<std::uintptr_t>(param));
    SDL_PushEvent(&event);
    return interval;
}

}  // namespace

PlatformSession::PlatformSession() {
    // The game draws into the window's own surface: a plain shared-memory
    // framebuffer presents it directly, where an accelerated one would first
    // bring up OpenGL (in software, on many machines) only to copy it again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // By default SDL plays what is left of a cut-off WAV file; the game wants
    // its sounds whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) throw StartupError(sdl_failure("cannot start SDL"));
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

SurfacePtr scale2x(const SDL_Surface& src) {
    const int w = src.w;
    const int h = src.h;
    return remap(src, w * 2, h * 2, [&](SDL_Surface& out) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const std::uint32_t p = read_pixel(src, x, y);
                const std::uint32_t u = y > 0 ? read_pixel(src, x, y - 1) : p;
                const std::uint32_t d = y + 1 < h ? read_pixel(src, x, y + 1) : p;
                const std::uint32_t l = x > 0 ? read_pixel(src, x - 1, y) : p;
                const std::uint32_t r = x + 1 < w ? read_pixel(src, x + 1, y) : p;
                write_pixel(out, 2 * x, 2 * y, (l == u && u != r && l != d) ? l : p);
                write_pixel(out, 2 * x + 1, 2 * y, (u == r && u != l && r != d) ? r : p);
                write_pixel(out, 2 * x, 2 * y + 1, (l == d && l != u && d != r) ? l : p);
                write_pixel(out, 2 * x + 1, 2 * y + 1, (d == r && l != d && u != r) ? r : p);
            }
        }
    });
}

SurfacePtr mirror_left_right(const SDL_Surface& src) {
    return remap(src, src.w, src.h, [&](SDL_Surface& out) {
        for (int y = 0; y < src.h; ++y)
            for (int x = 0; x < src.w; ++x) write_pixel(out, src.w - 1 - x, y, read_pixel(src, x, y));
    });
}

SurfacePtr flip_top_bottom(const SDL_Surface& src) {
    return remap(src, src.w, src.h, [&](SDL_Surface& out) {
        const auto row_bytes = static_cast<std::size_t>(src.w) * src.format->BytesPerPixel;
        for (int y = 0; y < src.h; ++y) {
            const auto* from = static_cast<const std::uint8_t*>(src.pixels) + static_cast<std::ptrdiff_t>(y) * src.pitch;
            auto* to = static_cast<std::uint8_t*>(out.pixels) + static_cast<std::ptrdiff_t>(src.h - 1 - y) * out.pitch;
            std::memcpy(to, from, row_bytes);
        }
    });
}

SurfacePtr rotate_smooth(SDL_Surface& src, double degrees) {
    SurfacePtr out(rotozoomSurface(&src, degrees, 1.0, SMOOTHING_ON));
    if (!out) throw std::runtime_error(sdl_failure("cannot turn an image"));
    return out;
}

FramePacer make_frame_pacer() {
    FramePacer pacer;
    record_wait_end(pacer, PacerClock::now());
    return pacer;
}

PacerClock::duration frame_time_left(const FramePacer& pacer, PacerClock::time_point now) {
    const auto deadline = pacer.last_frame_end + std::chrono::milliseconds(kFramePeriodMs);
    return now < deadline ? deadline - now : PacerClock::duration::zero();
}

void record_wait_end(FramePacer& pacer, PacerClock::time_point end) {
    pacer.last_frame_end = std::chrono::floor<std::chrono::milliseconds>(end);
}

void sleep_for(PacerClock::duration span) {
    // Until an absolute point on the monotonic clock: the time spent
    // between reading the clock and falling asleep is not added on top.
    std::this_thread::sleep_until(PacerClock::now() + span);
}

void pace_frame(FramePacer& pacer) {
    wait_out_frame(pacer, [] { return PacerClock::now(); }, sleep_for);
}

bool image_decoder_writes_to_error_stream() { return kImageDecoderWritesToErrorStream; }

void report_failure(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
    if (kErrorBoxWhenNoErrorStream && !error_stream_attached())
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Hookfin", line.c_str(), nullptr);
}

TimerHandle arm_repeating_timer(std::uint32_t event_type, std::uint32_t period_ms) {
    if constexpr (kBrowserDrivesTheFrame) return arm_game_clock_timer(event_type, period_ms);
    void* param = reinterpret_cast<void*>(static_cast<std::uintptr_t>(event_type));
    return TimerHandle(SDL_AddTimer(period_ms, post_timer_event, param));
}

TimerHandle arm_game_clock_timer(std::uint32_t event_type, std::uint32_t period_ms) {
    return TimerHandle(event_type, period_ms, period_ms);
}

void post_due_timer_events(std::array<TimerHandle, 4>& timers, std::uint64_t clock_ms) {
    for (TimerHandle& timer : timers) {
        if (timer.period_ms == 0) continue;
        for (; timer.next_due_ms <= clock_ms; timer.next_due_ms += timer.period_ms) {
            SDL_Event event{};
            event.type = timer.event_type;
            SDL_PushEvent(&event);
        }
    }
}

#if defined(__EMSCRIPTEN__)
// The page reads it as Module.gameFrames.
EM_JS(void, set_page_game_frames, (double frames), { Module['gameFrames'] = frames; });

namespace {
void browser_frame_callback(void* frames) {
    auto* callback = static_cast<std::function<bool(double)>*>(frames);
    if (!(*callback)(emscripten_get_now())) {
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

void tell_page_frames_run(std::uint64_t frames) {
    set_page_game_frames(static_cast<double>(frames));
}
#else
void hand_frames_to_browser(std::function<bool(double now_ms)> /*frames*/) {}
void tell_page_frames_run(std::uint64_t /*frames*/) {}
#endif
