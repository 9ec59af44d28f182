// Counts the frames of a running game from outside, through the X server: the
// coral floor moves one pixel every frame, so its offset into the doubled
// coral picture, read from the window's bottom strip, counts frames. Works the
// same for any build that draws the real media set (the Linux binary, the
// Windows one under Wine), with no help from the game.
//
//   floor_frame_rate SECONDS PID      (on $DISPLAY)
//
// Prints "<frames/s> <frames> <seconds>" over SECONDS of play.
#include "view/image_ops.h"
#include "support/test_support.h"
#include "support/xwindow.h"

#include <SDL_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <vector>

// Xlib's macros clash with other names: last.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int kWidth = 490;
constexpr int kFloorTop = 655;
constexpr int kFloorHeight = 110;
constexpr int kFloorPeriod = 536;  // the doubled coral picture's width

using Pixels = std::vector<std::uint32_t>;  // 0xRRGGBB, row by row

Pixels doubled_coral(const char* file) {
    const std::string path = (std::filesystem::path(media_dir()) / file).string();
    SurfacePtr loaded(IMG_Load(path.c_str()));
    if (!loaded) throw std::runtime_error("cannot read " + path + ": " + IMG_GetError());
    SurfacePtr argb(SDL_ConvertSurfaceFormat(scale2x(*loaded).get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (argb->w != kFloorPeriod || argb->h < kFloorHeight) throw std::runtime_error("unexpected coral size");
    Pixels p;
    for (int y = 0; y < kFloorHeight; ++y)
        for (int x = 0; x < kFloorPeriod; ++x) {
            const SDL_Color c = pixel_at(*argb, x, y);
            p.push_back(static_cast<std::uint32_t>(c.r << 16 | c.g << 8 | c.b));
        }
    return p;
}

int shift_of(unsigned long mask) {
    int s = 0;
    while (mask != 0 && ((mask >> s) & 1) == 0) ++s;
    return s;
}

// The window's floor strip as 0xRRGGBB.
std::optional<Pixels> grab_floor(Display* display, XWindow window) {
    XImage* image = XGetImage(display, window, 0, kFloorTop, kWidth, kFloorHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return std::nullopt;
    const int rs = shift_of(image->red_mask), gs = shift_of(image->green_mask), bs = shift_of(image->blue_mask);
    Pixels p(static_cast<std::size_t>(kWidth * kFloorHeight));
    for (int y = 0; y < kFloorHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned long v = XGetPixel(image, x, y);
            p[static_cast<std::size_t>(y * kWidth + x)] = static_cast<std::uint32_t>(
                ((v & image->red_mask) >> rs) << 16 | ((v & image->green_mask) >> gs) << 8 | ((v & image->blue_mask) >> bs));
        }
    XDestroyImage(image);
    return p;
}

// The floor's offset into either coral frame, 0 to 535.
std::optional<int> floor_offset(const std::array<Pixels, 2>& coral, const Pixels& floor) {
    for (const Pixels& c : coral)
        for (int offset = 0; offset < kFloorPeriod; ++offset) {
            bool all = true;
            for (int y = 4; y < kFloorHeight && all; y += 9)
                for (int x = 0; x < kWidth && all; x += 7)
                    all = floor[static_cast<std::size_t>(y * kWidth + x)] ==
                          c[static_cast<std::size_t>(y * kFloorPeriod + (x + offset) % kFloorPeriod)];
            if (all) return offset;
        }
    return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* display_name = std::getenv("DISPLAY");
    if (argc != 3 || display_name == nullptr) {
        std::fprintf(stderr, "usage: floor_frame_rate SECONDS PID   (on $DISPLAY)\n");
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    const auto pid = static_cast<pid_t>(std::atol(argv[2]));
    const std::array<Pixels, 2> coral{doubled_coral("assets/coral1.png"), doubled_coral("assets/coral2.png")};

    XClient client(display_name);
    const XWindow window = client.find_window(pid, std::chrono::seconds(60));
    if (window == 0) {
        std::fprintf(stderr, "floor_frame_rate: no window of process %ld\n", static_cast<long>(pid));
        return 1;
    }
    using Clock = std::chrono::steady_clock;
    std::optional<int> last;
    Clock::time_point first_seen{}, last_seen{};
    long frames = 0;
    const auto give_up = Clock::now() + std::chrono::seconds(60);
    // A look every 100 ms: about a dozen frames apart, far from the 536 at
    // which the offset wraps, and little work taken from the game.
    while (Clock::now() < give_up) {
        const auto floor = grab_floor(client.display, window);
        const Clock::time_point when = Clock::now();
        const std::optional<int> offset = floor ? floor_offset(coral, *floor) : std::nullopt;
        if (offset) {
            if (last) {
                frames += (*offset - *last + kFloorPeriod) % kFloorPeriod;
                last_seen = when;
            } else {
                first_seen = when;
            }
            last = offset;
            if (std::chrono::duration<double>(last_seen - first_seen).count() >= seconds && frames > 0) break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const double elapsed = std::chrono::duration<double>(last_seen - first_seen).count();
    if (frames == 0 || elapsed <= 0) {
        std::fprintf(stderr, "floor_frame_rate: the floor never moved\n");
        return 1;
    }
    std::printf("%.2f %ld %.3f\n", static_cast<double>(frames) / elapsed, frames, elapsed);
    return 0;
}
