/*
 * Runs the processes of an X test and drives their windows through Xlib. An XServer comes first,
 * since its display string is what the programs and XClient connect to, and it must outlive them.
 * A child is forked, has its output redirected and is then replaced by exec; if exec fails it
 * leaves with 127. XClient finds a window by process id, and the id it returns is what its other
 * calls take. Those calls are round trips on one connection, and a window that has gone gives an
 * empty result, not an abort.
 */
#include "support/xwindow.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Ends a child: politely first, then for good; always reaped.
void stop_child(pid_t pid) {
    // kill() gives these values a wider meaning: -1 signals every process the user may signal, 0
    // the caller's own group.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    // 100 tries, 20 ms apart, give the child about two seconds to act on SIGTERM.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        usleep(20 * 1000);
    }
    // SIGKILL cannot be caught, so the blocking wait that follows comes to an end.
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

// Xlib's default handler ends the whole process on an error such as BadWindow. A window can vanish
// between being listed and being queried, so errors are dropped and callers look at the return
// values instead.
int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

// Gives 0 when the property is missing or malformed, which matches no child's pid.
unsigned long window_pid(Display* display, Window window) {
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long pid = 0;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        // Xlib hands out format 32 items as longs, 8 bytes each on 64-bit Linux, whatever the
        // format number suggests.
        if (type == XA_CARDINAL && format == 32 && count == 1) pid = *reinterpret_cast<unsigned long*>(data);
        XFree(data);
    }
    return pid;
}

// Scales one colour channel to 0..255. With mask 0xf800 the shift is 11 and the maximum 31, so a
// raw 16 becomes 16 * 255 / 31 = 131 and 31 becomes 255. A zero mask must leave early, or the
// search for its lowest bit would not end.
int channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    const unsigned long max = mask >> shift;
    return static_cast<int>(((pixel & mask) >> shift) * 255 / max);
}

}  // namespace

XServer::XServer(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(fds[0]);
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
        // pipe() sets no close-on-exec flag, so the write end survives exec and Xvfb can be told
        // its number as text.
        const std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // _exit skips the exit handlers and stdio buffers copied from the parent, which would
        // otherwise run or be written twice.
        _exit(127);
    }
    // While the parent held a write end too, a server that died would give no end of file and the
    // loop below would sit out its timeout.
    close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd wait_for{fds[0], POLLIN, 0};
    // The 20 seconds apply to each byte. A hangup also wakes poll; read then returns 0 and the
    // loop ends, leaving the number empty if nothing was written.
    while (poll(&wait_for, 1, 20000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        // A constructor that throws gets no destructor call, so the child is stopped here.
        stop_child(pid);
        pid = -1;
        throw std::runtime_error("Xvfb did not start");
    }
    display = ":" + number;
}

XServer::~XServer() { stop_child(pid); }

BackgroundProgram::BackgroundProgram(const std::vector<std::string>& args, const std::string& display) {
    // The pointers borrow the strings in args, which must hold at least the program name: execvp
    // looks argv[0] up on PATH.
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
        setenv("DISPLAY", display.c_str(), 1);
        execvp(argv[0], argv.data());
        _exit(127);
    }
}

BackgroundProgram::~BackgroundProgram() { stop_child(pid); }

GameProcess::GameProcess(const std::string& binary, const std::string& cwd, const std::string& display,
                         const EnvList& env, const std::vector<std::string>& args) {
    // A writable array, because mkstemp replaces the X's in place; afterwards it holds the real
    // file name.
    char pattern[] = "/tmp/hookfin-stderr-XXXXXX";
    const int err_fd = mkstemp(pattern);
    if (err_fd < 0) throw std::runtime_error("mkstemp failed");
    stderr_path = pattern;
    pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(err_fd, STDERR_FILENO);
        const int null_fd = open("/dev/null", O_WRONLY);
        dup2(null_fd, STDOUT_FILENO);
        // Done before exec, so a relative binary path is resolved from cwd. Code 126 tells this
        // failure from a failed exec.
        if (chdir(cwd.c_str()) != 0) _exit(126);
        if (display.empty())
            unsetenv("DISPLAY");
        else
            setenv("DISPLAY", display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // In the sanitizer build, leaks of the system libraries are not ours.
        const char* lsan = getenv("LSAN_OPTIONS");
        const std::string suppress =
            std::string(lsan != nullptr ? std::string(lsan) + ":" : "") +
            "print_suppressions=0:suppressions=" HOOKFIN_SOURCE_DIR "/tests/support/lsan_system_libs.supp";
        setenv("LSAN_OPTIONS", suppress.c_str(), 1);
        // Last of the settings, so a test can override any default above, DISPLAY included.
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(binary.c_str())};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    close(err_fd);
}

GameProcess::~GameProcess() {
    // A set status means the child was reaped, and its pid may by now belong to another process,
    // so it must not be signalled.
    if (!status) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::remove(stderr_path.c_str());
}

