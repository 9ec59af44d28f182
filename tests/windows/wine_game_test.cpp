// The Windows build, as a player gets it: hookfin.exe from the zip that
// scripts/windows writes, unpacked afresh and run under Wine in a private
// Xvfb, started from a folder of fixture media (plain known colours, see
// support/sea_fixture.h). Everything the test knows about the game it reads
// from the window's pixels and the process's exit.
#include <gtest/gtest.h>

#include "support/sea_fixture.h"
#include "support/xwindow.h"
#include "window/space_restarts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <stdexcept>

#include <SDL_image.h>

// Xlib's macros (None, Bool, Status) clash with gtest's names: last.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;
using std::chrono::seconds;

namespace {

const fs::path kWindowsBuild = fs::path(HOOKFIN_SOURCE_DIR) / "build" / "windows";
const fs::path kZip = kWindowsBuild / "hookfin-windows-x64.zip";
constexpr char kWine[] = "/usr/bin/wine";

// Wine starts slowly, and the machine is shared: generous waits everywhere.
constexpr seconds kWindowWait{60};
constexpr seconds kScreenWait{30};

struct Area {
    int x, y, w, h;
};

// The share of a grid of points in `area` that show exactly `colour`.
double share_showing(const Screenshot& shot, Area area, SDL_Color colour) {
    const std::uint32_t rgb = static_cast<std::uint32_t>(colour.r << 16 | colour.g << 8 | colour.b);
    int seen = 0, same = 0;
    for (int y = area.y; y < area.y + area.h; y += 7)
        for (int x = area.x; x < area.x + area.w; x += 7) {
            if (x >= shot.w || y >= shot.h) continue;
            ++seen;
            same += shot.at(x, y) == rgb;
        }
    return seen > 0 ? static_cast<double>(same) / seen : 0.0;
}

// The doubled fixture background fills the window above the floor; undoubled
// it would cover only the top-left quarter. Clear of the shark's column on the
// left; hooks and monsters coming in cover a little of it.
bool shows_doubled_background(const Screenshot& shot) {
    return shot.w == 490 && share_showing(shot, {260, 400, 225, 240}, FixtureLook::background) >= 0.75 &&
           share_showing(shot, {160, 10, 325, 360}, FixtureLook::background) >= 0.75;
}

// The doubled 100 x 50 game-over picture centred at (245, 375).
bool shows_game_over(const Screenshot& shot) {
    return share_showing(shot, {150, 330, 190, 90}, FixtureLook::game_over) >= 0.8;
}

// Every colour of the game's icon pictures, in all their sizes, 0xRRGGBB.
std::set<std::uint32_t> icon_colours() {
    std::set<std::uint32_t> colours;
    for (const auto& size : fs::directory_iterator(fs::path(HOOKFIN_MEDIA_DIR) / "icons" / "hicolor")) {
        SurfacePtr picture(IMG_Load((size.path() / "hookfin.png").string().c_str()));
        if (!picture) continue;
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x) {
                const SDL_Color c = pixel_at(*picture, x, y);
                if (c.a == 255) colours.insert(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
            }
    }
    return colours;
}

// The share of the opaque pixels of a window's icon (0xAARRGGBB) whose
// colour is one of the game's icon colours, in the icon picture that has
// most: Wine's stand-in for a window without an icon has colours of its own
// (none of ours), while a size of ours that Wine scaled itself keeps most.
double share_of_game_icon(const std::vector<std::vector<std::uint32_t>>& pictures) {
    const std::set<std::uint32_t> colours = icon_colours();
    double best = 0;
    for (const std::vector<std::uint32_t>& picture : pictures) {
        int opaque = 0, ours = 0;
        for (const std::uint32_t argb : picture) {
            if ((argb >> 24) != 0xff) continue;
            ++opaque;
            ours += colours.count(argb & 0xffffff) > 0;
        }
        if (opaque > 0) best = std::max(best, static_cast<double>(ours) / opaque);
    }
    return best;
}

// A fresh temporary folder, removed again with the object.
struct TempFolder {
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "hookfin-windows-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
        path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string path;
};

// A mapped top-level window with this title, whichever process it is of;
// 0 if there is none.
XWindow window_titled(XClient& x, const std::string& title) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XWindow found = 0;
    if (XQueryTree(x.display, DefaultRootWindow(x.display), &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(x.display, children[i], &a) != 0 && a.map_state == IsViewable &&
            x.title(children[i]) == title)
            found = children[i];
    }
    if (children != nullptr) XFree(children);
    return found;
}

