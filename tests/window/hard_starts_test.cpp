// The real executable on X where the desktop treats it roughly: the X server
// going away under it, and a start with its standard streams closed and no
// audio device. The game either plays or says in one line why it stopped.
#include "support/test_support.h"
#include "support/xwindow.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

using std::chrono::seconds;

namespace {

// The X server ending (a crash, the session logged out) is not the player's
// close: one line, status 1, instead of Xlib's lines or a silent success.
TEST(LostDisplay, TheXServerGoingAwayEndsTheGameWithOneLineAndStatus1) {
    auto server = std::make_unique<XServer>();
    GameProcess game(HOOKFIN_BINARY, media_dir(), server->display);
    {
        // Gone before the server goes, or its own connection would end the test.
        XClient x(server->display);
        ASSERT_NE(x.find_window(game.pid, seconds(20)), 0u) << "no window: " << game.stderr_text();
    }
    server.reset();
    const std::optional<ExitStatus> status = game.wait_exit(seconds(20));
    ASSERT_TRUE(status.has_value()) << "still running without its display";
    const std::string said = game.stderr_text();
    EXPECT_TRUE(status->exited && status->code == 1) << "status " << status->code << ": " << said;
    EXPECT_EQ(said.rfind("hookfin: the display went away: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

// The game started with `closed` descriptors closed, on `display`, without
// an audio device.
pid_t start_with_closed_streams(const std::string& display, const std::vector<int>& closed) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    if (chdir(media_dir().c_str()) != 0) _exit(126);
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    for (const int descriptor : closed) close(descriptor);
    execl(HOOKFIN_BINARY, HOOKFIN_BINARY, static_cast<char*>(nullptr));
    _exit(127);
}

// With stderr closed, SDL's own X connection would take descriptor 2 and
// the line about the missing audio device would go into it, stalling the
// game inside Xlib where no signal ends it. Played, then ended by a signal
// as a terminal or a service manager ends it: status 0.
TEST(ClosedStreams, WithoutAnErrorStreamOrAudioDeviceTheGamePlaysAndEndsOnASignal) {
    const struct {
        const char* name;
        std::vector<int> closed;
        int signal;
    } cases[] = {
        {"stderr closed, Ctrl+C", {2}, SIGINT},
        {"all three closed, a service stopped", {0, 1, 2}, SIGTERM},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XServer server;
        XClient x(server.display);
        const pid_t pid = start_with_closed_streams(server.display, c.closed);
        ASSERT_GT(pid, 0);
        const XWindow window = x.find_window(pid, seconds(20));
        EXPECT_NE(window, 0u) << "no window";
        if (window != 0) x.tap_key(window, XK_space);
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        kill(pid, c.signal);
        int raw = 0;
        const bool ended = wait_until(seconds(10), [&] { return waitpid(pid, &raw, WNOHANG) == pid; });
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        ASSERT_TRUE(ended) << "the signal did not end it";
        EXPECT_TRUE(WIFEXITED(raw)) << "ended by signal " << WTERMSIG(raw);
        EXPECT_EQ(WEXITSTATUS(raw), 0);
    }
}

}  // namespace
