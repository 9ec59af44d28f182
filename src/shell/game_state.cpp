#include "shell/game_state.h"

#include "world/coral_floor.h"
#include "world/monsters.h"
#include "world/shark.h"

#include <SDL_image.h>

#include <unistd.h>

#include <cstdio>
#include <vector>

namespace {

[[noreturn]] void fail_to_load(const char* path, const std::string& reason) {
    throw StartupError(std::string("hookfin: cannot load \"") + path + "\": " + reason);
}

// Holds the error stream in a scratch file while a decoder runs. libpng
// writes its own complaint about a damaged file there before the loader gives
// up; the game folds that text into its one line instead.
class ErrorStreamCapture {
public:
    ErrorStreamCapture() {
        std::fflush(stderr);
        scratch_ = std::tmpfile();
        if (scratch_ != nullptr) {
            saved_ = dup(STDERR_FILENO);
            if (saved_ < 0 || dup2(fileno(scratch_), STDERR_FILENO) < 0) release();
        }
    }
    ~ErrorStreamCapture() { release(); }
    ErrorStreamCapture(const ErrorStreamCapture&) = delete;
    ErrorStreamCapture& operator=(const ErrorStreamCapture&) = delete;

    // What was written meanwhile, on one line; the error stream is restored.
    std::string finish() {
        std::string text;
        if (scratch_ != nullptr && saved_ >= 0) {
            std::fflush(stderr);
            std::rewind(scratch_);
            for (int c = std::fgetc(scratch_); c != EOF && text.size() < 400; c = std::fgetc(scratch_))
                text += c == '\n' ? ' ' : static_cast<char>(c);
        }
        release();
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }

private:
    void release() {
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
        if (scratch_ != nullptr) std::fclose(scratch_);
        scratch_ = nullptr;
    }
    std::FILE* scratch_ = nullptr;
    int saved_ = -1;
};

Uint32 read_be32(const unsigned char* p) {
    return (Uint32{p[0]} << 24) | (Uint32{p[1]} << 16) | (Uint32{p[2]} << 8) | Uint32{p[3]};
}

// FreeType opens a TrueType file by its table directory and reads the tables
// themselves only when a glyph is needed, so a cut-off font opens fine and
// later draws nothing. Every table the directory names must lie in the file.
std::string truncated_font_reason(const char* path) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return SDL_GetError();
    const Sint64 size = SDL_RWsize(file);
    unsigned char header[12] = {};
    std::string reason;
    if (SDL_RWread(file, header, sizeof header, 1) != 1) {
        reason = "the font's table directory is cut off";
    } else if (read_be32(header) == 0x00010000U || read_be32(header) == 0x74727565U /* true */ ||
               read_be32(header) == 0x4F54544FU /* OTTO */) {
        const std::size_t tables = (std::size_t{header[4]} << 8) | header[5];
        std::vector<unsigned char> directory(tables * 16);
        if (tables > 0 && SDL_RWread(file, directory.data(), directory.size(), 1) != 1) {
            reason = "the font's table directory is cut off";
        } else {
            for (std::size_t i = 0; i < tables && reason.empty(); ++i) {
                const unsigned char* entry = &directory[i * 16];
                const Sint64 end = Sint64{read_be32(entry + 8)} + Sint64{read_be32(entry + 12)};
                if (end > size)
                    reason = "the font's table '" + std::string(reinterpret_cast<const char*>(entry), 4) +
                             "' ends at byte " + std::to_string(end) + " of a " + std::to_string(size) +
                             "-byte file";
            }
        }
    }
    SDL_RWclose(file);
    return reason;
}

FontPtr load_font(const char* path) {
    FontPtr font(TTF_OpenFont(path, kFontPointSize));
    if (!font) fail_to_load(path, TTF_GetError());
    const std::string truncated = truncated_font_reason(path);
    if (!truncated.empty()) fail_to_load(path, truncated);
    return font;
}

SurfacePtr load_image(const char* path) {
    ErrorStreamCapture decoder_output;
    SurfacePtr image(IMG_Load(path));
    const std::string said = decoder_output.finish();
    if (!image) fail_to_load(path, said.empty() ? IMG_GetError() : IMG_GetError() + (" (" + said + ")"));
    return image;
}

SurfacePtr converted(SurfacePtr image, Uint32 pixel_format, SDL_BlendMode blend, const char* path) {
    SurfacePtr out(SDL_ConvertSurfaceFormat(image.get(), pixel_format, 0));
    if (!out) fail_to_load(path, SDL_GetError());
    SDL_SetSurfaceBlendMode(out.get(), blend);
    return out;
}

// The window's own pixel format without its alpha channel, if it has one.
Uint32 opaque_format(const SDL_Surface& screen) {
    const SDL_PixelFormat& f = *screen.format;
    if (f.Amask == 0) return f.format;
    return SDL_MasksToPixelFormatEnum(f.BitsPerPixel, f.Rmask, f.Gmask, f.Bmask, 0);
}

// A format of the window's kind with an alpha channel in the spare byte.
Uint32 alpha_format(const SDL_Surface& screen) {
    const SDL_PixelFormat& f = *screen.format;
    if (f.BytesPerPixel != 4) return static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    const Uint32 alpha = f.Amask != 0 ? f.Amask : ~(f.Rmask | f.Gmask | f.Bmask);
    const Uint32 format = SDL_MasksToPixelFormatEnum(32, f.Rmask, f.Gmask, f.Bmask, alpha);
    return format != SDL_PIXELFORMAT_UNKNOWN ? format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
}

