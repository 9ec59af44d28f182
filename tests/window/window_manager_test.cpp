// The real game under real window managers that give its window other sizes
// than the playfield's 490 x 765: i3 (tiling) making it fullscreen, floating
// and tiled, and openbox (stacking) minimising and restoring it. Played from
// the fixture media, whose plain colours say on every screen pixel which
// picture is shown there. In each size the frame must keep changing (a frozen
// picture is the fault this guards against) and sit where a player expects.
#include <gtest/gtest.h>

#include "support/sea_fixture.h"
#include "support/xwindow.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

constexpr int kWidth = 490;
constexpr int kHeight = 765;
constexpr int kFloorRow = 700;  // a playfield row the coral floor always covers

std::uint32_t rgb(SDL_Color c) { return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b); }

bool is_floor(std::uint32_t pixel) {
    using L = FixtureLook;
    return pixel == rgb(L::coral[0]) || pixel == rgb(L::coral[1]) || pixel == rgb(L::coral_edge);
}

// Where the playfield shows in the window, in window pixels.
struct Field {
    int x, y, w, h;
};

// A fixture game with nobody at the keys: the run ends by itself within a few
// seconds, and from then on the game-over screen shows, with only the floor
// moving, so every other pixel is known.
struct GameOnScreen {
    XServer& server;
    MediaFolder media;
    GameProcess game;
    XClient x;
    XWindow window = 0;

    explicit GameOnScreen(XServer& on) : server(on), game(HOOKFIN_BINARY, media.path, on.display), x(on.display) {
        window = x.find_window(game.pid, seconds(30));
        if (window == 0) throw std::runtime_error("the game's window did not show: " + game.stderr_text());
    }

    Screenshot shot() { return x.grab(window); }

    // The playfield's row `row` as shown, one pixel per playfield column.
    static std::vector<std::uint32_t> row_of(const Screenshot& s, const Field& f, int row) {
        std::vector<std::uint32_t> pixels;
        const int y = f.y + row * f.h / kHeight;
        for (int col = 0; col < kWidth; ++col) pixels.push_back(s.at(f.x + col * f.w / kWidth, y));
        return pixels;
    }

    // True once the shown floor row differs from what it was: new frames are
    // being presented.
    bool keeps_moving(const Field& f) {
        Screenshot first;
        if (!wait_until(seconds(10), [&] { return (first = shot()).w > 0; })) return false;
        const auto before = row_of(first, f, kFloorRow);
        return wait_until(seconds(10), [&] {
            const Screenshot now = shot();
            return now.w == first.w && now.h == first.h && row_of(now, f, kFloorRow) != before;
        });
    }

    bool game_over_showing(const Field& f) {
        const Screenshot s = shot();
        return s.w > 0 && s.at(f.x + 245 * f.w / kWidth, f.y + 375 * f.h / kHeight) == rgb(FixtureLook::game_over);
    }

    bool sized(int w, int h) {
        return wait_until(seconds(10), [&] {
            int now_w = 0, now_h = 0;
            x.size(window, now_w, now_h);
            return now_w == w && now_h == h;
        });
    }
};

// The playfield's pixels in place: black all around it, the background at a
// point of open water, the floor across its bottom band.
void expect_playfield_at(const Screenshot& s, const Field& f) {
    ASSERT_GT(s.w, 0);
    const std::uint32_t black = 0;
    const int mid_y = f.y + f.h / 2;
    if (f.x > 0) {
        EXPECT_EQ(s.at(f.x - 1, mid_y), black) << "left of the playfield";
        EXPECT_EQ(s.at(f.x + f.w, mid_y), black) << "right of the playfield";
    }
    if (f.y > 0) {
        EXPECT_EQ(s.at(f.x + f.w / 2, f.y - 1), black) << "above the playfield";
        EXPECT_EQ(s.at(f.x + f.w / 2, f.y + f.h), black) << "below the playfield";
    }
    EXPECT_EQ(s.at(f.x, f.y + 300 * f.h / kHeight), rgb(FixtureLook::background)) << "open water at the left edge";
    EXPECT_EQ(s.at(f.x + f.w - 1, f.y), rgb(FixtureLook::background)) << "open water at the top right corner";
    for (int col = 0; col < kWidth; col += 7)
        EXPECT_TRUE(is_floor(s.at(f.x + col * f.w / kWidth, f.y + f.h - 1))) << "floor at column " << col;
}

// i3 with no bar and no programs of its own, driven through i3-msg.
struct I3 {
    std::string config_path;
    std::string display;
    std::unique_ptr<BackgroundProgram> wm;

    explicit I3(const std::string& on) : display(on) {
        char pattern[] = "/tmp/hookfin-i3-XXXXXX";
        const int fd = mkstemp(pattern);
        if (fd < 0) throw std::runtime_error("mkstemp failed");
        close(fd);
        config_path = pattern;
        std::ofstream(config_path) << "exec true\n";
        wm = std::make_unique<BackgroundProgram>(std::vector<std::string>{"i3", "-c", config_path}, display);
        if (!wait_until(seconds(20), [&] { return msg("-t get_version") == 0; }))
            throw std::runtime_error("i3 did not come up");
    }
    ~I3() {
        wm.reset();
        std::remove(config_path.c_str());
    }

