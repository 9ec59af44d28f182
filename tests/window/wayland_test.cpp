// The real game on native Wayland, where SDL has no plain framebuffer: sway
// (wlroots) headless, without a GPU or input devices, and the game started
// from media/ with SDL_VIDEODRIVER=wayland. sway refuses to run as root, so
// as root both run as `nobody` in a runtime folder of their own. Screenshots
// come from grim; sway's own close (`swaymsg kill`) must end the game with
// status 0.
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "support/xwindow.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <pwd.h>
#include <unistd.h>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

bool have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

// The compositor and its clients: as root, each one through setpriv as
// `nobody`; otherwise as ourselves.
struct WaylandUser {
    uid_t uid = geteuid();
    gid_t gid = getegid();
    std::vector<std::string> prefix;
    WaylandUser() {
        if (geteuid() != 0) return;
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr) throw std::runtime_error("no user nobody");
        uid = nobody->pw_uid;
        gid = nobody->pw_gid;
        prefix = {"/usr/bin/setpriv", "--reuid=" + std::to_string(uid), "--regid=" + std::to_string(gid),
                  "--clear-groups"};
    }
};

// sway on a 1200 x 900 headless output, in a runtime folder (mode 0700)
// owned by the user it runs as; stopped and removed when the object goes.
struct HeadlessSway {
    WaylandUser user;
    std::string runtime;
    std::unique_ptr<BackgroundProgram> sway;

    HeadlessSway() {
        char pattern[] = "/tmp/hookfin-wayland-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        runtime = pattern;
        std::ofstream(runtime + "/config") << "output HEADLESS-1 resolution 1200x900\n";
        if (chown(runtime.c_str(), user.uid, user.gid) != 0 || chown((runtime + "/config").c_str(), user.uid, user.gid) != 0)
            throw std::runtime_error("cannot hand the runtime folder over");
        sway = std::make_unique<BackgroundProgram>(
            command({"WLR_BACKENDS=headless", "WLR_LIBINPUT_NO_DEVICES=1", "WLR_RENDERER=pixman", "sway", "-c",
                     runtime + "/config"}),
            "");
        if (!wait_until(seconds(20), [&] { return !socket("wayland-").empty() && !socket("sway-ipc.").empty(); }))
            throw std::runtime_error("sway did not come up");
    }
    ~HeadlessSway() {
        sway.reset();
        std::error_code ignored;
        fs::remove_all(runtime, ignored);
    }

    // A socket in the runtime folder whose name starts with `start`.
    std::string socket(const std::string& start) const {
        for (const auto& entry : fs::directory_iterator(runtime)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(start, 0) == 0 && entry.is_socket()) return name;
        }
        return "";
    }

    // `args` as the compositor's user, in its session, without X.
    std::vector<std::string> command(const std::vector<std::string>& args) const {
        std::vector<std::string> all = user.prefix;
        for (const std::string& arg : {std::string("/usr/bin/env"), std::string("-u"), std::string("DISPLAY"),
                                       "XDG_RUNTIME_DIR=" + runtime, "HOME=" + runtime})
            all.push_back(arg);
        all.insert(all.end(), args.begin(), args.end());
        return all;
    }
    std::vector<std::string> client(const std::vector<std::string>& args) const {
        std::vector<std::string> with_session{"WAYLAND_DISPLAY=" + socket("wayland-"),
                                              "SWAYSOCK=" + runtime + "/" + socket("sway-ipc.")};
        // In the sanitizer build: SDL's Wayland driver and the libraries it
        // loads leave allocations behind at exit that are not the game's
        // (the game's own leaks are looked for on X11 and headless). Memory
        // errors are still caught.
        if (const char* asan = std::getenv("ASAN_OPTIONS"))
            with_session.push_back("ASAN_OPTIONS=" + std::string(asan) + ":detect_leaks=0");
        with_session.insert(with_session.end(), args.begin(), args.end());
        return command(with_session);
    }

    // Runs a client to its end; true on status 0.
    bool run(const std::vector<std::string>& args) const {
        std::string line;
        for (const std::string& arg : client(args)) line += "'" + arg + "' ";
        return std::system((line + ">/dev/null 2>&1").c_str()) == 0;
    }

    // The whole output, as grim sees it; an empty surface if it fails.
    SurfacePtr screenshot(const std::string& name) const {
        const std::string file = runtime + "/" + name + ".png";
        if (!run({"grim", file})) return nullptr;
        return SurfacePtr(IMG_Load(file.c_str()));
    }
};

// Every colour of the game's background picture. Scale2x, the only change
// it gets when the playfield is shown 1:1, makes no new ones.
std::set<std::uint32_t> background_colours() {
    SurfacePtr picture(IMG_Load((media_dir() + "/assets/background.png").c_str()));
    std::set<std::uint32_t> colours;
    if (!picture) return colours;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            const SDL_Color c = pixel_at(*picture, x, y);
            colours.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    return colours;
}

// The share of the screen showing colours of the background picture.
double share_of_background(SDL_Surface& shot, const std::set<std::uint32_t>& colours) {
    int seen = 0, background = 0;
    for (int y = 0; y < shot.h; y += 5)
        for (int x = 0; x < shot.w; x += 5) {
            const SDL_Color c = pixel_at(shot, x, y);
            ++seen;
            background += colours.count(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b)) > 0;
        }
    return seen > 0 ? static_cast<double>(background) / seen : 0.0;
}