// Alpha dropped: transparent pixels show the colour stored in them; a colour
// key stays transparent. Then doubled.
SurfacePtr load_opaque_doubled(const char* path, const SDL_Surface& screen) {
    return scale2x(*converted(load_image(path), opaque_format(screen), SDL_BLENDMODE_NONE, path));
}

SurfacePtr load_alpha_doubled(const char* path, const SDL_Surface& screen) {
    return scale2x(*converted(load_image(path), alpha_format(screen), SDL_BLENDMODE_BLEND, path));
}

// The same pixels in a format of the window's kind with alpha (a colour key
// becomes transparent alpha), run-length encoded: blits take SDL's fast path
// and skip the transparent runs. Drawn exactly as before.
SurfacePtr drawable(SurfacePtr image, const SDL_Surface& screen, const char* path) {
    SurfacePtr out(SDL_ConvertSurfaceFormat(image.get(), alpha_format(screen), 0));
    if (!out) fail_to_load(path, SDL_GetError());
    SDL_SetSurfaceRLE(out.get(), 1);
    return out;
}

ChunkPtr load_sound(const char* path) {
    // By default SDL plays what is left of a cut-off WAV file; the game wants
    // its sounds whole.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "strict");
    // Opened here so that a missing file is reported as such, not as the
    // mixer's "NULL src".
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) fail_to_load(path, SDL_GetError());
    ChunkPtr sound(Mix_LoadWAV_RW(file, 1));
    if (!sound) fail_to_load(path, Mix_GetError());
    return sound;
}

WindowPtr open_window() {
    WindowPtr window(SDL_CreateWindow("Hookfin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                      kWindowHeight, SDL_WINDOW_SHOWN));
    if (!window) throw StartupError(std::string("hookfin: cannot open the window: ") + SDL_GetError());
    // The icon is a nicety: a window without one still plays.
    if (SurfacePtr icon{IMG_Load("icons/hookfin.png")}) SDL_SetWindowIcon(window.get(), icon.get());
    return window;
}

TimerEvents register_timer_events() {
    const Uint32 first = SDL_RegisterEvents(4);
    if (first == static_cast<Uint32>(-1)) throw StartupError(std::string("hookfin: no free event types: ") + SDL_GetError());
    return TimerEvents{first, first + 1, first + 2, first + 3};
}

}  // namespace

GameState start_up(const PlatformSession& /*platform*/, std::uint32_t seed) {
    GameState state;
    state.rng.seed(seed);
    state.start_sound = [](Mix_Chunk& sound) { Mix_PlayChannel(-1, &sound, 0); };
    state.events = register_timer_events();

    state.game_font = load_font("04B_19.ttf");
    state.window = open_window();
    state.screen = SDL_GetWindowSurface(state.window.get());
    if (state.screen == nullptr) throw StartupError(std::string("hookfin: cannot draw in the window: ") + SDL_GetError());
    state.clock = make_frame_pacer();
    // gravity, shark_movement, score, high_score and game_active start at
    // their member defaults.

    state.bg_surface = load_opaque_doubled("assets/background.png", *state.screen);
    state.floor_frames[0] = load_opaque_doubled("assets/coral1.png", *state.screen);
    state.floor_frames[1] = load_opaque_doubled("assets/coral2.png", *state.screen);
    state.floor_x_pos = 0;
    state.floor_index = 0;
    state.floor_surface = coral_animation(state);
    state.timers[0] = arm_repeating_timer(state.events.coralevent, kCoralPeriodMs);

    static const char* const shark_files[] = {"assets/shark1.png", "assets/shark2.png", "assets/shark3.png",
                                              "assets/shark4.png", "assets/shark5.png"};
    for (std::size_t i = 0; i < state.shark_frames.size(); ++i)
        state.shark_frames[i] = load_alpha_doubled(shark_files[i], *state.screen);
    state.shark_index = 0;
    state.shark_surface = state.shark_frames[0].get();
    state.shark_rect = rect_from_centre(*state.shark_surface, kSharkX, kSharkStartY);
    state.timers[1] = arm_repeating_timer(state.events.sharkflap, kSharkFlapPeriodMs);

    state.monster_frames[0] = drawable(load_image("assets/monster1.png"), *state.screen, "assets/monster1.png");
    state.monster_frames[1] = drawable(load_image("assets/monster2.png"), *state.screen, "assets/monster2.png");
    state.monster_index = 0;
    state.monster_surface = monster_animation(state);
    state.timers[2] = arm_repeating_timer(state.events.monsterbite, kMonsterBitePeriodMs);

    SurfacePtr hook = mirror_left_right(*scale2x(*load_image("assets/hook.png")));
    state.hook_flipped_surface = drawable(flip_top_bottom(*hook), *state.screen, "assets/hook.png");
    state.hook_surface = drawable(std::move(hook), *state.screen, "assets/hook.png");
    state.timers[3] = arm_repeating_timer(state.events.spawnsomething, kSpawnPeriodMs);

    state.game_over_surface =
        drawable(scale2x(*load_image("assets/gameoverscreen.png")), *state.screen, "assets/gameoverscreen.png");
    state.game_over_rect = rect_from_centre(*state.game_over_surface, 245, 375);

    state.death_sound = load_sound("sound/Nope.wav");
    state.monster_sound = load_sound("sound/sample.wav");
    return state;
}
