// The real program started from a copy of the media folder in which one file
// is damaged, for every file of the set and every kind of damage: it must
// stop at once with status 1 (not a signal), write exactly one line naming
// that file with the decoding library's reason, and never open a file that
// comes later in the load order. In the sanitizer build the program is the
// instrumented one, so a leak on these early exits turns the status into
// LeakSanitizer's and fails the case.
//
// What the program opens is watched with inotify on the copied folders: the
// later files stay whole and valid, so nothing but the program's own order
// keeps them closed, and the earlier ones must show up as opened.
#include "support/media_manifest.h"
#include "support/test_support.h"
#include "view/layout.h"

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The media set in the order start-up must load it: the manifest's.
const std::vector<std::string> kLoadOrder = game_load_order();

enum class Damage { missing, empty, half, random_bytes, other_kind, folder };
const std::array<Damage, 6> kDamages = {Damage::missing,      Damage::empty,      Damage::half,
                                        Damage::random_bytes, Damage::other_kind, Damage::folder};

const char* name_of(Damage d) {
    switch (d) {
    case Damage::missing: return "missing";
    case Damage::empty: return "empty";
    case Damage::half: return "truncated to half";
    case Damage::random_bytes: return "random bytes";
    case Damage::other_kind: return "a valid file of another kind";
    case Damage::folder: return "a folder";
    }
    return "?";
}

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void write_file(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

struct TempDir {
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "hookfin-bad-media-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    fs::path path;
};

// A whole copy of the media set with `file` damaged.
void make_damaged_copy(const fs::path& to, std::size_t file, Damage damage) {
    const fs::path from = media_dir();
    for (const std::string& name : kLoadOrder) {
        fs::create_directories((to / name).parent_path());
        fs::copy_file(from / name, to / name);
    }
    const std::string& name = kLoadOrder[file];
    const fs::path target = to / name;
    const std::string whole = read_file(from / name);
    switch (damage) {
    case Damage::missing: fs::remove(target); break;
    case Damage::empty: write_file(target, ""); break;
    case Damage::half: write_file(target, whole.substr(0, whole.size() / 2)); break;
    case Damage::random_bytes: {
        std::mt19937 rng(static_cast<std::uint32_t>(1000 + file));
        std::string noise(whole.size(), '\0');
        for (char& c : noise) c = static_cast<char>(rng() & 0xFF);
        write_file(target, noise);
        break;
    }
    case Damage::other_kind:
        // A sound where a picture belongs, a picture where the font or a sound belongs.
        write_file(target, read_file(from / (ends_with(name, ".png") ? "sound/Nope.wav" : "assets/hook.png")));
        break;
    case Damage::folder:
        fs::remove(target);
        fs::create_directory(target);
        break;
    }
}

// Records every file opened inside the copied media folders.
struct OpenWatch {
    explicit OpenWatch(const fs::path& root) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd < 0) throw std::runtime_error("inotify_init1 failed");
        for (const char* dir : {"", "assets/", "sound/"}) {
            const int wd = inotify_add_watch(fd, (root / dir).c_str(), IN_OPEN);
            if (wd < 0) throw std::runtime_error(std::string("cannot watch ") + (root / dir).string());
            prefixes.emplace_back(wd, dir);
        }
    }
    ~OpenWatch() { close(fd); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    // The opens noted so far (they are queued by the open calls themselves,
    // so once the program has ended all of its opens are here).
    std::set<std::string> opened() {
        std::set<std::string> names;
        alignas(inotify_event) char buffer[16384];
        for (;;) {
            const ssize_t n = read(fd, buffer, sizeof buffer);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0)
                    for (const auto& [wd, dir] : prefixes)
                        if (wd == event->wd) names.insert(dir + event->name);
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return names;
    }

    int fd;
    std::vector<std::pair<int, std::string>> prefixes;
};

struct Outcome {
    bool finished = false;  // false: still running at the deadline, then killed
    bool exited = false;
    int code = -1;  // exit status, or the signal
    std::string error_text;
};

