#include "app/start_up.h"

#include "platform/failure_lines.h"
#include "platform/picture_files.h"
#include "platform/platform_switches.h"
#include "platform/sound.h"
#include "platform/window_framebuffer.h"
#include "rules/obstacles.h"
#include "view/image_ops.h"
#include "view/layout.h"
#include "view/media_files.h"
#include "view/picture_rect.h"
#include "view/window_fit.h"

namespace {

WindowPtr open_window(const DisplayScaleReader& read_display_scale) {
    WindowPtr window(SDL_CreateWindow("Hookfin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kPlayfieldWidth,
                                      kPlayfieldHeight, SDL_WINDOW_SHOWN));
    if (!window) throw StartupError(sdl_failure("cannot open the window"));
    // A screen too small for the window and its frame gets a smaller window,
    // and a high-DPI screen a larger one.
    if (game_sizes_its_window()) fit_window_to_screen(*window, read_display_scale(*window));
    // With text input on (SDL's default) every key goes to the desktop's
    // input method first, which may keep Space for itself; the game needs
    // no text.
    SDL_StopTextInput();
    // The icon is a nicety: a window without one still plays.
    if (SurfacePtr icon = read_picture(picture_file("icons/hookfin.png"))) SDL_SetWindowIcon(window.get(), icon.get());
    return window;
}

TimerEvents register_timer_events() {
    const Uint32 first = SDL_RegisterEvents(kTimerCount);
    if (first == static_cast<Uint32>(-1)) throw StartupError(sdl_failure("no free event types"));
    TimerEvents events;
    for (const TimerSpec& timer : kTimers) events.types[static_cast<std::size_t>(timer.tick)] = first + static_cast<Uint32>(timer.tick);
    return events;
}

void arm_timer_of(const TimerArming& arm_timer, PlatformHandles& platform, Tick tick) {
    const TimerSpec& timer = timer_of(tick);
    arm_timer(platform.timers, platform.timer_events[timer.tick], timer.period_ms);
}

}  // namespace

void load_sounds(Media& media) {
    media.death_sound = load_sound("sound/Nope.wav");
    media.monster_sound = load_sound("sound/sample.wav");
}

GameState start_up(std::uint32_t seed, const TimerArming& arm_timer) {
    GameState state;
    PlatformHandles& platform = state.platform;
    Media& media = state.media;
    state.rules.rng.seed(seed);
    platform.start_sound = mixer_sound_starter();
    platform.timer_events = register_timer_events();

    media.game_font = load_font(kFirstMediaFile);
    platform.window = open_window(platform.read_display_scale);
    // SDL may give no surface without a reason: none left over from before.
    SDL_ClearError();
    SDL_Surface* const window_surface = SDL_GetWindowSurface(platform.window.get());
    state.presenter.window_surface = window_surface;
    state.presenter.draw_target = window_surface;
    if (window_surface == nullptr) {
        if (*SDL_GetError() != '\0') throw StartupError(sdl_failure("cannot draw in the window"));
        throw StartupError("cannot draw in the window: " + no_window_surface_reason());
    }

    // Each timer is armed once the pictures of what it moves are ready, in
    // the order of kTimers.
    media.bg_surface = load_opaque_doubled("assets/background.png", *window_surface);
    media.floor_frames[0] = load_opaque_doubled("assets/coral1.png", *window_surface);
    media.floor_frames[1] = load_opaque_doubled("assets/coral2.png", *window_surface);
    arm_timer_of(arm_timer, platform, Tick::coral_sway);

    static const char* const shark_files[kSharkFrames] = {"assets/shark1.png", "assets/shark2.png",
                                                          "assets/shark3.png", "assets/shark4.png",
                                                          "assets/shark5.png"};
    for (std::size_t i = 0; i < media.shark_frames.size(); ++i)
        media.shark_frames[i] = load_alpha_doubled(shark_files[i], *window_surface);
    arm_timer_of(arm_timer, platform, Tick::shark_swim);

    media.monster_frames[0] = drawable(load_image("assets/monster1.png"), *window_surface, "assets/monster1.png");
    media.monster_frames[1] = drawable(load_image("assets/monster2.png"), *window_surface, "assets/monster2.png");
    arm_timer_of(arm_timer, platform, Tick::monster_bite);

    SurfacePtr hook = mirror_left_right(*scale2x(*load_image("assets/hook.png")));
    media.hook_flipped_surface = drawable(flip_top_bottom(*hook), *window_surface, "assets/hook.png");
    media.hook_surface = drawable(std::move(hook), *window_surface, "assets/hook.png");
    arm_timer_of(arm_timer, platform, Tick::spawn);

    media.game_over_surface =
        drawable(scale2x(*load_image("assets/gameoverscreen.png")), *window_surface, "assets/gameoverscreen.png");
    media.game_over_rect = rect_from_centre(*media.game_over_surface, kPlayfieldCentreX, kGameOverCentreY);

    // A page's sounds come after its first picture (take_late_sounds).
    platform.sounds_to_come = sounds_arrive_after_the_first_picture();
    if (!platform.sounds_to_come) load_sounds(media);

    state.rules.sprites = sprite_sizes(media);
    // The hooks are drawn by where their bottoms are, which shows each pair
    // by its roles only for some gaps and levels: a tuning that would draw a
    // hook the wrong way up is refused here, not shown.
    const std::string misdrawn = misdrawn_hook_pair(state.rules.tuning, state.rules.sprites.hook, kUprightFromBottom);
    if (!misdrawn.empty()) throw StartupError(misdrawn);
    state.world = start_world(state.rules.sprites, state.rules.tuning);
    return state;
}
