// The real game in a real X window: a private Xvfb server, the game binary run
// on it from a given folder, and an Xlib client that finds the game's window,
// presses keys in it, reads its pixels and asks it to close the way a window
// manager does (WM_DELETE_WINDOW). Every process started here is stopped when
// its object goes.
//
// Xlib's headers stay out of here: their macros (None, Bool, Status) clash
// with GoogleTest's names.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// An Xvfb server on a display number it picks itself (-displayfd), so tests
// running side by side never clash.
struct XServer {
    // `screen` as Xvfb takes it: width x height x depth.
    explicit XServer(const std::string& screen = "1024x800x24");
    ~XServer();
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    std::string display;  // such as ":7"
    pid_t pid = -1;
};

// A helper program (a window manager, say) run on `display` with `args`
// until the object goes.
struct BackgroundProgram {
    BackgroundProgram(const std::vector<std::string>& args, const std::string& display);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;
    pid_t pid = -1;
};

// How a child process ended.
struct ExitStatus {
    bool exited = false;  // ended by exit() or returning from main
    int code = -1;        // the exit status if `exited`, else the signal
};

// Environment variables set for a child, after the defaults.
using EnvList = std::vector<std::pair<std::string, std::string>>;

// A program started in `cwd` on `display` with SDL_VIDEODRIVER=x11,
// SDL_AUDIODRIVER=dummy and
// LeakSanitizer told to pass over system libraries, then `env` on top (an empty display leaves DISPLAY
// unset: give SDL_VIDEODRIVER=dummy then), and `args` on its command line
// (for a loader such as wine, the program it runs). Its stderr goes to a file
// that can be read back.
struct GameProcess {
    GameProcess(const std::string& binary, const std::string& cwd, const std::string& display, const EnvList& env = {},
                const std::vector<std::string>& args = {});
    ~GameProcess();  // kills the program if it still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Waits for the end; nothing if it is still running after `timeout`.
    std::optional<ExitStatus> wait_exit(std::chrono::milliseconds timeout);
    bool running();
    std::string stderr_text() const;

    pid_t pid = -1;
    std::string stderr_path;
    std::optional<ExitStatus> status;
};

using XWindow = unsigned long;  // an X window id, 0 for none
struct _XDisplay;

// The colours of a window's pixels, 0xRRGGBB.
struct Screenshot {
    int w = 0;
    int h = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }
};

// An Xlib connection to `display`. From its creation on it notes every
// top-level window created on the server.
struct XClient {
    explicit XClient(const std::string& display);
    ~XClient();
    XClient(const XClient&) = delete;
    XClient& operator=(const XClient&) = delete;

    // The window of process `pid` (_NET_WM_PID), waiting for it to be mapped;
    // 0 if it does not show up in time. Found below a window manager's frame
    // too.
    XWindow find_window(pid_t pid, std::chrono::milliseconds timeout);
    // True once a window manager runs on the display (it names itself on the
    // root window).
    bool window_manager_running();
    // Top-level windows created since this client connected.
    int windows_created();

    void size(XWindow window, int& w, int& h);
    // The size hints the program set: true with min == max when not resizable.
    bool fixed_size(XWindow window, int& w, int& h);
    std::string title(XWindow window);
    // Where the window's own area (below any frame) lies on the screen.
    void position(XWindow window, int& x, int& y);
    // The frame a window manager drew around the window (_NET_FRAME_EXTENTS);
    // all 0 where it set none.
    struct Frame {
        int left = 0, right = 0, top = 0, bottom = 0;
    };
    Frame frame(XWindow window);
    // The desktop's work area (_NET_WORKAREA, first desktop): the screen
    // less what panels reserve. False while the window manager sets none.
    bool work_area(int& x, int& y, int& w, int& h);
    // A dock along the bottom of the screen that reserves `height` rows
    // (_NET_WM_STRUT_PARTIAL), as a desktop's panel does; it stays while this
    // client is connected.
    XWindow add_bottom_panel(int height);
    // The width and height of the first picture in the window's icon
    // (_NET_WM_ICON), or 0 x 0 without one.
    std::pair<long, long> icon_size(XWindow window);
    // Every picture in the window's icon (a window manager may be given
    // several sizes), each one's pixels 0xAARRGGBB row by row; empty without
    // an icon.
    std::vector<std::vector<std::uint32_t>> icon_pictures(XWindow window);

    // A key press or release delivered to the window (keysym such as XK_space,
    // from <X11/keysym.h>).
    void send_key(XWindow window, unsigned long keysym, bool down);
    void tap_key(XWindow window, unsigned long keysym);
    Screenshot grab(XWindow window);
    // What a window manager sends when the user closes the window.
    void request_close(XWindow window);

    _XDisplay* display = nullptr;
    int created = 0;
};

// Polls `done` every 20 ms until it holds or `timeout` passes.
template <typename Done>
bool wait_until(std::chrono::milliseconds timeout, Done done) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