bool same_pixels(SDL_Surface& a, SDL_Surface& b) {
    if (a.w != b.w || a.h != b.h) return false;
    for (int y = 0; y < a.h; y += 2)
        for (int x = 0; x < a.w; x += 2) {
            const SDL_Color p = pixel_at(a, x, y), q = pixel_at(b, x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) return false;
        }
    return true;
}

TEST(Wayland, TheGamePlaysUnderSwayAndEndsOnItsClose) {
    if (!have("sway") || !have("swaymsg") || !have("grim") || (geteuid() == 0 && !have("setpriv")))
        GTEST_SKIP() << "sway, swaymsg, grim or setpriv is not installed";
    ASSERT_EQ(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, IMG_INIT_PNG);
    const std::set<std::uint32_t> colours = background_colours();
    ASSERT_FALSE(colours.empty());

    HeadlessSway sway;
    // Nothing of the background shows before the game does.
    SurfacePtr before = sway.screenshot("before");
    ASSERT_TRUE(before) << "grim took no screenshot";
    ASSERT_LT(share_of_background(*before, colours), 0.02);

    const std::vector<std::string> command = sway.client({"SDL_VIDEODRIVER=wayland", HOOKFIN_BINARY});
    GameProcess game(command.front(), media_dir(), "", {},
                     std::vector<std::string>(command.begin() + 1, command.end()));

    // The 490 x 765 playfield, most of it open water, is over a fifth of the
    // 1200 x 900 output.
    SurfacePtr first;
    ASSERT_TRUE(wait_until(seconds(30), [&] {
        first = sway.screenshot("first");
        return !game.running() || (first && share_of_background(*first, colours) > 0.2);
    }));
    ASSERT_TRUE(game.running()) << "the game ended: " << game.stderr_text();

    // The picture moves: the coral floor scrolls in a run and after it.
    ASSERT_TRUE(wait_until(seconds(10), [&] {
        SurfacePtr now = sway.screenshot("now");
        return now && !same_pixels(*first, *now);
    })) << "the picture does not move";

    ASSERT_TRUE(sway.run({"swaymsg", "kill"}));
    const std::optional<ExitStatus> status = game.wait_exit(seconds(20));
    ASSERT_TRUE(status.has_value()) << "the game did not end on sway's close";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(game.stderr_text(), "");
}

// A player may still ask SDL for the plain framebuffer alone (through its
// environment, which wins over the game's own choice): Wayland has none, and
// SDL then gives the window no surface and says nothing. Start-up must end
// with one line that says why, and status 1, not go on without a surface.
TEST(Wayland, WithoutAWindowSurfaceStartUpEndsWithAReason) {
    if (!have("sway") || (geteuid() == 0 && !have("setpriv"))) GTEST_SKIP() << "sway or setpriv is not installed";
    HeadlessSway sway;
    const std::vector<std::string> command =
        sway.client({"SDL_VIDEODRIVER=wayland", "SDL_FRAMEBUFFER_ACCELERATION=0", HOOKFIN_BINARY});
    GameProcess game(command.front(), media_dir(), "", {},
                     std::vector<std::string>(command.begin() + 1, command.end()));
    const std::optional<ExitStatus> status = game.wait_exit(seconds(20));
    ASSERT_TRUE(status.has_value()) << "the game went on without a window surface";
    EXPECT_TRUE(status->exited) << "ended by signal " << status->code;
    EXPECT_EQ(status->code, 1);
    const std::string said = game.stderr_text();
    const std::string start = "hookfin: cannot draw in the window: ";
    ASSERT_EQ(said.rfind(start, 0), 0U) << said;
    EXPECT_GT(said.size(), start.size() + 1) << "no reason after the colon";
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
}

}  // namespace

namespace {

// The compositor ending under the game (a crash, the session logged out):
// SDL gives the game the same quit event as the player's close, but this is
// no success. One line, status 1.
TEST(Wayland, TheCompositorGoingAwayEndsTheGameWithOneLineAndStatus1) {
    if (!have("sway") || (geteuid() == 0 && !have("setpriv"))) GTEST_SKIP() << "sway or setpriv is not installed";
    auto sway = std::make_unique<HeadlessSway>();
    const std::vector<std::string> command = sway->client({"SDL_VIDEODRIVER=wayland", HOOKFIN_BINARY});
    GameProcess game(command.front(), media_dir(), "", {},
                     std::vector<std::string>(command.begin() + 1, command.end()));
    std::this_thread::sleep_for(seconds(3));
    ASSERT_TRUE(game.running()) << "the game ended: " << game.stderr_text();
    sway.reset();
    const std::optional<ExitStatus> status = game.wait_exit(seconds(20));
    ASSERT_TRUE(status.has_value()) << "still running without its compositor";
    const std::string said = game.stderr_text();
    EXPECT_TRUE(status->exited && status->code == 1) << "status " << status->code << ": " << said;
    EXPECT_EQ(said.rfind("hookfin: the display went away: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

}  // namespace
