// The real program with the real media set in a real X window, played from
// outside the way a player plays it: keys go in as X events, and everything
// the test knows about the game it reads back from the window's pixels,
// compared with the media files themselves prepared as the game prepares them
// (no stored screenshots):
//   - the shark: what differs from the background in the shark's column;
//   - hooks and monsters ahead: what differs from the background further right;
//   - the game-over screen: the doubled game-over picture at its place;
//   - the frame count: the coral floor moves one pixel a frame, so its offset,
//     found by matching the doubled coral pictures, counts frames.
#include <gtest/gtest.h>

#include "view/image_ops.h"
#include "support/test_support.h"
#include "support/xwindow.h"

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <thread>

// Xlib's macros (None, Bool, Status) clash with gtest's names: last.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

constexpr int kWidth = 490;
constexpr int kHeight = 765;
constexpr int kFloorTop = 655;     // the coral floor covers everything below
constexpr int kFloorPeriod = 536;  // the doubled coral picture's width
constexpr int kSharkBandLeft = 50;  // the shark's column, tilted picture included
constexpr int kSharkBandRight = 152;
constexpr int kAheadLeft = 156;  // where hooks and monsters are still to come

// A picture from the media folder, prepared as the game prepares it (doubled
// by the game's own Scale2x) and read as 0xRRGGBB plus alpha.
struct Picture {
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> rgb;
    std::vector<std::uint8_t> alpha;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * w + x)]; }
    bool opaque(int x, int y) const { return alpha[static_cast<std::size_t>(y * w + x)] == 255; }
};

Picture doubled(const std::string& file) {
    SurfacePtr loaded(IMG_Load((fs::path(media_dir()) / file).c_str()));
    if (!loaded) throw std::runtime_error("cannot read " + file + ": " + IMG_GetError());
    SurfacePtr argb(SDL_ConvertSurfaceFormat(scale2x(*loaded).get(), SDL_PIXELFORMAT_ARGB8888, 0));
    Picture p;
    p.w = argb->w;
    p.h = argb->h;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const SDL_Color c = pixel_at(*argb, x, y);
            p.rgb.push_back(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
            p.alpha.push_back(c.a);
        }
    return p;
}

struct Media {
    Picture background = doubled("assets/background.png");
    std::array<Picture, 2> coral{doubled("assets/coral1.png"), doubled("assets/coral2.png")};
    Picture game_over = doubled("assets/gameoverscreen.png");
};

// Pixels of the window, read straight from the X server.
struct Frame {
    Clock::time_point when;
    std::vector<std::uint32_t> rgb;  // kWidth x kHeight, 0xRRGGBB
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y * kWidth + x)]; }
};

int shift_of(unsigned long mask) {
    int s = 0;
    while (mask != 0 && ((mask >> s) & 1) == 0) ++s;
    return s;
}

std::optional<Frame> grab(XClient& x, XWindow window) {
    XImage* image = XGetImage(x.display, window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    Frame f;
    f.when = Clock::now();
    f.rgb.resize(static_cast<std::size_t>(kWidth * kHeight));
    const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask), bs = shift_of(image->blue_mask);
    const bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < kHeight; ++y)
        for (int xx = 0; xx < kWidth; ++xx) {
            unsigned long p = 0;
            if (plain) {
                std::uint32_t word = 0;
                std::memcpy(&word, image->data + y * image->bytes_per_line + xx * 4, 4);
                p = word;
            } else {
                p = XGetPixel(image, xx, y);
            }
            f.rgb[static_cast<std::size_t>(y * kWidth + xx)] =
                static_cast<std::uint32_t>(((p & image->red_mask) >> rs) << 16 | ((p & image->green_mask) >> gs) << 8 |
                                           ((p & image->blue_mask) >> bs));
        }
    XDestroyImage(image);
    return f;
}