    int msg(const std::string& what) const {
        return std::system(("DISPLAY=" + display + " i3-msg " + what + " >/dev/null 2>&1").c_str());
    }
    int command(XWindow window, const std::string& what) const {
        return msg("'[id=" + std::to_string(window) + "] " + what + "'");
    }
};

bool have(const char* program) {
    return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(WindowManagers, I3FullscreenFloatingAndCloseKeepThePictureLive) {
    if (!have("i3") || !have("i3-msg")) GTEST_SKIP() << "i3 is not installed";
    XServer server("1920x1600x24");
    I3 i3(server.display);
    GameOnScreen on(server);
    const Field one_to_one{0, 0, kWidth, kHeight};
    ASSERT_TRUE(on.sized(kWidth, kHeight)) << "i3 floats a window of fixed size at that size";
    ASSERT_TRUE(wait_until(seconds(30), [&] { return on.game_over_showing(one_to_one); }));

    // Fullscreen on 1920 x 1600: twice the size, from (470, 35).
    ASSERT_EQ(i3.command(on.window, "fullscreen enable"), 0);
    ASSERT_TRUE(on.sized(1920, 1600));
    const Field doubled{470, 35, 980, 1530};
    ASSERT_TRUE(wait_until(seconds(10), [&] { return on.game_over_showing(doubled); }));
    EXPECT_TRUE(on.keeps_moving(doubled)) << "the picture froze after going fullscreen";
    {
        const Screenshot s = on.shot();
        expect_playfield_at(s, doubled);
        // Sharp pixels: every playfield pixel is a 2 x 2 block of one colour,
        // the coral's one-column edge included.
        const int y = 35 + 2 * kFloorRow;
        for (int col = 0; col < kWidth; ++col) {
            const std::uint32_t p = s.at(470 + 2 * col, y);
            ASSERT_EQ(s.at(471 + 2 * col, y), p) << "column " << col;
            ASSERT_EQ(s.at(470 + 2 * col, y + 1), p) << "column " << col;
            ASSERT_EQ(s.at(471 + 2 * col, y + 1), p) << "column " << col;
        }
    }

    // Back to floating: 1:1 again.
    ASSERT_EQ(i3.command(on.window, "fullscreen disable"), 0);
    ASSERT_TRUE(on.sized(kWidth, kHeight));
    EXPECT_TRUE(on.keeps_moving(one_to_one)) << "the picture froze after leaving fullscreen";
    expect_playfield_at(on.shot(), one_to_one);

    // The window manager's close is a player's close.
    ASSERT_EQ(i3.command(on.window, "kill"), 0);
    const auto status = on.game.wait_exit(seconds(20));
    ASSERT_TRUE(status.has_value()) << "the game did not end on i3's close";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0);
}

TEST(WindowManagers, I3TiledOnASmallScreenShowsThePlayfieldShrunkAndCentred) {
    if (!have("i3") || !have("i3-msg")) GTEST_SKIP() << "i3 is not installed";
    XServer server("800x600x24");
    I3 i3(server.display);
    GameOnScreen on(server);
    ASSERT_EQ(i3.command(on.window, "floating disable"), 0);
    int w = 0, h = 0;
    ASSERT_TRUE(wait_until(seconds(10), [&] {
        on.x.size(on.window, w, h);
        return w > kWidth && h < kHeight;
    })) << "tiled, the window takes the 800 x 600 screen (less i3's borders); it is " << w << " x " << h;

    // Shrunk to the window's height, proportions kept, centred across.
    const int shown_w = (kWidth * h + kHeight / 2) / kHeight;
    const Field shrunk{(w - shown_w) / 2, 0, shown_w, h};
    ASSERT_TRUE(wait_until(seconds(30), [&] { return on.game_over_showing(shrunk); }));
    EXPECT_TRUE(on.keeps_moving(shrunk)) << "the picture froze once tiled";
    const Screenshot s = on.shot();
    ASSERT_EQ(s.w, w);
    EXPECT_EQ(s.at(shrunk.x - 2, h / 2), 0u);
    EXPECT_EQ(s.at(shrunk.x + shrunk.w + 1, h / 2), 0u);
    EXPECT_EQ(s.at(shrunk.x + 2, 300 * h / kHeight), rgb(FixtureLook::background));
    EXPECT_EQ(s.at(shrunk.x + shrunk.w - 3, 300 * h / kHeight), rgb(FixtureLook::background));
    EXPECT_EQ(s.at(w / 2, 375 * h / kHeight), rgb(FixtureLook::game_over));
    for (int col = 2; col < kWidth - 2; col += 7) {
        const std::uint32_t p = s.at(shrunk.x + col * shrunk.w / kWidth, h - 2);
        // Shrinking blends neighbouring columns; away from the coral's edge the
        // floor's own colours remain.
        if (p != rgb(FixtureLook::coral_edge)) {
            EXPECT_NE(p, rgb(FixtureLook::background)) << "floor at column " << col;
            EXPECT_NE(p, 0u) << "floor at column " << col;
        }
    }
}

