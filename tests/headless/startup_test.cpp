// Start-up against media the tests write themselves: how it ends when SDL,
// the window, the folders or an audio device are missing, how the sounds
// mix, and the preparation each picture gets.
#include "support/sea_fixture.h"
#include "support/test_support.h"
#include "support/xwindow.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

struct Run {
    ExitStatus status;
    std::string err;
};

// The real program started headless in `dir`.
Run run_game(const std::string& dir, const EnvList& env = {}) {
    EnvList all = {{"SDL_VIDEODRIVER", "dummy"}};
    all.insert(all.end(), env.begin(), env.end());
    GameProcess game(HOOKFIN_BINARY, dir, "", all);
    const std::optional<ExitStatus> status = game.wait_exit(seconds(30));
    if (!status) {
        ADD_FAILURE() << "still running after 30 s";
        return {};
    }
    return {*status, game.stderr_text()};
}

// One line that starts with `start` and gives a reason after it, and status 1.
void expect_one_line_and_status_1(const Run& run, const std::string& start) {
    EXPECT_TRUE(run.status.exited) << "ended by signal " << run.status.code << "\n" << run.err;
    EXPECT_EQ(run.status.code, 1) << run.err;
    EXPECT_EQ(run.err.rfind(start, 0), 0u) << run.err;
    EXPECT_GT(run.err.size(), start.size() + 1) << "no reason given";
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

void expect_stops_at(const Run& run, const std::string& file) {
    expect_one_line_and_status_1(run, "hookfin: cannot load \"" + file + "\": ");
}

// Start-up failing before any picture is loaded. Every file of the set
// missing or damaged in turn is bad_media_test's table.
TEST(StartUp, FailingBeforeThePicturesEndsItWithOneLineAndStatus1) {
    MediaFolder media;
    const struct {
        const char* name;
        EnvList env;
        bool without_folders;
        std::string start;
    } cases[] = {
        {"no video driver that starts", {{"SDL_VIDEODRIVER", "no-such-driver"}}, false, "hookfin: cannot start SDL: "},
        {"no media folders", {}, true, "hookfin: cannot load \"assets/background.png\": "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.without_folders) {
            fs::remove_all(fs::path(media.path) / "assets");
            fs::remove_all(fs::path(media.path) / "sound");
        }
        expect_one_line_and_status_1(run_game(media.path, c.env), c.start);
    }
}

// The window cannot open: SDL's video is stopped once the platform is up,
// and no driver can start it again when the window asks for it. Start-up
// ends there with one line naming the window and SDL's reason, before any
// timer is armed (main turns the line into status 1, as for the cases above).
TEST(StartUp, AWindowThatCannotOpenEndsItWithOneLineNamingIt) {
    MediaFolder media;
    ScopedCwd cwd(media.path);
    SdlSession sdl;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
    int armed = 0;
    const TimerArming count_armed = [&](RepeatingTimers&, std::uint32_t, std::uint32_t) { ++armed; };
    std::string error;
    try {
        start_up(1, count_armed);
    } catch (const StartupError& e) {
        error = e.what();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    const std::string start = "hookfin: cannot open the window: ";
    EXPECT_EQ(error.rfind(start, 0), 0u) << error;
    EXPECT_NE(error.find("no-such-driver", start.size()), std::string::npos) << "not SDL's reason: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    EXPECT_EQ(armed, 0);
}

// No audio device (a driver that cannot open one stands in for a machine
// without a sound card): the game starts and plays, and says once why it
// is silent.
TEST(StartUp, WithoutAnAudioDeviceItPlaysSilently) {
    MediaFolder media;
    GameProcess game(HOOKFIN_BINARY, media.path, "", {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "no-such-driver"}});
    std::this_thread::sleep_for(seconds(3));
    EXPECT_TRUE(game.running()) << "ended; it wrote: " << game.stderr_text();
    const std::string err = game.stderr_text();
    const std::string start = "hookfin: no audio device (";
    const std::string end = "): the game plays silently\n";
    EXPECT_EQ(err.rfind(start, 0), 0u) << err;
    EXPECT_GE(err.size(), start.size() + end.size() + 1) << "no reason given: " << err;
    EXPECT_EQ(err.compare(err.size() - std::min(err.size(), end.size()), end.size(), end), 0) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// Without a device the sounds are still checked: a damaged one ends
// start-up as it does with sound.
TEST(StartUp, WithoutAnAudioDeviceADamagedSoundIsStillRefused) {
    const struct {
        const char* damage;
        std::string (*damaged)(const std::string& whole);
    } damages[] = {
        {"cut off", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"not a sound", [](const std::string&) { return std::string(64, 'x'); }},
    };
    for (const char* file : {"sound/Nope.wav", "sound/sample.wav"}) {
        for (const auto& d : damages) {
            SCOPED_TRACE(std::string(file) + " " + d.damage);
            MediaFolder media;
            const fs::path path = fs::path(media.path) / file;
            std::ifstream in(path, std::ios::binary);
            const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            in.close();
            std::ofstream(path, std::ios::binary | std::ios::trunc) << d.damaged(whole);
            const ::Run run = run_game(media.path, {{"SDL_AUDIODRIVER", "no-such-driver"}});
            // The line about the silence first, then the one about the file.
            const std::string err = run.err.substr(run.err.find('\n') + 1);
            expect_stops_at(::Run{run.status, err}, file);
        }
    }
}

// The mixer's output: the one audio device open and playing.
SDL_AudioDeviceID mixer_device() {
    for (SDL_AudioDeviceID id = 1; id < 32; ++id)
        if (SDL_GetAudioDeviceStatus(id) == SDL_AUDIO_PLAYING) return id;
    return 0;
}

// A monster's sound that starts while the death sound plays is heard with
// it, and so are a few more: every sound the game starts is mixed in.
TEST(StartUp, SoundsStartedTogetherAreAllPlayed) {
    ScopedCwd cwd(media_dir());
    SdlSession sdl;
    ASSERT_TRUE(sdl.audio_open) << SDL_GetError();
    GameState state = start_up(1);
    const SDL_AudioDeviceID device = mixer_device();
    ASSERT_NE(device, 0u);
    // The mixer waits while the test holds its device: however long this
    // thread is kept from running, no sound can end before it is counted.
    SDL_LockAudioDevice(device);
    state.platform.start_sound(*state.media.death_sound);
    for (int monster = 0; monster < 3; ++monster) state.platform.start_sound(*state.media.monster_sound);
    const int playing = Mix_Playing(-1);
    SDL_UnlockAudioDevice(device);
    EXPECT_EQ(playing, 4);
    Mix_HaltChannel(-1);
}

// The timers are armed in the load order's steps: the coral floor's after its
// frames, then the shark's, the monsters' and the spawner's, each once the
// window is open.
TEST(StartUp, TheTimersAreArmedInTheLoadOrderSteps) {
    MediaFolder media;
    ScopedCwd cwd(media.path);
    SdlSession sdl;
    std::vector<std::uint32_t> armed;
    bool window_open_at_each = true;
    GameState state = start_up(1, [&](RepeatingTimers& timers, std::uint32_t type, std::uint32_t period_ms) {
        bool window_open = false;
        for (Uint32 id = 1; id < 1000 && !window_open; ++id) window_open = SDL_GetWindowFromID(id) != nullptr;
        window_open_at_each = window_open_at_each && window_open;
        armed.push_back(type);
        arm_game_clock_timer(timers, type, period_ms);
    });
    const TimerEvents& events = state.platform.timer_events;
    EXPECT_EQ(armed, (std::vector<std::uint32_t>{events[Tick::coral_sway], events[Tick::shark_swim],
                                                 events[Tick::monster_bite], events[Tick::spawn]}));
    EXPECT_TRUE(window_open_at_each);
}

// Hand-made pictures for the preparations. T is transparent through the
// alpha channel but stores an orange colour; X and Y are opaque.
constexpr SDL_Color kT{200, 100, 50, 0};
constexpr SDL_Color kX{0, 0, 255, 255};
constexpr SDL_Color kY{0, 255, 0, 255};
constexpr SDL_Color kKey{255, 0, 255, 255};

SurfacePtr rgba(int w, int h, SDL_Color fill) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, fill.r, fill.g, fill.b, fill.a));
    return s;
}