// Nine in ten opaque pixels of the doubled game-over picture, centred at
// (245, 375), are on the screen.
bool shows_game_over(const Media& m, const Frame& f) {
    const Picture& p = m.game_over;
    const int left = 245 - p.w / 2, top = 375 - p.h / 2;
    int opaque = 0, same = 0;
    for (int y = 0; y < p.h; y += 2)
        for (int x = 0; x < p.w; x += 2) {
            if (!p.opaque(x, y)) continue;
            ++opaque;
            same += f.at(left + x, top + y) == p.at(x, y);
        }
    return opaque > 0 && same * 10 >= opaque * 9;
}

bool differs_from_background(const Media& m, const Frame& f, int x, int y) {
    return f.at(x, y) != m.background.at(x, y);
}

// Rows of the window above the floor in which something is drawn over the
// background between columns `left` and `right`.
std::vector<bool> busy_rows(const Media& m, const Frame& f, int left, int right, int enough) {
    std::vector<bool> busy(kFloorTop, false);
    for (int y = 0; y < kFloorTop; ++y) {
        int n = 0;
        for (int x = left; x < right && n < enough; ++x) n += differs_from_background(m, f, x, y);
        busy[static_cast<std::size_t>(y)] = n >= enough;
    }
    return busy;
}

struct Span {
    int top = 0;
    int bottom = 0;  // one past the last row
    int centre() const { return (top + bottom) / 2; }
    int size() const { return bottom - top; }
};

std::vector<Span> runs_of(const std::vector<bool>& rows, bool value, int bridge) {
    std::vector<Span> spans;
    for (int y = 0; y < static_cast<int>(rows.size());) {
        if (rows[static_cast<std::size_t>(y)] != value) {
            ++y;
            continue;
        }
        Span s{y, y};
        while (s.bottom < static_cast<int>(rows.size())) {
            int next = s.bottom;
            while (next < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(next)] == value) ++next;
            s.bottom = next;
            // Small holes (an outline's gaps) do not split a run.
            int hole = next;
            while (hole < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(hole)] != value &&
                   hole - next < bridge)
                ++hole;
            if (hole < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(hole)] == value &&
                hole - next < bridge)
                s.bottom = hole;
            else
                break;
        }
        spans.push_back(s);
        y = s.bottom + 1;
    }
    return spans;
}

// The shark in its column: the drawn shape that is not a hook reaching in
// from above the window or down into the floor; the one nearest to where it
// was last seen.
std::optional<Span> find_shark(const Media& m, const Frame& f, std::optional<int> last_centre) {
    std::optional<Span> best;
    for (const Span& s : runs_of(busy_rows(m, f, kSharkBandLeft, kSharkBandRight, 3), true, 4)) {
        if (s.top <= 0 || s.bottom >= kFloorTop || s.size() < 12 || s.size() > 120) continue;
        const int miss = last_centre ? std::abs(s.centre() - *last_centre) : 0;
        if (!best || miss < std::abs(best->centre() - last_centre.value_or(best->centre()))) best = s;
    }
    return best;
}

// The floor's offset into the doubled coral picture, 0 to 535; it grows by
// one every frame.
std::optional<int> floor_offset(const Media& m, const Frame& f) {
    for (const Picture& coral : m.coral)
        for (int offset = 0; offset < kFloorPeriod; ++offset) {
            bool all = true;
            for (int y = kFloorTop + 4; y < kHeight && all; y += 9)
                for (int x = 0; x < kWidth && all; x += 7)
                    all = f.at(x, y) == coral.at((x + offset) % kFloorPeriod, y - kFloorTop);
            if (all) return offset;
        }
    return std::nullopt;
}

// Frames counted on the coral floor between the pictures seen, and whether
// the test kept watching: a look that comes more than 36 frames (or 0.3 s,
// which also covers a whole turn of the floor) after the one before means
// the test itself stalled (the machine is shared), and a run it lost
// meanwhile says nothing about the game.
struct FrameCounter {
    long frames = 0;
    bool blind = false;
    std::optional<Clock::time_point> first, last;
    std::optional<int> offset;
    void see(const Media& m, const Frame& f) {
        const auto now = floor_offset(m, f);
        if (!now) return;
        if (offset) {
            const int step = (*now - *offset + kFloorPeriod) % kFloorPeriod;
            frames += step;
            blind = blind || step > 36 || f.when - *last > milliseconds(300);
        }
        offset = now;
        if (!first) first = f.when;
        last = f.when;
    }
    double seconds() const { return first ? std::chrono::duration<double>(*last - *first).count() : 0.0; }
};

