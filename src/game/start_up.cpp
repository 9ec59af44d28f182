/*
 * Builds the game's record in one pass, each step using what earlier ones left. The window gives
 * the surface that the pictures are prepared for, the pictures give the current frames and
 * rectangles, and a timer is armed only once the pictures its event needs are in place. A failure
 * leaves as an exception, so the half-built record is destroyed on the way out and no later step
 * runs.
 */
#include "game/start_up.h"

#include "shell/image_ops.h"
#include "game/media_loading.h"
#include "shell/timers.h"
#include "view/window_fit.h"

#include "world/coral_floor.h"
#include "world/monsters.h"
#include "world/shark.h"

#include <SDL_image.h>

namespace {

// The window gets its final size here, before start_up asks for its surface, because SDL
// invalidates a window's surface when the window is resized.
WindowPtr open_window() {
    WindowPtr window(SDL_CreateWindow("Hookfin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                      kWindowHeight, SDL_WINDOW_SHOWN));
    if (!window) throw StartupError(std::string("hookfin: cannot open the window: ") + SDL_GetError());
    // A screen too small for the window and its frame gets a smaller window.
    if (window_fits_the_screen()) fit_window_to_screen(*window);
    // The icon is a nicety: a window without one still plays.
    if (SurfacePtr icon{IMG_Load("icons/hookfin.png")}) SDL_SetWindowIcon(window.get(), icon.get());
    return window;
}

TimerEvents register_timer_events() {
    // SDL hands out a run of consecutive types and returns the first, or the largest Uint32 when
    // too few are left. If first is 32768, the four timers get 32768 to 32771, in the order of
    // TimerEvents' members.
    const Uint32 first = SDL_RegisterEvents(kTimerCount);
    if (first == static_cast<Uint32>(-1)) throw StartupError(std::string("hookfin: no free event types: ") + SDL_GetError());
    return TimerEvents{first, first + 1, first + 2, first + 3};
}

// A timer that cannot be armed ends start-up as a file that cannot be loaded
// does: one line naming it, with SDL's reason.
void arm_or_fail(const TimerArming& arm_timer, RepeatingTimers& timers, const char* name, std::uint32_t event_type,
                 std::uint32_t period_ms) {
    // SDL keeps its last error until it is cleared, so without this an older, unrelated message
    // could be given as the timer's reason.
    SDL_ClearError();
    if (arm_timer(timers, event_type, period_ms)) return;
    const std::string reason = SDL_GetError();
    throw StartupError(std::string("hookfin: cannot arm the ") + name +
                       " timer: " + (reason.empty() ? "SDL gave no reason" : reason));
}

}  // namespace

// The session is not read; asking for it means a caller must have one before start-up can be
// called.
GameState start_up(const PlatformSession& /*platform*/, std::uint32_t seed, const TimerArming& arm_timer) {
    GameState state;
    state.rng.seed(seed);
    // Channel -1 takes the first free channel and 0 repeats plays the sound once. With no channel
    // free the sound is dropped, as the result is not looked at.
    state.start_sound = [](Mix_Chunk& sound) { Mix_PlayChannel(-1, &sound, 0); };
    state.events = register_timer_events();

    state.game_font = load_font("04B_19.ttf");
    state.window = open_window();
    // SDL may give no surface without a reason: none left over from before.
    SDL_ClearError();
    // The surface belongs to the window: it must not be freed here and is of no use once the
    // window is gone.
    state.window_surface = SDL_GetWindowSurface(state.window.get());
    state.screen = state.window_surface;
    if (state.screen == nullptr) {
        const std::string reason = SDL_GetError();
        throw StartupError("hookfin: cannot draw in the window: " + (reason.empty() ? no_window_surface_reason() : reason));
    }
    // gravity, shark_movement, score, high_score and game_active start at
    // their member defaults.

    state.bg_surface = load_opaque_doubled("assets/background.png", *state.screen);
    state.floor_frames[0] = load_opaque_doubled("assets/coral1.png", *state.screen);
    state.floor_frames[1] = load_opaque_doubled("assets/coral2.png", *state.screen);
    state.floor_x_pos = 0;
    state.floor_index = 0;
    // Picks the current floor picture, so both frames and the index have to be set before it.
    state.floor_surface = coral_animation(state);
    arm_or_fail(arm_timer, state.timers, "CORALEVENT", state.events.coralevent, kCoralPeriodMs);

    static const char* const shark_files[] = {"assets/shark1.png", "assets/shark2.png", "assets/shark3.png",
                                              "assets/shark4.png", "assets/shark5.png"};
    // The count comes from shark_frames, not from the list of names, so a larger array needs more
    // names above.
    for (std::size_t i = 0; i < state.shark_frames.size(); ++i)
        state.shark_frames[i] = load_alpha_doubled(shark_files[i], *state.screen);
    state.shark_index = 0;
    // A plain pointer into shark_frames, which keeps ownership; replacing that frame would leave
    // this one dangling.
    state.shark_surface = state.shark_frames[0].get();
    state.shark_rect = rect_from_centre(*state.shark_surface, kSharkX, kSharkStartY);
    arm_or_fail(arm_timer, state.timers, "SHARKFLAP", state.events.sharkflap, kSharkFlapPeriodMs);

    state.monster_frames[0] = drawable(load_image("assets/monster1.png"), *state.screen, "assets/monster1.png");
    state.monster_frames[1] = drawable(load_image("assets/monster2.png"), *state.screen, "assets/monster2.png");
    state.monster_index = 0;
    state.monster_surface = monster_animation(state);
    arm_or_fail(arm_timer, state.timers, "MONSTERBITE", state.events.monsterbite, kMonsterBitePeriodMs);

    SurfacePtr hook = mirror_left_right(*scale2x(*load_image("assets/hook.png")));
    // The flipped hook is made first, because the next line moves the upright one away.
    state.hook_flipped_surface = drawable(flip_top_bottom(*hook), *state.screen, "assets/hook.png");
    state.hook_surface = drawable(std::move(hook), *state.screen, "assets/hook.png");
    // Armed after both monsters and hooks are loaded, the pictures a spawned obstacle is drawn
    // with.
    arm_or_fail(arm_timer, state.timers, "SPAWNSOMETHING", state.events.spawnsomething, kSpawnPeriodMs);

    state.game_over_surface =
        drawable(scale2x(*load_image("assets/gameoverscreen.png")), *state.screen, "assets/gameoverscreen.png");
    // Measured after the doubling, so the rectangle centred on (245, 375) has the size that is
    // drawn.
    state.game_over_rect = rect_from_centre(*state.game_over_surface, 245, 375);

    state.death_sound = load_sound("sound/Nope.wav");
    state.monster_sound = load_sound("sound/sample.wav");
    return state;
}