void paint(SDL_Surface& s, int x, int y, SDL_Color c) {
    SDL_Rect r{x, y, 1, 1};
    SDL_FillRect(&s, &r, SDL_MapRGBA(s.format, c.r, c.g, c.b, c.a));
}

// T X Y
// X Y Y   Doubled by Scale2x, (1, 1) becomes X and (3, 1) becomes Y, where
//         plain pixel doubling would give T and X.
SurfacePtr pattern() {
    SurfacePtr s = rgba(3, 2, kY);
    paint(*s, 0, 0, kT);
    paint(*s, 1, 0, kX);
    paint(*s, 0, 1, kX);
    return s;
}

void save(SDL_Surface& s, const fs::path& file) { ASSERT_EQ(IMG_SavePNG(&s, file.c_str()), 0) << IMG_GetError(); }

// A palette PNG whose entry 0 (magenta) is its one transparent colour: the
// file names a colour key through a tRNS chunk, which IMG_SavePNG does not
// write, so it is put in by hand after the palette.
void save_keyed(const fs::path& file) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8));
    const SDL_Color colours[3] = {kKey, kX, kY};
    SDL_SetPaletteColors(s->format->palette, colours, 0, 3);
    SDL_FillRect(s.get(), nullptr, 2);
    SDL_Rect corner{0, 0, 1, 1};
    SDL_FillRect(s.get(), &corner, 0);
    save(*s, file);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    const std::size_t plte = bytes.find("PLTE");
    ASSERT_NE(plte, std::string::npos);
    const auto be32 = [&](std::size_t at) {
        return static_cast<Uint32>(static_cast<unsigned char>(bytes[at])) << 24 |
               static_cast<Uint32>(static_cast<unsigned char>(bytes[at + 1])) << 16 |
               static_cast<Uint32>(static_cast<unsigned char>(bytes[at + 2])) << 8 |
               static_cast<Uint32>(static_cast<unsigned char>(bytes[at + 3]));
    };
    const std::size_t after_plte = plte + 4 + be32(plte - 4) + 4;
    std::string chunk = std::string("\0\0\0\1tRNS\0", 9);
    const Uint32 crc = SDL_crc32(0, chunk.data() + 4, 5);
    for (int shift = 24; shift >= 0; shift -= 8) chunk += static_cast<char>((crc >> shift) & 0xFF);
    bytes.insert(after_plte, chunk);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool same(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

Uint32 format_of(const SDL_Surface& s) { return s.format->format; }

bool has_key(SDL_Surface& s) { return SDL_GetColorKey(&s, nullptr) == 0; }

// What `image` shows where drawn over a red window-format surface.
SDL_Color shown_over_red(SDL_Surface& image, int x, int y) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, image.w, image.h, 32, SDL_PIXELFORMAT_RGB888));
    SDL_FillRect(target.get(), nullptr, SDL_MapRGB(target->format, 255, 0, 0));
    draw_at(*target, image, 0, 0);
    return pixel_at(*target, x, y);
}