// xdotool sends keys through the server's own keyboard (XTEST), so a held key
// auto-repeats there as a real one does.
void xdotool(const std::string& display, const char* action, const char* key) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display.c_str(), 1);
        execlp("xdotool", "xdotool", action, key, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "xdotool " << action << " " << key << " failed";
}

struct Game {
    Game(XServer& server, XClient& x) : x(x), process(HOOKFIN_BINARY, media_dir(), server.display) {
        window = x.find_window(process.pid, seconds(30));
    }
    std::optional<Frame> frame() { return grab(x, window); }
    bool wait_for_game_over(const Media& m, Clock::duration timeout) {
        return wait_until(std::chrono::duration_cast<milliseconds>(timeout), [&] {
            const auto f = frame();
            return f && shows_game_over(m, *f);
        });
    }
    XClient& x;
    GameProcess process;
    XWindow window = 0;
};

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* file : {"04B_19.ttf", "sound/sample.wav", "sound/Nope.wav"})
            ASSERT_TRUE(fs::exists(fs::path(media_dir()) / file))
                << "the committed media file " << (fs::path(media_dir()) / file).string() << " is missing";
        platform = std::make_unique<SdlSession>();  // for the game's own Scale2x on the media
        media = std::make_unique<Media>();
        server = std::make_unique<XServer>();
        x = std::make_unique<XClient>(server->display);
    }
    std::unique_ptr<SdlSession> platform;
    std::unique_ptr<Media> media;
    std::unique_ptr<XServer> server;
    std::unique_ptr<XClient> x;
};

void expect_prompt_clean_exit(GameProcess& process) {
    const Clock::time_point asked = Clock::now();
    const std::optional<ExitStatus> status = process.wait_exit(seconds(10));
    ASSERT_TRUE(status.has_value()) << "still running 10 s after the close";
    EXPECT_TRUE(status->exited) << "killed by signal " << status->code;
    EXPECT_EQ(status->code, 0) << process.stderr_text();
    EXPECT_EQ(process.stderr_text(), "");
    std::printf("exit %lld ms after the close\n",
                static_cast<long long>(std::chrono::duration_cast<milliseconds>(Clock::now() - asked).count()));
}