// A mapped window with this title at any depth below `under` (in a Wine
// virtual desktop, the program's windows are children of the desktop's);
// 0 if there is none.
XWindow window_titled_below(XClient& x, XWindow under, const std::string& title, int depth = 3) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    XWindow found = 0;
    if (XQueryTree(x.display, under, &root, &parent, &children, &count) == 0) return 0;
    for (unsigned int i = 0; i < count && found == 0; ++i) {
        XWindowAttributes a{};
        if (XGetWindowAttributes(x.display, children[i], &a) != 0 && a.map_state == IsViewable &&
            x.title(children[i]) == title)
            found = children[i];
        else if (depth > 0)
            found = window_titled_below(x, children[i], title, depth - 1);
    }
    if (children != nullptr) XFree(children);
    return found;
}

// Where the fixture's sea (its water and its floor) shows in a screenshot:
// the smallest box around every pixel of exactly those colours.
Area sea_in(const Screenshot& shot) {
    const auto rgb = [](SDL_Color c) { return static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b); };
    const std::uint32_t sea[] = {rgb(FixtureLook::background), rgb(FixtureLook::coral[0]), rgb(FixtureLook::coral[1]),
                                 rgb(FixtureLook::coral_edge)};
    int left = shot.w, top = shot.h, right = -1, bottom = -1;
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x)
            if (std::find(std::begin(sea), std::end(sea), shot.at(x, y)) != std::end(sea)) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return right < 0 ? Area{0, 0, 0, 0} : Area{left, top, right - left + 1, bottom - top + 1};
}

// The game's window in a Wine virtual desktop: where it sits and the sea it
// shows.
struct WindowInDesktop {
    int desktop_w = 0, desktop_h = 0, w = 0, h = 0, left = 0, top = 0;
    Area sea{};
    // The window, frame and all, inside the desktop, showing the whole
    // playfield in its proportions, the floor at the window's bottom.
    bool fits() const {
        return left >= 0 && top >= 0 && left + w <= desktop_w && top + h <= desktop_h && sea.h > 0 &&
               std::abs(sea.w * 765 - sea.h * 490) <= 3 * 765 && sea.y + sea.h >= h - 8;
    }
};

std::ostream& operator<<(std::ostream& out, const WindowInDesktop& s) {
    return out << "the window " << s.w << " x " << s.h << " at (" << s.left << ", " << s.top << ") in the "
               << s.desktop_w << " x " << s.desktop_h << " desktop shows the sea " << s.sea.w << " x " << s.sea.h
               << " at (" << s.sea.x << ", " << s.sea.y << ")";
}

// Looks until the window fits its desktop, or the wait runs out; what was
// seen last.
WindowInDesktop wait_for_window_to_fit(XClient& x, XWindow desktop, XWindow window) {
    WindowInDesktop seen;
    wait_until(kScreenWait, [&] {
        x.size(desktop, seen.desktop_w, seen.desktop_h);
        x.size(window, seen.w, seen.h);
        Window child = 0;
        XTranslateCoordinates(x.display, window, desktop, 0, 0, &seen.left, &seen.top, &child);
        seen.sea = sea_in(x.grab(window));
        return seen.fits();
    });
    return seen;
}

// The Wine prefix whose path scripts/windows wrote in `file` (in the
// Windows build), or "" when there is none or it is not complete.
std::string prefix_named_in(const std::string& file) {
    std::ifstream in(kWindowsBuild / file);
    std::string prefix;
    std::getline(in, prefix);
    return !prefix.empty() && fs::exists(fs::path(prefix) / ".complete") ? prefix : "";
}

