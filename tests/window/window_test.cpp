// The real executable in a real window under Xvfb: its window, the space bar,
// closing, and how start-up fails before and after the window opens.
#include "view/image_ops.h"
#include "support/sea_fixture.h"
#include "support/test_support.h"
#include "support/xwindow.h"

#include <SDL_image.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

const char* const kMediaSet[] = {
    "04B_19.ttf",        "assets/background.png", "assets/coral1.png",   "assets/coral2.png",
    "assets/shark1.png", "assets/shark2.png",     "assets/shark3.png",   "assets/shark4.png",
    "assets/shark5.png", "assets/monster1.png",   "assets/monster2.png", "assets/hook.png",
    "assets/gameoverscreen.png", "sound/Nope.wav", "sound/sample.wav"};

bool media_complete(const std::string& dir) {
    for (const char* file : kMediaSet)
        if (!fs::exists(fs::path(dir) / file)) return false;
    return true;
}

// The game's media folder; HOOKFIN_TEST_MEDIA may name another complete one.
std::string complete_media() {
    if (media_complete(media_dir())) return media_dir();
    if (const char* other = std::getenv("HOOKFIN_TEST_MEDIA"); other != nullptr && media_complete(other)) return other;
    return {};
}

// Opaque points of the game-over picture (doubled, centred at (245, 375)),
// away from the texts and the floor, with the colour each must show.
struct Probe {
    int x, y;
    std::uint32_t rgb;
};

std::vector<Probe> game_over_probes(const std::string& media) {
    SurfacePtr file(IMG_Load((fs::path(media) / "assets/gameoverscreen.png").c_str()));
    if (!file) return {};
    SurfacePtr picture(SDL_ConvertSurfaceFormat(scale2x(*file).get(), SDL_PIXELFORMAT_ARGB8888, 0));
    const int left = 245 - picture->w / 2;
    const int top = 375 - picture->h / 2;
    std::vector<Probe> probes;
    for (int y = 0; y < picture->h; y += 3)
        for (int x = 0; x < picture->w; x += 3) {
            const int sx = left + x, sy = top + y;
            if (sx < 0 || sx >= 490 || sy < 200 || sy >= 640) continue;
            const SDL_Color c = pixel_at(*picture, x, y);
            if (c.a == 255) probes.push_back({sx, sy, static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b)});
        }
    return probes;
}

bool shows_game_over(XClient& x, XWindow window, const std::vector<Probe>& probes) {
    const Screenshot shot = x.grab(window);
    if (shot.w < 490 || shot.h < 765) return false;
    std::size_t same = 0;
    for (const Probe& p : probes) same += shot.at(p.x, p.y) == p.rgb;
    return same * 10 >= probes.size() * 9;
}

TEST(Window, PlaysTakesTheSpaceBarAndClosesWithStatusZero) {
    const std::string media = complete_media();
    if (media.empty()) GTEST_SKIP() << "the media set in " << media_dir() << " is not complete yet";
    const std::vector<Probe> probes = game_over_probes(media);
    ASSERT_GT(probes.size(), 20u) << "the game-over picture has too few opaque pixels to recognise";

    XServer server;
    XClient x(server.display);
    for (const bool close_in_play : {true, false}) {
        SCOPED_TRACE(close_in_play ? "closed during a run" : "closed on the game-over screen");
        GameProcess game(HOOKFIN_BINARY, media, server.display);
        const XWindow window = x.find_window(game.pid, seconds(30));
        ASSERT_NE(window, 0u) << "no window; stderr: " << game.stderr_text();
        int w = 0, h = 0;
        x.size(window, w, h);
        EXPECT_EQ(w, 490);
        EXPECT_EQ(h, 765);
        EXPECT_TRUE(x.fixed_size(window, w, h)) << "the window can be resized";
        EXPECT_EQ(w, 490);
        EXPECT_EQ(h, 765);

        // Left alone, the shark sinks out of bounds or meets a hook: game over.
        ASSERT_TRUE(wait_until(seconds(30), [&] { return shows_game_over(x, window, probes); }))
            << "no game-over screen";
        if (close_in_play) {
            // The space bar restarts the run: the game-over picture goes.
            x.tap_key(window, XK_space);
            ASSERT_TRUE(wait_until(seconds(10), [&] { return !shows_game_over(x, window, probes); }))
                << "the space press did not restart the run";
        }
        x.request_close(window);
        const std::optional<ExitStatus> status = game.wait_exit(seconds(20));
        ASSERT_TRUE(status.has_value()) << "still running after being asked to close";
        EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
        EXPECT_EQ(status->code, 0) << game.stderr_text();
    }
}

// A folder holding only what `files` names, copied from `from`.
struct PartialMedia {
    PartialMedia(const std::string& from, const std::vector<std::string>& files) {
        char pattern[] = "/tmp/hookfin-partial-XXXXXX";
        if (mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
        for (const std::string& f : files) {
            fs::create_directories((fs::path(path) / f).parent_path());
            fs::copy_file(fs::path(from) / f, fs::path(path) / f);
        }
    }
    ~PartialMedia() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    std::string path;
};

TEST(Window, StartUpFailsBeforeTheWindowWithoutTheFontAndAfterItWithoutAssets) {
    const std::string font = game_font_file();
    struct Case {
        std::string name;
        bool with_font;
        std::string message;
        bool window_opened;
    };
    const Case cases[] = {
        {"empty folder", false, "hookfin: cannot load \"04B_19.ttf\": ", false},
        {"only the font", true, "hookfin: cannot load \"assets/background.png\": ", true},
    };
    XServer server;
    XClient x(server.display);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.with_font && font.empty()) {
            std::printf("skipped \"%s\": no font in %s and HOOKFIN_TEST_FONT unset\n", c.name.c_str(), media_dir().c_str());
            continue;
        }
        PartialMedia folder(fs::path(font).parent_path().string(),
                            c.with_font ? std::vector<std::string>{fs::path(font).filename().string()}
                                        : std::vector<std::string>{});
        if (c.with_font && fs::path(font).filename() != "04B_19.ttf")
            fs::rename(fs::path(folder.path) / fs::path(font).filename(), fs::path(folder.path) / "04B_19.ttf");
        const int windows_before = x.windows_created();
        GameProcess game(HOOKFIN_BINARY, folder.path, server.display);
        const std::optional<ExitStatus> status = game.wait_exit(seconds(30));
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(status->exited);
        EXPECT_EQ(status->code, 1);
        const std::string err = game.stderr_text();
        // One line naming the file, then SDL's reason.
        EXPECT_EQ(err.rfind(c.message, 0), 0u) << err;
        EXPECT_GT(err.size(), c.message.size() + 1) << "no reason given";
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(x.windows_created() > windows_before, c.window_opened);
    }
}

}  // namespace