TEST_F(EndToEnd, ScreenAndKeysThroughARun) {
    Game game(*server, *x);
    ASSERT_NE(game.window, 0U) << game.process.stderr_text();
    int w = 0, h = 0;
    x->size(game.window, w, h);
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);

    // With nobody pressing anything the shark sinks out and the run ends.
    ASSERT_TRUE(game.wait_for_game_over(*media, seconds(10))) << "no game-over screen without input";

    // Auto-repeat comes from the server's own keyboard: quick, as a player
    // holding the key down would get it.
    XkbSetAutoRepeatRate(x->display, XkbUseCoreKbd, 120, 30);
    XAutoRepeatOn(x->display);
    XSetInputFocus(x->display, game.window, RevertToPointerRoot, CurrentTime);
    XSync(x->display, False);

    // Held during a run: one flap, a rise of about 122 pixels (5 a frame,
    // slowing by 0.1) over 50 frames, then the fall. Repeats every 30 ms
    // would keep it rising. Frames are counted on the floor, so a slow
    // machine only stretches the wait; a try that ended early, or that the
    // test did not watch throughout (see FrameCounter), is made again.
    std::optional<int> rise;
    for (int attempt = 1; !rise && attempt <= 5; ++attempt) {
        // Space until the shark is seen in play: a press restarts the run
        // from the game-over screen.
        std::optional<int> start;
        FrameCounter held;
        ASSERT_TRUE(wait_until(seconds(30), [&] {
            const auto f = game.frame();
            if (!f) return false;
            if (shows_game_over(*media, *f)) {
                x->tap_key(game.window, XK_space);
                return false;
            }
            held.see(*media, *f);
            if (const auto s = find_shark(*media, *f, std::nullopt)) start = s->top;
            return start.has_value();
        })) << "space did not start a run";
        xdotool(server->display, "keydown", "space");
        held.frames = 0;
        int highest = *start;
        std::optional<int> last = *start;
        bool over = false;
        // Hooks and monsters reach the shark's column 88 frames after a
        // restart at the soonest; the flap's top comes 50 frames after the
        // press.
        const Clock::time_point pressed = Clock::now();
        while (held.frames < 75 && !over && Clock::now() - pressed < seconds(20)) {
            const auto f = game.frame();
            if (!f) continue;
            over = shows_game_over(*media, *f);
            held.see(*media, *f);
            if (const auto s = find_shark(*media, *f, last)) {
                highest = std::min(highest, s->top);
                last = s->centre();
            }
        }
        xdotool(server->display, "keyup", "space");
        std::printf("held press, try %d: rose %d px from %d in %ld frames%s\n", attempt, *start - highest, *start,
                    held.frames, held.blind ? ", not watched throughout" : "");
        // A stretch the test did not watch can only hide the top of the
        // rise, never add to it: such a try counts when it rose enough.
        if (!over && (!held.blind || *start - highest >= 60)) rise = *start - highest;
        ASSERT_TRUE(game.wait_for_game_over(*media, seconds(10)));
    }
    ASSERT_TRUE(rise.has_value()) << "five tries the test could not watch throughout";
    EXPECT_GE(*rise, 60) << "the held press did not flap";
    EXPECT_LE(*rise, 160) << "the shark rose like many flaps";

    // Repeated presses keep the shark up for six seconds of play (750
    // frames): a player that reads the screen flaps whenever the shark falls
    // below the middle of the gap ahead. A run lost while the test itself
    // stalled (see FrameCounter) does not count; three runs the test watched
    // throughout and lost fail, as does a game that ignores presses or ends
    // runs for nothing.
    FrameCounter played;
    int lost = 0;
    const Clock::time_point tries_began = Clock::now();
    while (lost < 3 && Clock::now() - tries_began < seconds(240)) {
        played = FrameCounter{};
        const Clock::time_point began = Clock::now();
        Clock::time_point last_tap = began - seconds(1);
        std::optional<int> seen = 512;
        std::optional<int> previous_centre;
        int taps = 0;
        bool in_play = false;
        bool over = false;
        while (played.frames < 750 && Clock::now() - began < seconds(40)) {
            // A look every 5 ms leaves the game its share of the machine.
            std::this_thread::sleep_for(milliseconds(5));
            const auto f = game.frame();
            if (!f) continue;
            if (shows_game_over(*media, *f)) {
                if (in_play) {
                    over = true;
                    break;
                }
                // Not yet restarted: space starts the run.
                x->tap_key(game.window, XK_space);
                continue;
            }
            in_play = true;
            played.see(*media, *f);
            const auto s = find_shark(*media, *f, seen);
            if (!s) continue;
            seen = s->centre();
            // The clear stretch of rows ahead to go through: the one the shark
            // is in if it is roomy (a monster may pass above or below), else
            // the widest (a hook pair's gap).
            Span gap{0, kFloorTop};
            const auto clear = runs_of(busy_rows(*media, *f, kAheadLeft, kWidth, 1), false, 0);
            if (!clear.empty())
                gap = *std::max_element(clear.begin(), clear.end(),
                                        [](const Span& a, const Span& b) { return a.size() < b.size(); });
            for (const Span& c : clear)
                if (c.top <= s->top && s->bottom <= c.bottom && c.size() >= 160) gap = c;
            // Below this line the shark flaps. One flap lifts the shark's
            // picture 105 to 150 pixels, and the picture lags a press by up
            // to 6 pixels a frame: half way down the gap and 50 pixels more
            // leaves room for both. In open water it keeps low enough that a
            // flap cannot carry it above the lowest gap (300 to 600) that may
            // come into view meanwhile.
            const bool open_water = gap.size() > 400;
            const int flap_line = open_water ? 470 : (gap.top + gap.bottom) / 2 + 50;
            const bool falling = previous_centre && s->centre() > *previous_centre;
            previous_centre = s->centre();
            if (falling && s->centre() > flap_line && Clock::now() - last_tap > milliseconds(120)) {
                x->tap_key(game.window, XK_space);
                last_tap = Clock::now();
                ++taps;
            }
        }
        std::printf("%s after %ld frames in %.1f s with %d presses%s\n", over ? "game over" : "still up",
                    played.frames, played.seconds(), taps, played.blind ? ", not watched throughout" : "");
        if (!over) {
            EXPECT_GE(played.frames, 750) << "the floor stopped moving";
            EXPECT_GE(taps, 4);
            break;
        }
        lost += played.blind ? 0 : 1;
        ASSERT_TRUE(game.wait_for_game_over(*media, seconds(10)));
    }
    ASSERT_LT(lost, 3) << "three runs watched throughout ended before 750 frames of play";
    ASSERT_GE(played.frames, 750) << "no run of 750 frames in four minutes of tries";

    // Frame rate, read off the floor: never above the cap of 125 a second (a
    // little slack for when the pictures were taken). How close to the cap
    // it stays is a benchmark's business, not a test's.
    ASSERT_GT(played.seconds(), 1.0);
    const double rate = static_cast<double>(played.frames) / played.seconds();
    std::printf("frame rate from the floor: %.1f frames/s over %.1f s\n", rate, played.seconds());
    EXPECT_LE(rate, 125.0 * 1.05);

    // Closed by the window manager in the middle of the run.
    x->request_close(game.window);
    expect_prompt_clean_exit(game.process);
}

