// Starts `wavelorn` in a real window on a virtual X display, clicks it with xdotool as a person would
// and reads the click's effect from the trace. Skipped where the virtual display cannot start.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// Tests the built program from outside, as separate processes. A virtual display is started first,
// then the game on it, and both append to one log; clicks go in through xdotool, and their effect
// is read back from the trace file and the game's exit. Every step that depends on another process
// is polled with a time limit, since nothing here is told when the other side is ready. A started
// process has to be reaped once and not addressed again, which is why its pid is set to -1 after a
// normal exit.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Starts a program with some environment variables replaced; its output goes to the log file.
pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const std::string& log) {
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string var = *e;
        // An inherited entry is dropped when its name and equals sign match an override: for
        // DISPLAY=:95 the first 8 characters are compared, so DISPLAY=:0 goes while DISPLAY_X=1
        // stays.
        bool replaced = false;
        for (const auto& over : env)
            replaced |= var.compare(0, over.find('=') + 1, over, 0, over.find('=') + 1) == 0;
        if (!replaced) vars.push_back(var);
    }
    // The list has to be complete before pointers are taken from it: growing the vector later
    // could move the strings and leave envp dangling.
    vars.insert(vars.end(), env.begin(), env.end());
    std::vector<char*> argv, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const auto& v : vars)
        envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // Order matters: descriptor 1 is opened on the log, then copied to 2, so errors land there
    // too. Appending lets the display and the game share the file.
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Stops at the first true answer, which the waitpid conditions rely on: once one has reaped the
// child, asking again would fail. The call after the deadline catches a change that came during
// the last sleep.
bool waitFor(const std::function<bool()>& done, double seconds) {
    const auto until = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (Clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// Ends a process this test started: politely, then for certain.
void stop(pid_t pid) {
    // Zero and negative pids mean groups of processes to kill and waitpid, so a failed spawn's -1
    // must not get past here.
    if (pid <= 0) return;
    // A child that has already exited is reaped here and needs no signal.
    if (::waitpid(pid, nullptr, WNOHANG) == pid) return;
    ::kill(pid, SIGTERM);
    if (waitFor([pid] { return ::waitpid(pid, nullptr, WNOHANG) == pid; }, 3)) return;
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}

// A file that cannot be opened reads as empty, so the trace can be polled before the game has
// created it.
std::string readAll(const fs::path& p) {
    std::ifstream in(p);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string capture(const std::string& cmd) {
    std::string out;
    if (FILE* f = ::popen(cmd.c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, f))
            out += buf;
        ::pclose(f);
    }
    return out;
}

TEST(HostWindow, AClickInARealWindowReachesTheGame) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const fs::path dir = fs::path(testing::TempDir()) / ("wavelorn-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string log = (dir / "log.txt").string();

    // A display number nobody uses.
    int display = 90 + ::getpid() % 100;
    // The search starts between 90 and 189, at 124 for process 1234, and a socket or a lock file
    // marks a number as taken.
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) {
        ++display;
    }
    const std::string name = ":" + std::to_string(display);
    pid_t xvfb = spawn({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, log);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
    // The socket's appearance is the sign that the server is up; the game is not started before
    // it.
    if (xvfb <= 0 || !waitFor([&] { return fs::exists(socket); }, 10)) {
        stop(xvfb);
        GTEST_SKIP() << "Xvfb could not start a display: " << readAll(log);
    }

    const fs::path trace = dir / "trace.jsonl";
    pid_t game = spawn({WAVELORN_EXE, "--demo", "--size", "640x360", "--frames", "3600", "--trace", trace.string(),
                        "--store", (dir / "store.json").string()},
                       {"DISPLAY=" + name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, log);
    ASSERT_GT(game, 0);
    const bool started = waitFor([&] { return readAll(trace).find("\"scene\"") != std::string::npos; }, 20);
    std::string window;
    if (started) {
        waitFor(
            [&] {
                window = capture("DISPLAY=" + name +
                                 " xdotool search --onlyvisible --name '^Wavelorn' 2>/dev/null | head -1");
                return !window.empty();
            },
            10);
    }
    // The window id is pasted into the middle of a shell command, where a trailing newline would
    // cut the command in two.
    while (!window.empty() && (window.back() == '\n' || window.back() == '\r'))
        window.pop_back();
    bool tapped = false, quit = false;
    if (!window.empty()) {
        // The play button is centred at (320, 90) game points: window (320, 270), y down.
        std::system(
            ("DISPLAY=" + name + " xdotool mousemove --window " + window + " 320 270 click 1").c_str());
        tapped = waitFor([&] { return readAll(trace).find("\"demo_taps\"") != std::string::npos; }, 10);
        // The quit button, top right.
        std::system(
            ("DISPLAY=" + name + " xdotool mousemove --window " + window + " 589 36 click 1").c_str());
        quit = waitFor([&] { return ::waitpid(game, nullptr, WNOHANG) == game; }, 10);
        // The wait above has reaped the game and its pid may be used again, so -1 turns the stop
        // below into a no-op.
        if (quit) game = -1;
    }
    stop(game);
    stop(xvfb);
    const std::string lines = readAll(trace);
    // Checked only after both processes are stopped, so a failure here leaves neither running, and
    // the first one to fail shows how far the click got.
    EXPECT_TRUE(started) << readAll(log);
    EXPECT_FALSE(window.empty()) << "no window titled Wavelorn";
    EXPECT_TRUE(tapped) << lines;
    EXPECT_TRUE(quit) << lines;
    EXPECT_NE(lines.find("\"quit\""), std::string::npos) << lines;
    fs::remove_all(dir);
}

}  // namespace