class WineGame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(kZip)) << "no " << kZip.string() << ": run scripts/windows first";
        prefix = prefix_named_in("wine-prefix");
        ASSERT_NE(prefix, "") << "no Wine prefix named in " << (kWindowsBuild / "wine-prefix").string()
                              << ": run scripts/windows first";
        ASSERT_TRUE(fs::exists(kWine)) << "Wine is not installed: run scripts/windows first";

        unpacked = std::make_unique<TempFolder>();
        const std::string unzip = "cd '" + unpacked->path + "' && cmake -E tar xf '" + kZip.string() + "'";
        ASSERT_EQ(std::system(unzip.c_str()), 0) << "cannot unpack " << kZip.string();
        exe = (fs::path(unpacked->path) / "hookfin" / "hookfin.exe").string();
        ASSERT_TRUE(fs::exists(exe)) << "no hookfin/hookfin.exe in the zip";

        server = std::make_unique<XServer>();
        x = std::make_unique<XClient>(server->display);
    }

    void TearDown() override {
        game.reset();
        // Ends whatever Wine still runs in this prefix (its services live on
        // for a while after the game), so the next test starts afresh.
        const std::string stop = "WINEPREFIX='" + prefix + "' wineserver -k >/dev/null 2>&1; WINEPREFIX='" + prefix +
                                 "' wineserver -w >/dev/null 2>&1";
        if (!prefix.empty()) std::system(stop.c_str());
    }

    EnvList wine_env() const {
        return {{"WINEPREFIX", prefix},
                {"WINEDEBUG", "-all"},
                {"WINEDLLOVERRIDES", "mscoree,mshtml="},  // no offer to download Mono or Gecko
                {"SDL_VIDEODRIVER", "windows"},
                {"SDL_AUDIODRIVER", "dummy"}};
    }

    // hookfin.exe from the unpacked zip, started in `folder` with the
    // error stream of the test.
    void start(const std::string& folder) {
        game = std::make_unique<GameProcess>(kWine, folder, server->display, wine_env(), std::vector<std::string>{exe});
    }
    // The same, but through ShellExecute as Explorer starts a program: no
    // console and no standard handles at all.
    void start_as_from_explorer(const std::string& folder, const EnvList& more_env = {}) {
        EnvList env = wine_env();
        env.insert(env.end(), more_env.begin(), more_env.end());
        game = std::make_unique<GameProcess>(kWine, folder, server->display, env,
                                             std::vector<std::string>{"start", "/wait", "/unix", exe});
    }
    // The first window titled "Hookfin" (the game's, or its message box); 0
    // if the game ends or the wait runs out first.
    XWindow wait_for_hookfin_window() {
        XWindow window = 0;
        wait_until(kWindowWait, [&] {
            window = window_titled(*x, "Hookfin");
            return window != 0 || !game->running();
        });
        return window;
    }

    std::string prefix;
    std::unique_ptr<TempFolder> unpacked;
    std::string exe;
    std::unique_ptr<XServer> server;
    std::unique_ptr<XClient> x;
    std::unique_ptr<GameProcess> game;
};

TEST_F(WineGame, PlaysARunRestartsAndClosesWithStatusZero) {
    MediaFolder media;
    start(media.path);
    const XWindow window = x->find_window(game->pid, kWindowWait);
    ASSERT_NE(window, 0U) << "no window: " << game->stderr_text();
    int w = 0, h = 0;
    x->size(window, w, h);
    EXPECT_EQ(w, 490);
    EXPECT_EQ(h, 765);

    ASSERT_TRUE(wait_until(kScreenWait, [&] { return shows_doubled_background(x->grab(window)); }))
        << "the doubled background never filled the window";

    // Left alone, the shark sinks out and the run ends.
    ASSERT_TRUE(wait_until(kScreenWait, [&] { return shows_game_over(x->grab(window)); }))
        << "no game-over picture without input";

    // Space starts a new run, and that run ends by itself once the presses
    // stop.
    ASSERT_TRUE(space_restarts_the_run(*x, window, shows_game_over, kScreenWait))
        << "space presses left the same game-over screen";
    ASSERT_TRUE(wait_until(kScreenWait, [&] { return shows_game_over(x->grab(window)); }))
        << "the new run did not end by itself";

    x->request_close(window);
    const std::optional<ExitStatus> status = game->wait_exit(kScreenWait);
    ASSERT_TRUE(status.has_value()) << "still running after WM_DELETE_WINDOW";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 0) << game->stderr_text();
    EXPECT_EQ(game->stderr_text(), "");
}

TEST_F(WineGame, MissingMediaFileEndsWithStatusOneAndALineNamingIt) {
    MediaFolder media;
    fs::remove(fs::path(media.path) / "assets" / "hook.png");
    start(media.path);
    const std::optional<ExitStatus> status = game->wait_exit(kWindowWait);
    ASSERT_TRUE(status.has_value()) << "still running without its hook picture";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
    const std::string said = game->stderr_text();
    EXPECT_EQ(said.rfind("hookfin: cannot load \"assets/hook.png\": ", 0), 0U) << said;
    EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
}