TEST_F(EndToEnd, ClosedInTheMiddleOfAStormOfInput) {
    Game game(*server, *x);
    ASSERT_NE(game.window, 0U) << game.process.stderr_text();
    // Keys of every sort, held and released at random, mouse moves and
    // clicks, focus coming and going; the game must simply play on.
    std::mt19937 rng(7);
    const unsigned long keys[] = {XK_space, XK_a, XK_Return, XK_Escape, XK_Up, XK_Shift_L, XK_F1, XK_Tab};
    const Clock::time_point began = Clock::now();
    const auto storm_for = milliseconds(1000 + rng() % 2000);
    while (Clock::now() - began < storm_for) {
        const int what = static_cast<int>(rng() % 4);
        if (what < 2) {
            x->send_key(game.window, keys[rng() % 8], rng() % 2 == 0);
        } else {
            XEvent e{};
            e.xany.window = game.window;
            if (what == 2) {
                e.type = MotionNotify;
                e.xmotion.x = static_cast<int>(rng() % kWidth);
                e.xmotion.y = static_cast<int>(rng() % kHeight);
                XSendEvent(x->display, game.window, True, PointerMotionMask, &e);
            } else {
                e.type = rng() % 2 == 0 ? ButtonPress : ButtonRelease;
                e.xbutton.button = 1 + rng() % 5;
                XSendEvent(x->display, game.window, True, ButtonPressMask | ButtonReleaseMask, &e);
                if (rng() % 8 == 0) XSetInputFocus(x->display, rng() % 2 ? game.window : PointerRoot, RevertToPointerRoot, CurrentTime);
            }
            XSync(x->display, False);
        }
        std::this_thread::sleep_for(milliseconds(rng() % 3));
    }
    ASSERT_TRUE(game.process.running()) << game.process.stderr_text();

    // Closed in the middle of it all, wherever the game happens to be.
    x->request_close(game.window);
    expect_prompt_clean_exit(game.process);
}

}  // namespace
