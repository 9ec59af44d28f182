// A desktop that enlarges everything twice over says so in the X resources
// (Xft.dpi: 192, as KDE or a 4K monitor at 2x set it): the real game opens a
// window twice the size there, the playfield in sharp 2 x 2 blocks, and the
// usual 490 x 765 window where the resources say nothing or less than 2x.
// Moved to another display, the window is fitted again by that display's
// scale.
#include "support/sea_fixture.h"
#include "support/test_support.h"
#include "support/xwindow.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

bool have(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// The share of the 2 x 2 blocks on even rows and columns whose four pixels
// are one colour, and how many colours the picture has.
struct Blocks {
    double uniform = 0;
    std::size_t colours = 0;
};

Blocks blocks_of(const Screenshot& shot) {
    Blocks b;
    std::set<std::uint32_t> colours;
    int seen = 0, uniform = 0;
    for (int y = 0; y + 1 < shot.h; y += 2)
        for (int x = 0; x + 1 < shot.w; x += 2) {
            const std::uint32_t c = shot.at(x, y);
            colours.insert(c);
            ++seen;
            uniform += shot.at(x + 1, y) == c && shot.at(x, y + 1) == c && shot.at(x + 1, y + 1) == c;
        }
    b.uniform = seen > 0 ? static_cast<double>(uniform) / seen : 0;
    b.colours = colours.size();
    return b;
}

TEST(DisplayScale, XftDpiOf192OpensTheWindowTwiceAsLargeInSharpBlocks) {
    if (!have("xrdb")) GTEST_SKIP() << "xrdb is not installed (Debian's x11-xserver-utils)";
    const fs::path font = fs::path(media_dir()) / "04B_19.ttf";
    ASSERT_TRUE(fs::exists(font)) << "the committed font " << font.string() << " is missing";
    const struct {
        const char* resources;  // what xrdb is given, nothing for none
        int w, h;
    } cases[] = {
        {"Xft.dpi: 192\n", 980, 1530},
        {nullptr, 490, 765},
        {"Xft.dpi: 144\n", 490, 765},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.resources != nullptr ? c.resources : "no resources");
        XServer server("2560x1600x24");
        if (c.resources != nullptr) {
            const std::string set = "printf '" + std::string(c.resources) + "' | DISPLAY=" + server.display +
                                    " xrdb -nocpp -merge";
            ASSERT_EQ(std::system(set.c_str()), 0) << set;
        }
        XClient x(server.display);
        GameProcess game(HOOKFIN_BINARY, media_dir(), server.display);
        const XWindow window = x.find_window(game.pid, seconds(30));
        ASSERT_NE(window, 0u) << "no window; stderr: " << game.stderr_text();
        // The window opens at 490 x 765 and takes its size at once.
        int w = 0, h = 0;
        wait_until(seconds(5), [&] {
            x.size(window, w, h);
            return w == c.w && h == c.h;
        });
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        if (c.w == 980) {
            // The playfield with its pixel art in sharp 2 x 2 blocks: every
            // block of one colour, and many colours, so not a blank window.
            Blocks b;
            const bool sharp = wait_until(seconds(10), [&] {
                b = blocks_of(x.grab(window));
                return b.uniform == 1.0 && b.colours >= 8;
            });
            EXPECT_TRUE(sharp) << b.uniform * 100 << " % of the 2 x 2 blocks are of one colour, in " << b.colours
                               << " colours";
        }
        x.request_close(window);
        const std::optional<ExitStatus> status = game.wait_exit(seconds(20));
        ASSERT_TRUE(status.has_value()) << "still running after being asked to close";
        EXPECT_EQ(status->code, 0) << game.stderr_text();
    }
}

// The game in this process on a 2560 x 1600 X screen with no window
// manager, its display's scale read by the test: the window is fitted again
// on every move to another display, by the scale read then, and only then.
TEST(DisplayScale, AWindowMovedToAnotherDisplayIsFittedToItsScale) {
    XServer server("2560x1600x24");
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    QuietGame quiet;
    GameState& s = quiet.state;
    double scale = 1;
    s.platform.read_display_scale = [&](SDL_Window&) { return scale; };
    XClient x(server.display);
    const XWindow window = x.find_window(getpid(), seconds(10));
    ASSERT_NE(window, 0u);
    const struct {
        const char* step;
        double scale;
        bool moved;         // the window arrives on another display
        SDL_Point put_at;   // where the player leaves it first, x -1 for nowhere
        SDL_Rect expected;  // its own area on the screen
    } steps[] = {
        {"opened at 100 %", 1, false, {-1, 0}, {1035, 417, 490, 765}},
        {"the scale read 200 %, but no move", 2, false, {-1, 0}, {1035, 417, 490, 765}},
        {"moved to a display at 200 %", 2, true, {-1, 0}, {790, 35, 980, 1530}},
        {"moved on to another at 200 %", 2, true, {100, 50}, {100, 50, 980, 1530}},
        {"moved to a display at 100 %", 1, true, {-1, 0}, {1035, 417, 490, 765}},
        {"moved to a display at 150 %", 1.5, true, {200, 60}, {200, 60, 490, 765}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        scale = step.scale;
        if (step.put_at.x >= 0) SDL_SetWindowPosition(s.platform.window.get(), step.put_at.x, step.put_at.y);
        if (step.moved) {
            SDL_Event event{};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_DISPLAY_CHANGED;
            event.window.windowID = SDL_GetWindowID(s.platform.window.get());
            SDL_PushEvent(&event);
        }
        ASSERT_EQ(step_frame(s), LoopStep::go_on);
        SDL_Rect seen{};
        wait_until(seconds(3), [&] {
            x.position(window, seen.x, seen.y);
            x.size(window, seen.w, seen.h);
            return seen.x == step.expected.x && seen.y == step.expected.y && seen.w == step.expected.w &&
                   seen.h == step.expected.h;
        });
        EXPECT_EQ(seen.x, step.expected.x);
        EXPECT_EQ(seen.y, step.expected.y);
        EXPECT_EQ(seen.w, step.expected.w);
        EXPECT_EQ(seen.h, step.expected.h);
    }
}

}  // namespace