// A screen shorter than the window with its frame, as a laptop's 1366 x 768
// less its task bar: a Wine virtual desktop of 1366 x 700. The window opens
// smaller, frame and all inside the desktop, and shows the whole playfield
// with its proportions, the floor at the bottom in sight.
TEST_F(WineGame, OnADesktopShorterThanTheWindowTheWholePlayfieldShows) {
    MediaFolder media;
    std::string windows_exe = "Z:" + exe;
    std::replace(windows_exe.begin(), windows_exe.end(), '/', '\\');
    game = std::make_unique<GameProcess>(kWine, media.path, server->display, wine_env(),
                                         std::vector<std::string>{"explorer", "/desktop=hookfin,1366x700", windows_exe});
    XWindow desktop = 0, window = 0;
    ASSERT_TRUE(wait_until(kWindowWait, [&] {
        desktop = window_titled(*x, "hookfin - Wine desktop");
        window = desktop != 0 ? window_titled_below(*x, desktop, "Hookfin") : 0;
        return window != 0 || !game->running();
    }) && window != 0) << "no window in the virtual desktop: " << game->stderr_text();

    const WindowInDesktop seen = wait_for_window_to_fit(*x, desktop, window);
    EXPECT_TRUE(seen.fits()) << seen;
    EXPECT_EQ(seen.desktop_h, 700);
}

// Started the way Explorer starts a program (ShellExecute), the game runs in
// its own folder, whatever folder it was started from, and finds the media
// that came in the zip.
TEST_F(WineGame, StartedAsFromExplorerItPlaysFromItsOwnFolder) {
    TempFolder elsewhere;
    start_as_from_explorer(elsewhere.path);
    const XWindow window = wait_for_hookfin_window();
    ASSERT_NE(window, 0U) << "no window: " << game->stderr_text();
    int w = 0, h = 0;
    x->size(window, w, h);
    EXPECT_EQ(w, 490);
    EXPECT_EQ(h, 765);
    // The window shows the game's icon (in the title bar and the task bar).
    double share = 0;
    EXPECT_TRUE(wait_until(seconds(10), [&] { return (share = share_of_game_icon(x->icon_pictures(window))) > 0.5; }))
        << "the window's icon is not the game's: " << share * 100 << " % of its pixels are";
    x->request_close(window);
    const std::optional<ExitStatus> status = game->wait_exit(kScreenWait);
    ASSERT_TRUE(status.has_value()) << "still running after WM_DELETE_WINDOW";
    EXPECT_EQ(status->code, 0);
}

// Started that way the game has no error stream to write to: a start-up
// failure shows in a message box, and the game waits there for the player;
// OK ends it with status 1.
TEST_F(WineGame, WithoutAConsoleTheFailureShowsInAMessageBox) {
    fs::remove(fs::path(exe).parent_path() / "04B_19.ttf");
    TempFolder elsewhere;
    start_as_from_explorer(elsewhere.path, {{"WINEDEBUG", "-all,trace+text"}});
    const XWindow box = wait_for_hookfin_window();
    ASSERT_NE(box, 0U) << "ended without a message box: " << game->stderr_text();
    int w = 0, h = 0;
    x->size(box, w, h);
    EXPECT_LT(h, 765) << "the game's window, not a message box";
    std::this_thread::sleep_for(seconds(2));
    EXPECT_TRUE(game->running()) << "the game did not wait for the player to read the box";
    // The box says which file is missing. Its words are not in any X
    // property, so Wine reports the text it draws (its trace of DrawTextExW,
    // turned on for this one test).
    const std::string drawn = "trace:text:DrawTextExW L\"hookfin: cannot load \\\"04B_19.ttf\\\": ";
    EXPECT_TRUE(wait_until(kScreenWait, [&] { return game->stderr_text().find(drawn) != std::string::npos; }))
        << "the box does not show the start-up error naming the font";

    // Return presses the box's one button.
    x->tap_key(box, XK_Return);
    const std::optional<ExitStatus> status = game->wait_exit(kScreenWait);
    ASSERT_TRUE(status.has_value()) << "still running after OK";
    EXPECT_TRUE(status->exited);
    EXPECT_EQ(status->code, 1);
}

