// Machines that lack something the game would like: a display, the media in
// the working folder, a sound device at start, joystick support, and an
// input method that would take the keys as text. The game either plays or
// says in one line why it cannot.
#include "platform/error_stream_capture.h"
#include "support/sea_fixture.h"
#include "support/test_support.h"
#include "support/xwindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

// A variable of the test's own environment set for the guard's lifetime.
struct ScopedEnv {
    ScopedEnv(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (previous) setenv(name, previous->c_str(), 1);
        else unsetenv(name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;
    const char* name;
    std::optional<std::string> previous;
};

std::size_t lines(const std::string& text) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); }

// No display reachable (over SSH, from a service, in a container): SDL falls
// back on a driver that shows nothing, and the game must not run unseen.
// Asked for by name, those drivers still serve (the tests run on them).
TEST(NoDisplay, WithoutOneTheGameSaysSoUnlessADriverWithoutAScreenWasAskedFor) {
    MediaFolder media;
    // An empty value is as good as none to SDL: it tries every driver. A
    // session's runtime folder without a compositor's socket in it.
    const EnvList no_display = {{"WAYLAND_DISPLAY", ""}, {"XDG_RUNTIME_DIR", media.path}};
    const struct {
        const char* name;
        const char* driver;
        bool plays;
    } cases[] = {
        {"no driver asked for", "", false},
        {"offscreen asked for", "offscreen", true},
        {"dummy asked for", "dummy", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EnvList env = no_display;
        env.push_back({"SDL_VIDEODRIVER", c.driver});
        GameProcess game(HOOKFIN_BINARY, media.path, "", env);
        const std::optional<ExitStatus> status = game.wait_exit(seconds(c.plays ? 3 : 30));
        const std::string said = game.stderr_text();
        if (c.plays) {
            EXPECT_FALSE(status.has_value()) << "ended; it wrote: " << said;
            continue;
        }
        ASSERT_TRUE(status.has_value()) << "runs unseen";
        EXPECT_TRUE(status->exited && status->code == 1) << "status " << status->code << ": " << said;
        const std::string start = "hookfin: no display to open the window on";
        EXPECT_EQ(said.rfind(start, 0), 0u) << said;
        EXPECT_NE(said.find("ssh -X"), std::string::npos) << "nothing about what to do: " << said;
        EXPECT_EQ(lines(said), 1u) << said;
    }
}

// Started from another folder (a shell elsewhere; on Windows a command
// prompt or Win+R), the game finds the media beside the program. A working
// folder that holds the first file is still the one read, whole or not.
TEST(MediaBesideTheProgram, AWorkingFolderWithoutTheMediaFallsBackOnTheProgramsFolder) {
    std::ifstream binary(HOOKFIN_BINARY, std::ios::binary);
    char magic[4] = {};
    binary.read(magic, 4);
    if (std::string(magic, 4) != "\x7f" "ELF") GTEST_SKIP() << "the game runs through a wrapper here";
    MediaFolder beside;  // the program is copied in with its media
    const fs::path program = fs::path(beside.path) / "hookfin";
    fs::copy_file(HOOKFIN_BINARY, program);
    const struct {
        const char* name;
        bool font_in_working_folder;
        bool plays;
    } cases[] = {
        {"an empty working folder", false, true},
        {"a working folder with the font alone", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MediaFolder elsewhere;
        fs::remove_all(fs::path(elsewhere.path) / "assets");
        fs::remove_all(fs::path(elsewhere.path) / "sound");
        if (!c.font_in_working_folder) fs::remove(fs::path(elsewhere.path) / "04B_19.ttf");
        GameProcess game(program.string(), elsewhere.path, "", {{"SDL_VIDEODRIVER", "dummy"}});
        const std::optional<ExitStatus> status = game.wait_exit(seconds(c.plays ? 3 : 30));
        const std::string said = game.stderr_text();
        if (c.plays) {
            EXPECT_FALSE(status.has_value()) << "ended; it wrote: " << said;
            EXPECT_EQ(said, "");
        } else {
            ASSERT_TRUE(status.has_value());
            EXPECT_EQ(status->code, 1);
            EXPECT_EQ(said.rfind("hookfin: cannot load \"assets/background.png\": ", 0), 0u) << said;
        }
    }
}

// A sound device that appears after a silent start (headphones plugged in,
// a sound server started late) is used from then on, and said once; one
// that goes away later leaves the game playing.
TEST(SoundDevice, OneThatArrivesAfterASilentStartIsUsedFromThenOn) {
    MediaFolder media;
    ErrorStreamCapture said;
    std::unique_ptr<HeadlessGame> game;
    {
        const ScopedEnv no_device("SDL_AUDIODRIVER", "no-such-driver");
        game = std::make_unique<HeadlessGame>(media.path);
    }
    GameState& s = game->state;
    ASSERT_EQ(s.media.death_sound, nullptr) << "not a silent start";
    s.platform.start_sound = mixer_sound_starter();
    step_frame(s);

    // The device arrives (the dummy driver stands in for it); SDL announces
    // it, and may announce it again. The game reads its sounds where it
    // started.
    const ScopedCwd cwd(media.path);
    const ScopedEnv device("SDL_AUDIODRIVER", "dummy");
    SDL_Event arrival{};
    arrival.type = SDL_AUDIODEVICEADDED;
    arrival.adevice.iscapture = 0;
    SDL_PushEvent(&arrival);
    SDL_PushEvent(&arrival);
    EXPECT_EQ(step_frame(s), LoopStep::go_on);
    SDL_PushEvent(&arrival);
    EXPECT_EQ(step_frame(s), LoopStep::go_on);
    const std::string text = said.finish();

    ASSERT_NE(s.media.death_sound, nullptr) << Mix_GetError();
    ASSERT_NE(s.media.monster_sound, nullptr);
    play_cues(Cues{true, true}, s.media.death_sound.get(), s.media.monster_sound.get(), s.platform.start_sound);
    EXPECT_EQ(Mix_Playing(-1), 2) << "the sounds do not play";
    Mix_HaltChannel(-1);
    // The silent start's line, then one about the sound (the capture joins
    // lines with spaces).
    const std::string found = "hookfin: sound output found";
    EXPECT_EQ(text.find("hookfin: no audio device ("), 0u) << text;
    EXPECT_NE(text.find(found), std::string::npos) << text;
    EXPECT_EQ(text.find(found), text.rfind(found)) << "said more than once: " << text;
    EXPECT_EQ(text.find("hookfin: ", 1), text.find(found)) << text;

    // The device goes: play goes on.
    SDL_Event loss{};
    loss.type = SDL_AUDIODEVICEREMOVED;
    SDL_PushEvent(&loss);
    push_key(SDLK_SPACE);
    EXPECT_EQ(step_frame(s), LoopStep::go_on);
    EXPECT_LT(s.world.shark_speed, 0) << "the press after the loss did not kick";
}

// An input method (ibus, fcitx) gets the keys while SDL's text input is on,
// SDL's default, and may keep Space for itself. The game needs no text.
TEST(TextInput, IsOffOnceTheGameHasStarted) {
    QuietGame quiet;
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_EQ(SDL_EventState(SDL_TEXTINPUT, SDL_QUERY), SDL_DISABLE);
}

// A machine where SDL's game controller support cannot start (no joystick
// support at all) starts and plays with the keyboard, and says nothing
// about it; pads announced anyway are passed over.
TEST(Controllers, WhereTheirSupportCannotStartTheKeyboardStillPlays) {
    MediaFolder media;
    ScopedCwd cwd(media.path);
    ErrorStreamCapture said;
    SdlSession sdl([] { return SDL_SetError("no joystick support here"); });
    EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    GameState s = start_up(1);
    step_frame(s);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERDEVICEADDED;
    SDL_PushEvent(&pad);
    pad.type = SDL_JOYDEVICEADDED;
    SDL_PushEvent(&pad);
    push_key(SDLK_SPACE);
    EXPECT_EQ(step_frame(s), LoopStep::go_on);
    EXPECT_LT(s.world.shark_speed, 0) << "space did not kick";
    EXPECT_TRUE(s.platform.controllers.empty());
    EXPECT_EQ(said.finish(), "");
}

}  // namespace
