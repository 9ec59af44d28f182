// The real executable in a real window under Xvfb: its window, the space bar,
// closing, and how start-up fails before and after the window opens.
#include "view/image_ops.h"
#include "support/media_manifest.h"
#include "support/test_support.h"
#include "support/xwindow.h"
#include "window/space_restarts.h"

#include <SDL_image.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

// The committed media the game loads, each of which these tests need.
const std::vector<std::string> kMediaSet = game_load_order();

// The first file of the set missing from the media folder, or "".
std::string missing_media_file() {
    for (const std::string& file : kMediaSet)
        if (!fs::exists(fs::path(media_dir()) / file)) return (fs::path(media_dir()) / file).string();
    return {};
}

// Opaque points of the game-over picture (doubled, centred at (245, 375)),
// away from the texts and the floor, with the colour each must show.
struct Probe {
    int x, y;
    std::uint32_t rgb;
};

std::vector<Probe> game_over_probes() {
    SurfacePtr file(IMG_Load((fs::path(media_dir()) / "assets/gameoverscreen.png").c_str()));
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

bool shows_game_over(const Screenshot& shot, const std::vector<Probe>& probes) {
    if (shot.w < 490 || shot.h < 765) return false;
    std::size_t same = 0;
    for (const Probe& p : probes) same += shot.at(p.x, p.y) == p.rgb;
    return same * 10 >= probes.size() * 9;
}

TEST(Window, PlaysTakesTheSpaceBarAndClosesWithStatusZero) {
    ASSERT_EQ(missing_media_file(), "") << "a committed media file is missing";
    const std::vector<Probe> probes = game_over_probes();
    ASSERT_GT(probes.size(), 20u) << "the game-over picture has too few opaque pixels to recognise";
    const auto game_over = [&](const Screenshot& shot) { return shows_game_over(shot, probes); };

    XServer server;
    XClient x(server.display);
    for (const bool close_in_play : {true, false}) {
        SCOPED_TRACE(close_in_play ? "closed while presses restart and kick" : "closed on the game-over screen");
        GameProcess game(HOOKFIN_BINARY, media_dir(), server.display);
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
        ASSERT_TRUE(wait_until(seconds(30), [&] { return game_over(x.grab(window)); })) << "no game-over screen";
        if (close_in_play) {
            ASSERT_TRUE(space_restarts_the_run(x, window, game_over, seconds(30)))
                << "thirty seconds of space presses left the same game-over screen";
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

// Whether start-up fails before or after the window opens; the line and the
// status each failure gives are the headless tests' (bad_media_test).
TEST(Window, WithoutTheFontNoWindowOpensAndWithoutAssetsOneDoes) {
    const fs::path font = fs::path(media_dir()) / "04B_19.ttf";
    ASSERT_TRUE(fs::exists(font)) << "the committed font " << font.string() << " is missing";
    const struct {
        const char* name;
        bool with_font;
        bool window_opened;
    } cases[] = {
        {"empty folder", false, false},
        {"only the font", true, true},
    };
    XServer server;
    XClient x(server.display);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PartialMedia folder(media_dir(), c.with_font ? std::vector<std::string>{"04B_19.ttf"} : std::vector<std::string>{});
        const int windows_before = x.windows_created();
        GameProcess game(HOOKFIN_BINARY, folder.path, server.display);
        const std::optional<ExitStatus> status = game.wait_exit(seconds(30));
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(status->exited && status->code == 1) << game.stderr_text();
        EXPECT_EQ(x.windows_created() > windows_before, c.window_opened) << game.stderr_text();
    }
}

}  // namespace