// Windows at 150 % or 200 % (LogPixels 144 or 192, set in the Wine prefix
// that scripts/windows keeps for these tests alone, so that no other test
// sees it). Wine 8 reports that DPI for every monitor to a
// per-monitor-aware program, from GetDpiForWindow as from GetDpiForMonitor,
// and its virtual desktop has no task bar.
class ScaledWineGame : public WineGame {
protected:
    void SetUp() override {
        WineGame::SetUp();
        prefix = prefix_named_in("wine-prefix-scaled");
        ASSERT_NE(prefix, "") << "no Wine prefix for the scaled tests named in "
                              << (kWindowsBuild / "wine-prefix-scaled").string() << ": run scripts/windows first";
    }
    void set_log_pixels(int dpi) {
        const std::string set = "env -u DISPLAY WINEPREFIX='" + prefix +
                                "' WINEDEBUG=-all wine reg add 'HKCU\\Control Panel\\Desktop' /v LogPixels /t "
                                "REG_DWORD /d " + std::to_string(dpi) + " /f >/dev/null 2>&1 && WINEPREFIX='" + prefix +
                                "' wineserver -w";
        ASSERT_EQ(std::system(set.c_str()), 0) << set;
    }
    // hookfin.exe in a virtual desktop of `size` (such as "2560x1600"); the
    // desktop's and the game's windows, 0 if they do not show up.
    void start_in_desktop(const std::string& folder, const std::string& size, XWindow& desktop, XWindow& window) {
        std::string windows_exe = "Z:" + exe;
        std::replace(windows_exe.begin(), windows_exe.end(), '/', '\\');
        game = std::make_unique<GameProcess>(kWine, folder, server->display, wine_env(),
                                             std::vector<std::string>{"explorer", "/desktop=hookfin," + size, windows_exe});
        wait_until(kWindowWait, [&] {
            desktop = window_titled(*x, "hookfin - Wine desktop");
            window = desktop != 0 ? window_titled_below(*x, desktop, "Hookfin") : 0;
            return window != 0 || !game->running();
        });
    }
};

// The share of the 2 x 2 blocks of `area` (from its top-left corner) whose
// four pixels are one colour.
double share_of_whole_blocks(const Screenshot& shot, Area area) {
    int seen = 0, whole = 0;
    for (int y = area.y; y + 1 < area.y + area.h; y += 2)
        for (int x = area.x; x + 1 < area.x + area.w; x += 2) {
            const std::uint32_t c = shot.at(x, y);
            ++seen;
            whole += shot.at(x + 1, y) == c && shot.at(x, y + 1) == c && shot.at(x + 1, y + 1) == c;
        }
    return seen > 0 ? static_cast<double>(whole) / seen : 0;
}

// At 200 % on a desktop with room, the window's own area is twice the
// playfield, which shows in sharp 2 x 2 blocks; at 150 % it stays 490 x 765.
TEST_F(ScaledWineGame, At200PercentTheWindowIsTwiceAsLargeAndAt150ItIsNot) {
    // A screen large enough for the desktop.
    x.reset();
    server = std::make_unique<XServer>("2600x1750x24");
    x = std::make_unique<XClient>(server->display);
    const struct {
        int dpi;
        int w, h;
    } cases[] = {{192, 980, 1530}, {144, 490, 765}};
    for (const auto& c : cases) {
        SCOPED_TRACE("LogPixels " + std::to_string(c.dpi));
        set_log_pixels(c.dpi);
        MediaFolder media;
        XWindow desktop = 0, window = 0;
        start_in_desktop(media.path, "2560x1700", desktop, window);
        ASSERT_NE(window, 0U) << "no window in the virtual desktop: " << game->stderr_text();
        Area sea{};
        double whole = 0;
        const bool shown = wait_until(kScreenWait, [&] {
            const Screenshot shot = x->grab(window);
            sea = sea_in(shot);
            whole = share_of_whole_blocks(shot, sea);
            return sea.w == c.w && sea.h == c.h;
        });
        EXPECT_TRUE(shown) << "the playfield shows " << sea.w << " x " << sea.h << ", not " << c.w << " x " << c.h;
        if (c.w == 980) {
            EXPECT_EQ(whole, 1.0) << "not in sharp 2 x 2 blocks";
        }
        x->request_close(window);
        EXPECT_TRUE(game->wait_exit(kScreenWait).has_value()) << "still running after WM_DELETE_WINDOW";
        game.reset();
        const std::string stop = "WINEPREFIX='" + prefix + "' wineserver -k >/dev/null 2>&1; WINEPREFIX='" + prefix +
                                 "' wineserver -w >/dev/null 2>&1";
        std::system(stop.c_str());
    }
}

// At 200 % on a 1366 x 768 desktop twice the playfield does not fit: the
// window is the usual one made smaller to fit, frame and all, with the
// whole playfield in its proportions.
TEST_F(ScaledWineGame, At200PercentOnASmallDesktopTheFitRuleHolds) {
    set_log_pixels(192);
    MediaFolder media;
    XWindow desktop = 0, window = 0;
    start_in_desktop(media.path, "1366x768", desktop, window);
    ASSERT_NE(window, 0U) << "no window in the virtual desktop: " << game->stderr_text();
    const WindowInDesktop seen = wait_for_window_to_fit(*x, desktop, window);
    EXPECT_TRUE(seen.fits()) << seen;
    EXPECT_LT(seen.sea.h, 765) << "the playfield was not shrunk";
}

}  // namespace