TEST(WindowManagers, OpenboxMinimiseAndRestoreKeepThePictureLive) {
    if (!have("openbox") || !have("xdotool")) GTEST_SKIP() << "openbox or xdotool is not installed";
    // Tall enough for the window and openbox's title bar: X reads back only
    // pixels that lie on the screen.
    XServer server("1024x1000x24");
    BackgroundProgram openbox({"openbox", "--sm-disable"}, server.display);
    ASSERT_TRUE(wait_until(seconds(20), [&] { return XClient(server.display).window_manager_running(); }));
    GameOnScreen on(server);
    const Field one_to_one{0, 0, kWidth, kHeight};
    ASSERT_TRUE(on.sized(kWidth, kHeight));
    ASSERT_TRUE(on.keeps_moving(one_to_one));

    const std::string xdotool = "DISPLAY=" + server.display + " xdotool ";
    const std::string id = std::to_string(on.window);
    ASSERT_EQ(std::system((xdotool + "windowminimize " + id).c_str()), 0);
    // An iconified window is unmapped: there are no pixels to read.
    ASSERT_TRUE(wait_until(seconds(10), [&] { return on.shot().w == 0; })) << "openbox did not minimise the window";
    ASSERT_EQ(std::system((xdotool + "windowactivate --sync " + id).c_str()), 0);
    ASSERT_TRUE(on.sized(kWidth, kHeight));
    EXPECT_TRUE(on.keeps_moving(one_to_one)) << "the picture froze after minimise and restore";
    expect_playfield_at(on.shot(), one_to_one);

    on.x.request_close(on.window);
    const auto status = on.game.wait_exit(seconds(20));
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(status->code, 0);
}

// A laptop's 1366 x 768 screen and a desktop's 1920 x 1080, each under
// openbox with a 40-pixel panel along the bottom. Where the window and its
// frame would not fit the space the panel leaves, the window opens smaller,
// with the playfield's proportions, as large as fits and centred in that
// space; where they fit, it opens at exactly 490 x 765.
TEST(WindowManagers, OpenboxWithAPanelTheWindowAndItsFrameFitTheWorkArea) {
    if (!have("openbox")) GTEST_SKIP() << "openbox is not installed";
    struct Case {
        const char* screen;
        int screen_h;
        bool fits_as_is;
    };
    for (const Case& c : {Case{"1366x768x24", 768, false}, Case{"1920x1080x24", 1080, true}}) {
        SCOPED_TRACE(c.screen);
        XServer server(c.screen);
        // The panel is there first, as on a desktop: openbox takes it in as
        // it starts (one mapped while it starts up may be missed).
        XClient panel(server.display);
        panel.add_bottom_panel(40);
        BackgroundProgram openbox({"openbox", "--sm-disable"}, server.display);
        ASSERT_TRUE(wait_until(seconds(20), [&] { return XClient(server.display).window_manager_running(); }));
        int ax = 0, ay = 0, aw = 0, ah = 0;
        ASSERT_TRUE(wait_until(seconds(10), [&] { return panel.work_area(ax, ay, aw, ah) && ah == c.screen_h - 40; }))
            << "openbox did not leave the panel's rows out of the work area: " << aw << " x " << ah;

        GameOnScreen on(server);
        int x = 0, y = 0, w = 0, h = 0;
        XClient::Frame frame;
        const auto inside = [&] {
            on.x.size(on.window, w, h);
            on.x.position(on.window, x, y);
            frame = on.x.frame(on.window);
            return frame.top > 0 && x - frame.left >= ax && y - frame.top >= ay &&
                   x + w + frame.right <= ax + aw && y + h + frame.bottom <= ay + ah;
        };
        EXPECT_TRUE(wait_until(seconds(10), inside))
            << "the window " << w << " x " << h << " at (" << x << ", " << y << ") with a frame of " << frame.left
            << ", " << frame.right << ", " << frame.top << ", " << frame.bottom << " is not inside the work area "
            << aw << " x " << ah << " at (" << ax << ", " << ay << ")";
        if (c.fits_as_is) {
            EXPECT_EQ(w, kWidth);
            EXPECT_EQ(h, kHeight);
        } else {
            // The playfield's proportions, to the nearest pixel.
            EXPECT_LE(std::abs(w * kHeight - h * kWidth), kHeight / 2) << w << " x " << h;
            // As large as fits: the frame reaches both edges of the work area
            // in one direction, and the window sits in the middle of the other.
            const int spare_w = aw - (w + frame.left + frame.right);
            const int spare_h = ah - (h + frame.top + frame.bottom);
            EXPECT_TRUE(spare_w <= 1 || spare_h <= 1) << "room left: " << spare_w << " x " << spare_h;
            EXPECT_LE(std::abs((x - frame.left - ax) - spare_w / 2), 1) << "not centred across";
            EXPECT_LE(std::abs((y - frame.top - ay) - spare_h / 2), 1) << "not centred from top to bottom";
        }
        EXPECT_TRUE(on.keeps_moving(Field{0, 0, w, h})) << "the picture does not move";
    }
}

}  // namespace