std::optional<ExitStatus> GameProcess::wait_exit(std::chrono::milliseconds timeout) {
    // Each poll goes through running(), which stores the status. The condition is tested before
    // the first sleep, so even a zero timeout checks once.
    wait_until(timeout, [this] { return !running(); });
    return status;
}

bool GameProcess::running() {
    if (status) return false;
    int raw = 0;
    // Reaps the child on the first call after its end. That works only once, so the result is kept
    // in status for later calls.
    if (waitpid(pid, &raw, WNOHANG) != pid) return true;
    ExitStatus s;
    s.exited = WIFEXITED(raw);
    // exit(3) gives exited true and code 3; death by SIGSEGV gives exited false and code 11.
    s.code = s.exited ? WEXITSTATUS(raw) : WTERMSIG(raw);
    status = s;
    return false;
}

// Reads the file afresh on each call, so it also works while the program is still running.
std::string GameProcess::stderr_text() const {
    std::ifstream in(stderr_path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

XClient::XClient(const std::string& name) {
    display = XOpenDisplay(name.c_str());
    if (display == nullptr) throw std::runtime_error("cannot open X display " + name);
    // The handler is process-wide: it covers every Xlib connection, not just this one.
    XSetErrorHandler(ignore_x_errors);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    // Waits until the server has taken in the event selection, so a program started after this
    // constructor cannot create a window unnoticed.
    XSync(display, False);
}

XClient::~XClient() { XCloseDisplay(display); }

bool XClient::window_manager_running() {
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool named = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data) == Success &&
                       data != nullptr && count == 1;
    if (data != nullptr) XFree(data);
    return named;
}

int XClient::windows_created() {
    // The round trip brings in the events sent so far; False keeps them queued. The loop then
    // removes them and adds to the running total. Direct children of the root count, so a window
    // manager's frames and our own panel do too.
    XSync(display, False);
    XEvent event;
    while (XCheckTypedWindowEvent(display, DefaultRootWindow(display), CreateNotify, &event)) ++created;
    return created;
}

XWindow XClient::find_window(pid_t pid, std::chrono::milliseconds timeout) {
    Window found = 0;
    // Window managers put each top-level window into a frame of their own, a
    // level or two down.
    const auto search = [&](Window under, int depth, const auto& self) -> void {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        // Fails when the window vanished since it was listed; the next poll starts over from the
        // root.
        if (XQueryTree(display, under, &root, &parent, &children, &count) == 0) return;
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            XWindowAttributes a{};
            // IsViewable needs all ancestors mapped as well, so a window inside a frame not yet
            // shown is passed over until a later poll.
            if (window_pid(display, children[i]) == static_cast<unsigned long>(pid) &&
                XGetWindowAttributes(display, children[i], &a) != 0 && a.map_state == IsViewable)
                found = children[i];
            else if (depth > 0)
                self(children[i], depth - 1, self);
        }
        if (children != nullptr) XFree(children);
    };
    wait_until(timeout, [&] {
        // Depth 4 checks five levels below the root. The lambda is handed to itself because it
        // cannot name itself.
        search(DefaultRootWindow(display), 4, search);
        return found != 0;
    });
    return found;
}

void XClient::size(XWindow window, int& w, int& h) {
    XWindowAttributes a{};
    XGetWindowAttributes(display, window, &a);
    w = a.width;
    h = a.height;
}

bool XClient::fixed_size(XWindow window, int& w, int& h) {
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) == 0) return false;
    // Without both flags the limits were not set by the program and mean nothing.
    if ((hints.flags & PMinSize) == 0 || (hints.flags & PMaxSize) == 0) return false;
    // Set even when the answer is false: a minimum of 800x600 with a larger maximum gives 800 and
    // 600.
    w = hints.min_width;
    h = hints.min_height;
    return hints.min_width == hints.max_width && hints.min_height == hints.max_height;
}

std::string XClient::title(XWindow window) {
    char* name = nullptr;
    std::string text;
    if (XFetchName(display, window, &name) != 0 && name != nullptr) {
        text = name;
        XFree(name);
    }
    return text;
}

void XClient::position(XWindow window, int& x, int& y) {
    Window child = 0;
    // Maps the window's own origin to root coordinates, so any frame offset is included.
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
}

namespace {

// Up to `count` 32-bit values of a CARDINAL property; fewer if it is shorter.
std::vector<long> cardinals(Display* display, Window window, const char* name, long count) {
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> values;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, count, False, XA_CARDINAL, &type,
                           &format, &items, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const long* read = reinterpret_cast<const long*>(data);
        // Copies before XFree below releases Xlib's buffer.
        values.assign(read, read + items);
    }
    if (data != nullptr) XFree(data);
    return values;
}

}  // namespace

XClient::Frame XClient::frame(XWindow window) {
    const std::vector<long> extents = cardinals(display, window, "_NET_FRAME_EXTENTS", 4);
    Frame f;
    if (extents.size() == 4) {
        f.left = static_cast<int>(extents[0]);
        f.right = static_cast<int>(extents[1]);
        f.top = static_cast<int>(extents[2]);
        f.bottom = static_cast<int>(extents[3]);
    }
    return f;
}