Outcome run_game(const fs::path& cwd, const fs::path& error_file, std::chrono::seconds deadline) {
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        const int err = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_RDWR);
        if (err < 0 || null < 0 || chdir(cwd.c_str()) != 0) _exit(126);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execl(HOOKFIN_BINARY, HOOKFIN_BINARY, static_cast<char*>(nullptr));
        _exit(127);
    }
    Outcome outcome;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            outcome.error_text = read_file(error_file);
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    outcome.finished = true;
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
    outcome.error_text = read_file(error_file);
    return outcome;
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the decoding library itself says about the damaged file, asked the
// way the game asks it; empty when the library takes the file.
std::string library_reason(const fs::path& dir, const std::string& name) {
    ScopedCwd cwd(dir.string());
    if (ends_with(name, ".ttf")) {
        std::unique_ptr<TTF_Font, FontDeleter> font(TTF_OpenFont(name.c_str(), kFontPointSize));
        return font ? "" : TTF_GetError();
    }
    if (ends_with(name, ".png")) {
        SurfacePtr image(IMG_Load(name.c_str()));
        return image ? "" : IMG_GetError();
    }
    // SdlSession asks for whole sounds: a cut-off WAV is an error.
    SDL_RWops* file = SDL_RWFromFile(name.c_str(), "rb");
    if (file == nullptr) return SDL_GetError();
    ChunkPtr sound(Mix_LoadWAV_RW(file, 1));
    return sound ? "" : Mix_GetError();
}

class BadMedia : public ::testing::TestWithParam<std::size_t> {
protected:
    // The library calls above need the platform up, as the game has it.
    static void SetUpTestSuite() { platform = std::make_unique<SdlSession>(); }
    static void TearDownTestSuite() { platform.reset(); }
    static std::unique_ptr<SdlSession> platform;
};
std::unique_ptr<SdlSession> BadMedia::platform;

TEST_P(BadMedia, StopsAtTheDamagedFileWithOneLineAndOpensNothingLater) {
    const std::size_t file = GetParam();
    const std::string& name = kLoadOrder[file];
    for (const Damage damage : kDamages) {
        SCOPED_TRACE(name + " as " + name_of(damage));
        TempDir media;
        TempDir scratch;
        make_damaged_copy(media.path, file, damage);

        OpenWatch watch(media.path);
        const Outcome outcome = run_game(media.path, scratch.path / "stderr.txt", std::chrono::seconds(20));
        const std::set<std::string> opened = watch.opened();

        ASSERT_TRUE(outcome.finished) << "still running after 20 s; it wrote: " << outcome.error_text;
        ASSERT_TRUE(outcome.exited) << "killed by signal " << outcome.code << "; it wrote: " << outcome.error_text;
        EXPECT_EQ(outcome.code, 1) << outcome.error_text;

        const std::vector<std::string> lines = lines_of(outcome.error_text);
        ASSERT_EQ(lines.size(), 1U) << outcome.error_text;
        const std::string prefix = "hookfin: cannot load \"" + name + "\": ";
        ASSERT_EQ(lines[0].rfind(prefix, 0), 0U) << lines[0];
        const std::string reason = lines[0].substr(prefix.size());
        const std::string expected = library_reason(media.path, name);
        if (!expected.empty()) {
            // The library's words come first; a decoder's own complaint may follow.
            EXPECT_EQ(reason.rfind(expected, 0), 0U) << "reason: " << reason << "\nlibrary: " << expected;
        } else {
            // Only a cut-off font opens in its library; the game measures it.
            EXPECT_TRUE(name == "04B_19.ttf" && damage == Damage::half) << "the library took it: " << reason;
            EXPECT_NE(reason.find("ends at byte"), std::string::npos) << reason;
        }

        for (std::size_t earlier = 0; earlier < file; ++earlier)
            EXPECT_EQ(opened.count(kLoadOrder[earlier]), 1U) << kLoadOrder[earlier] << " was never opened";
        for (std::size_t later = file + 1; later < kLoadOrder.size(); ++later)
            EXPECT_EQ(opened.count(kLoadOrder[later]), 0U) << kLoadOrder[later] << " was opened";
    }
}

std::string case_name(const ::testing::TestParamInfo<std::size_t>& info) {
    std::string name = kLoadOrder[info.param];
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, BadMedia, ::testing::Range<std::size_t>(0, kLoadOrder.size()), case_name);

}  // namespace