struct PreparedMedia {
    MediaFolder media;
    PreparedMedia() {
        const fs::path assets = fs::path(media.path) / "assets";
        for (const char* f : {"background.png", "coral1.png", "shark1.png", "shark2.png", "shark3.png", "shark4.png",
                              "shark5.png", "monster1.png"})
            save(*pattern(), assets / f);
        save_keyed(assets / "coral2.png");
        save_keyed(assets / "monster2.png");
        // 40 x 30, its rightmost column X, the rest Y, the top-left corner T.
        SurfacePtr hook = rgba(40, 30, kY);
        for (int y = 0; y < 30; ++y) paint(*hook, 39, y, kX);
        paint(*hook, 0, 0, kT);
        save(*hook, assets / "hook.png");
        SurfacePtr over = rgba(101, 51, kX);
        paint(*over, 0, 0, kT);
        save(*over, assets / "gameoverscreen.png");
    }
};

TEST(StartUp, EachPictureGetsItsPreparation) {
    PreparedMedia prepared;
    HeadlessGame game(prepared.media.path);
    GameState& s = game.state;
    const Uint32 window_format = format_of(*s.presenter.draw_target);
    ASSERT_EQ(s.presenter.draw_target->format->Amask, 0u);
    ASSERT_EQ(s.presenter.draw_target->w, 490);
    ASSERT_EQ(s.presenter.draw_target->h, 765);

    // Alpha dropped, window format, doubled by Scale2x: the transparent
    // pixel shows the colour stored in it and replaces what lies beneath.
    const struct {
        const char* name;
        SDL_Surface* image;
    } opaque[] = {{"background", s.media.bg_surface.get()}, {"coral1", s.media.floor_frames[0].get()}};
    for (const auto& o : opaque) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(format_of(*o.image), window_format);
        EXPECT_EQ(o.image->w, 6);
        EXPECT_EQ(o.image->h, 4);
        EXPECT_TRUE(same(shown_over_red(*o.image, 0, 0), kT));
        EXPECT_TRUE(same(shown_over_red(*o.image, 1, 1), kX)) << "not doubled by Scale2x";
        EXPECT_TRUE(same(shown_over_red(*o.image, 3, 1), kY)) << "not doubled by Scale2x";
    }
    // A colour key that the file names stays transparent through it all.
    SDL_Surface& coral2 = *s.media.floor_frames[1];
    EXPECT_EQ(format_of(coral2), window_format);
    EXPECT_EQ(coral2.w, 6);
    EXPECT_TRUE(has_key(coral2));
    EXPECT_TRUE(same(shown_over_red(coral2, 0, 0), SDL_Color{255, 0, 0, 255}));
    EXPECT_TRUE(same(shown_over_red(coral2, 5, 3), kY));

    // Per-pixel alpha kept, then doubled.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(testing::Message() << "shark" << i + 1);
        SDL_Surface& shark = *s.media.shark_frames[static_cast<std::size_t>(i)];
        EXPECT_NE(shark.format->Amask, 0u);
        EXPECT_EQ(shark.w, 6);
        EXPECT_EQ(shark.h, 4);
        EXPECT_EQ(pixel_at(shark, 0, 0).a, 0);
        EXPECT_TRUE(same(shown_over_red(shark, 0, 0), SDL_Color{255, 0, 0, 255}));
        EXPECT_TRUE(same(shown_over_red(shark, 1, 1), kX));
        EXPECT_TRUE(same(shown_over_red(shark, 3, 1), kY));
    }

    // Monsters at native size, with whatever transparency the file carries.
    EXPECT_EQ(s.media.monster_frames[0]->w, 3);
    EXPECT_EQ(s.media.monster_frames[0]->h, 2);
    EXPECT_TRUE(same(shown_over_red(*s.media.monster_frames[0], 0, 0), SDL_Color{255, 0, 0, 255}));
    EXPECT_TRUE(same(shown_over_red(*s.media.monster_frames[0], 1, 0), kX));
    EXPECT_EQ(s.media.monster_frames[1]->w, 3);
    EXPECT_TRUE(same(shown_over_red(*s.media.monster_frames[1], 0, 0), SDL_Color{255, 0, 0, 255}));
    EXPECT_TRUE(same(shown_over_red(*s.media.monster_frames[1], 1, 0), kY));

    // The hook: doubled, then mirrored; its leftmost column came from the
    // file's rightmost, and its transparent corner went to the right.
    SDL_Surface& hook = *s.media.hook_surface;
    EXPECT_EQ(hook.w, 80);
    EXPECT_EQ(hook.h, 60);
    for (const int x : {0, 1}) EXPECT_TRUE(same(shown_over_red(hook, x, 30), kX)) << "column " << x;
    EXPECT_TRUE(same(shown_over_red(hook, 2, 30), kY));
    EXPECT_TRUE(same(shown_over_red(hook, 79, 0), SDL_Color{255, 0, 0, 255}));
    EXPECT_TRUE(same(shown_over_red(hook, 0, 0), kX));

    // The game-over picture: doubled, centred at (245, 375).
    EXPECT_EQ(s.media.game_over_surface->w, 202);
    EXPECT_EQ(s.media.game_over_surface->h, 102);
    EXPECT_EQ(s.media.game_over_rect.x, 144);
    EXPECT_EQ(s.media.game_over_rect.y, 324);
    EXPECT_EQ(s.media.game_over_rect.w, 202);
    EXPECT_EQ(s.media.game_over_rect.h, 102);
    EXPECT_TRUE(same(shown_over_red(*s.media.game_over_surface, 0, 0), SDL_Color{255, 0, 0, 255}));
    EXPECT_TRUE(same(shown_over_red(*s.media.game_over_surface, 2, 2), kX));
}

}  // namespace