bool XClient::work_area(int& x, int& y, int& w, int& h) {
    // The property holds four values per desktop, so the first four belong to the first desktop.
    const std::vector<long> area = cardinals(display, DefaultRootWindow(display), "_NET_WORKAREA", 4);
    if (area.size() != 4) return false;
    x = static_cast<int>(area[0]);
    y = static_cast<int>(area[1]);
    w = static_cast<int>(area[2]);
    h = static_cast<int>(area[3]);
    return true;
}

XWindow XClient::add_bottom_panel(int height) {
    const int screen_w = DisplayWidth(display, DefaultScreen(display));
    const int screen_h = DisplayHeight(display, DefaultScreen(display));
    // With a height of 40 on a 1024x800 screen the panel starts at row 760 and its reserved span
    // runs from 0 to 1023.
    const Window panel = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, screen_h - height,
                                             static_cast<unsigned>(screen_w), static_cast<unsigned>(height), 0, 0,
                                             0x404040);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom; then the start and end of each edge's span.
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screen_w - 1};
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The older property takes just the first four values, for window managers that do not read
    // the partial one.
    XChangeProperty(display, panel, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    // Mapped last, so the window manager finds the type and struts already set when it takes the
    // window on.
    XMapWindow(display, panel);
    XSync(display, False);
    return panel;
}

std::vector<std::vector<std::uint32_t>> XClient::icon_pictures(XWindow window) {
    // Width, height, then that many pixels; again for each further size.
    const std::vector<long> data = cardinals(display, window, "_NET_WM_ICON", 1L << 22);
    std::vector<std::vector<std::uint32_t>> pictures;
    // For pictures of 16x16 and 32x32, at goes from 0 to 258 to 1284, the end of the data.
    for (std::size_t at = 0; at + 2 <= data.size();) {
        const long w = data[at], h = data[at + 1];
        // A bad size or a cut-off picture ends the walk and keeps those before it. The loop
        // condition ensures the subtraction cannot wrap.
        if (w <= 0 || h <= 0 || data.size() - at - 2 < static_cast<std::size_t>(w * h)) break;
        const auto first = data.begin() + static_cast<std::ptrdiff_t>(at + 2);
        std::vector<std::uint32_t>& picture = pictures.emplace_back();
        // The cast keeps the low 32 bits, dropping whatever the wider long carries above the
        // pixel.
        for (auto it = first; it != first + w * h; ++it) picture.push_back(static_cast<std::uint32_t>(*it));
        at += 2 + static_cast<std::size_t>(w * h);
    }
    return pictures;
}

std::pair<long, long> XClient::icon_size(XWindow window) {
    const std::vector<long> head = cardinals(display, window, "_NET_WM_ICON", 2);
    return head.size() == 2 ? std::pair<long, long>{head[0], head[1]} : std::pair<long, long>{0, 0};
}

void XClient::send_key(XWindow window, unsigned long keysym, bool down) {
    XKeyEvent key{};
    key.type = down ? KeyPress : KeyRelease;
    key.display = display;
    key.window = window;
    key.root = DefaultRootWindow(display);
    key.subwindow = None;
    key.time = CurrentTime;
    key.same_screen = True;
    // Events carry keycodes, which depend on the server's keyboard mapping, so the keysym is
    // translated on this display.
    key.keycode = XKeysymToKeycode(display, static_cast<KeySym>(keysym));
    XEvent event{};
    event.xkey = key;
    // True lets the event pass up to an ancestor if the window does not select key events.
    XSendEvent(display, window, True, down ? KeyPressMask : KeyReleaseMask, &event);
    XSync(display, False);
}

void XClient::tap_key(XWindow window, unsigned long keysym) {
    send_key(window, keysym, true);
    send_key(window, keysym, false);
}

Screenshot XClient::grab(XWindow window) {
    Screenshot shot;
    int w = 0, h = 0;
    size(window, w, h);
    if (w <= 0 || h <= 0) return shot;
    // Fails with BadMatch for a window that is unmapped or partly off the screen; with the error
    // handler installed that yields null and an empty shot.
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(w), static_cast<unsigned>(h), AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.w = w;
    shot.h = h;
    shot.rgb.resize(static_cast<std::size_t>(shot.w) * static_cast<std::size_t>(shot.h));
    for (int y = 0; y < shot.h; ++y)
        for (int x = 0; x < shot.w; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            // Row by row, the layout Screenshot::at() indexes.
            shot.rgb[static_cast<std::size_t>(y) * static_cast<std::size_t>(shot.w) + static_cast<std::size_t>(x)] =
                static_cast<std::uint32_t>(channel(p, image->red_mask) << 16 | channel(p, image->green_mask) << 8 |
                                           channel(p, image->blue_mask));
        }
    XDestroyImage(image);
    return shot;
}

void XClient::request_close(XWindow window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With an empty mask the event goes to the client that created the window, whatever events it
    // selected.
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}
