// Starts `wavelorn` in a real window on a virtual X display, clicks it with xdotool as a person would
// and reads the click's effect from the trace. Skipped where the virtual display cannot start.

#include <gtest/gtest.h>

#include "x_display.h"

namespace {

using namespace x_display;

TEST(HostWindow, AClickInARealWindowReachesTheGame) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const fs::path dir = fs::path(testing::TempDir()) / ("wavelorn-window-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string log = (dir / "log.txt").string();

    // A display number nobody uses.
    int display = 90 + ::getpid() % 100;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
           fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) {
        ++display;
    }
    const std::string name = ":" + std::to_string(display);
    pid_t xvfb = spawn({"Xvfb", name, "-screen", "0", "1024x768x24", "-nolisten", "tcp"}, {}, log);
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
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
        if (quit) game = -1;
    }
    stop(game);
    stop(xvfb);
    const std::string lines = readAll(trace);
    EXPECT_TRUE(started) << readAll(log);
    EXPECT_FALSE(window.empty()) << "no window titled Wavelorn";
    EXPECT_TRUE(tapped) << lines;
    EXPECT_TRUE(quit) << lines;
    EXPECT_NE(lines.find("\"quit\""), std::string::npos) << lines;
    fs::remove_all(dir);
}

}  // namespace
