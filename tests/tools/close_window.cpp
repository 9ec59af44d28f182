// Finds the top-level X window of a process and asks it to close the way a
// window manager does: a WM_DELETE_WINDOW client message, which lets the
// program shut down by itself (destroying the window would not).
//
//   close_window [--timeout SECONDS] [--require-icon] PID
//
// Prints the window's title and, with --require-icon, waits until the window
// carries an icon (_NET_WM_ICON) and prints its size. Returns once the process
// has ended: status 0 when that followed the request, 1 when the window (or its
// icon) did not show up or the process outlived the timeout.
#include "support/xwindow.h"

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
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool announced = false;
    bool saw_window = false;
    // SDL may replace its first X window with a new one early in start-up (to
    // draw through OpenGL), and a request sent to the replaced window is lost.
    // So the request is repeated, to the process's window of the moment,
    // until the process ends.
    while (process_alive(pid)) {
        if (std::chrono::steady_clock::now() > deadline) {
            std::fprintf(stderr, "close_window: process %ld %s\n", static_cast<long>(pid),
                         announced    ? "did not end after the close request"
                         : saw_window ? "showed a window without an icon"
                                      : "showed no window in time");
            return 1;
        }
        const XWindow window = client.find_window(pid, std::chrono::milliseconds(200));
        if (window == 0) continue;
        saw_window = true;
        const std::pair<long, long> icon = client.icon_size(window);
        if (require_icon && icon.first <= 0) continue;
        if (!announced) {
            std::printf("window \"%s\"\n", client.title(window).c_str());
            if (require_icon) std::printf("icon %ldx%ld\n", icon.first, icon.second);
            std::fflush(stdout);
            announced = true;
        }
        client.request_close(window);
        wait_until(std::chrono::milliseconds(1500), [&] { return !process_alive(pid); });
    }
    if (!announced) {
        std::fprintf(stderr, "close_window: process %ld ended without a window%s\n", static_cast<long>(pid),
                     require_icon ? " with an icon" : "");
        return 1;
    }
    return 0;
}
