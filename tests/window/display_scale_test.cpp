// A desktop that enlarges everything twice over says so in the X resources
// (Xft.dpi: 192, as KDE or a 4K monitor at 2x set it): the real game opens a
// window twice the size there, the playfield in sharp 2 x 2 blocks, and the
// usual 490 x 765 window where the resources say nothing or less than 2x.
#include "support/test_support.h"
#include "support/xwindow.h"

#include <gtest/gtest.h>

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

}  // namespace
