// Finds the top-level X window of a process and asks it to close the way a
// window manager does: a WM_DELETE_WINDOW client message, which lets the
// program shut down by itself (destroying the window would not).
//
//   close_window [--timeout SECONDS] [--require-icon] PID
//
// Prints the window's title and, with --require-icon, waits until the window
// carries an icon (_NET_WM_ICON) and prints its size. Exit status 0 when the
// request was sent, 1 when the window (or its icon) did not show up in time.
#include "support/xwindow.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// False once the process has ended, even while it waits to be reaped.
bool process_alive(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return false;
    const auto paren = text.rfind(')');
    return paren != std::string::npos && paren + 2 < text.size() && text[paren + 2] != 'Z' && text[paren + 2] != 'X';
}

// The width and height of the first image in _NET_WM_ICON, or 0 × 0.
std::pair<long, long> icon_size(Display* display, Window window) {
    const Atom net_wm_icon = XInternAtom(display, "_NET_WM_ICON", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    std::pair<long, long> size{0, 0};
    if (XGetWindowProperty(display, window, net_wm_icon, 0, 2, False, XA_CARDINAL, &type, &format, &items,
                           &remaining, &data) == Success &&
        data != nullptr && format == 32 && items == 2) {
        const long* values = reinterpret_cast<const long*>(data);
        size = {values[0], values[1]};
    }
    if (data != nullptr) XFree(data);
    return size;
}

int usage() {
    std::fprintf(stderr, "usage: close_window [--timeout SECONDS] [--require-icon] PID\n");
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    double timeout_s = 10;
    bool require_icon = false;
    pid_t pid = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--timeout") == 0 && i + 1 < argc)
            timeout_s = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--require-icon") == 0)
            require_icon = true;
        else if (pid == 0 && std::atol(argv[i]) > 0)
            pid = static_cast<pid_t>(std::atol(argv[i]));
        else
            return usage();
    }
    const char* display_name = std::getenv("DISPLAY");
    if (pid == 0 || display_name == nullptr) return usage();
    const auto timeout = std::chrono::milliseconds(static_cast<long>(timeout_s * 1000));

    XClient client(display_name);
    XWindow window = 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (window == 0 && process_alive(pid) && std::chrono::steady_clock::now() < deadline)
        window = client.find_window(pid, std::chrono::milliseconds(200));
    if (window == 0) {
        std::fprintf(stderr, "close_window: process %ld %s\n", static_cast<long>(pid),
                     process_alive(pid) ? "showed no window in time" : "ended without a window");
        return 1;
    }
    std::printf("window \"%s\"\n", client.title(window).c_str());
    if (require_icon) {
        std::pair<long, long> icon{0, 0};
        if (!wait_until(timeout, [&] { return (icon = icon_size(client.display, window)).first > 0; })) {
            std::fprintf(stderr, "close_window: the window has no icon\n");
            return 1;
        }
        std::printf("icon %ldx%ld\n", icon.first, icon.second);
    }
    client.request_close(window);
    return 0;
}
