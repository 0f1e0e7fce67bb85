// Starts `wavelorn` in a real window on a virtual X display, clicks it with xdotool as a person would
// and reads the click's effect from the trace; and draws into a window's GPU target in this process.
// Skipped where the virtual display cannot start.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/scene/draw_list.h"
#include "x_display.h"

namespace {

using namespace x_display;

// A fresh folder and a virtual display on a number nobody uses; an empty name when Xvfb cannot start.
struct VirtualDisplay {
    fs::path dir;
    std::string log;
    std::string name;
    pid_t xvfb = -1;

    explicit VirtualDisplay(const std::string& test) {
        dir = fs::path(testing::TempDir()) / ("wavelorn-" + test + "-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        log = (dir / "log.txt").string();
        int display = 90 + ::getpid() % 100;
        while (fs::exists("/tmp/.X11-unix/X" + std::to_string(display)) ||
               fs::exists("/tmp/.X" + std::to_string(display) + "-lock")) {
            ++display;
        }
        xvfb =
            spawn({"Xvfb", ":" + std::to_string(display), "-screen", "0", "1024x768x24", "-nolisten", "tcp"},
                  {}, log);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(display);
        if (xvfb > 0 && waitFor([&] { return fs::exists(socket); }, 10)) name = ":" + std::to_string(display);
    }
    ~VirtualDisplay() { stop(xvfb); }

    // The first visible window titled Wavelorn, waiting up to ten seconds; empty when there is none.
    std::string findWindow() const {
        std::string window;
        waitFor(
            [&] {
                window = capture("DISPLAY=" + name +
                                 " xdotool search --onlyvisible --name '^Wavelorn' 2>/dev/null | head -1");
                return !window.empty();
            },
            10);
        while (!window.empty() && (window.back() == '\n' || window.back() == '\r'))
            window.pop_back();
        return window;
    }
    void xdotool(const std::string& args) const {
        std::system(("DISPLAY=" + name + " xdotool " + args + " >/dev/null 2>&1").c_str());
    }
};

TEST(HostWindow, AClickInARealWindowReachesTheGame) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    VirtualDisplay x("window");
    if (x.name.empty()) GTEST_SKIP() << "Xvfb could not start a display: " << readAll(x.log);
    const fs::path& dir = x.dir;
    const std::string& log = x.log;
    const std::string& name = x.name;

    const fs::path trace = dir / "trace.jsonl";
    pid_t game = spawn({WAVELORN_EXE, "--demo", "--size", "640x360", "--frames", "3600", "--trace",
                        trace.string(), "--store", (dir / "store.json").string()},
                       {"DISPLAY=" + name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, log);
    ASSERT_GT(game, 0);
    const bool started = waitFor([&] { return readAll(trace).find("\"scene\"") != std::string::npos; }, 20);
    const std::string window = started ? x.findWindow() : std::string();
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
    const std::string lines = readAll(trace);
    EXPECT_TRUE(started) << readAll(log);
    EXPECT_FALSE(window.empty()) << "no window titled Wavelorn";
    EXPECT_TRUE(tapped) << lines;
    EXPECT_TRUE(quit) << lines;
    EXPECT_NE(lines.find("\"quit\""), std::string::npos) << lines;
    fs::remove_all(dir);
}

// The window tells the desktop who it is: its class is the desktop entry's StartupWMClass, so a dock
// groups it with its launcher, and it carries the game's own icon, not the generic one.
TEST(HostWindow, ItsClassIsTheMenuEntrysAndItShowsTheGamesIcon) {
    if (!onPath("Xvfb") || !onPath("xprop")) GTEST_SKIP() << "Xvfb or xprop is not installed";
    VirtualDisplay x("identity");
    if (x.name.empty()) GTEST_SKIP() << "Xvfb could not start a display: " << readAll(x.log);
    const std::string entry =
        readAll(fs::path(WAVELORN_SOURCE_DIR) / "hosts/desktop/dist/org.wavelorn.Wavelorn.desktop");
    const size_t at = entry.find("\nStartupWMClass=");
    ASSERT_NE(at, std::string::npos) << "the desktop entry names no StartupWMClass";
    const size_t from = at + std::string("\nStartupWMClass=").size();
    const std::string wmClass = entry.substr(from, entry.find('\n', from) - from);

    const fs::path trace = x.dir / "trace.jsonl";
    pid_t game = spawn({WAVELORN_EXE, "--demo", "--size", "640x360", "--frames", "3600", "--trace",
                        trace.string(), "--store", (x.dir / "store.json").string()},
                       {"DISPLAY=" + x.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, x.log);
    ASSERT_GT(game, 0);
    const bool started = waitFor([&] { return readAll(trace).find("\"scene\"") != std::string::npos; }, 20);
    const std::string window = started ? x.findWindow() : std::string();
    std::string classes, icon;
    if (!window.empty()) {
        const std::string xprop = "DISPLAY=" + x.name + " xprop -id " + window + " ";
        classes = capture(xprop + "WM_CLASS");
        icon = capture(xprop + "_NET_WM_ICON | head -c 80");
    }
    stop(game);
    ASSERT_FALSE(window.empty()) << readAll(x.log);
    EXPECT_NE(classes.find("\"" + wmClass + "\", \"" + wmClass + "\""), std::string::npos) << classes;
    EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon;
    fs::remove_all(x.dir);
}

// Stored taps of the demo's play button so far.
int taps(const fs::path& trace) {
    const std::string lines = readAll(trace);
    int n = 0;
    for (size_t at = lines.find("\"demo_taps\""); at != std::string::npos;
         at = lines.find("\"demo_taps\"", at + 1))
        ++n;
    return n;
}

// The window's size in pixels, as the X server has it.
std::string geometry(const VirtualDisplay& x, const std::string& window) {
    return capture("DISPLAY=" + x.name + " xdotool getwindowgeometry " + window +
                   " 2>/dev/null | grep Geometry");
}

// The player resizes the window and toggles fullscreen: the game keeps its 640 x 360 points, drawn
// letterboxed, and a click lands on the same button through the bars' offset and the new scale.
TEST(HostWindow, AResizedOrFullscreenWindowKeepsTheGameAndItsClicks) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    VirtualDisplay x("window-resize");
    if (x.name.empty()) GTEST_SKIP() << "Xvfb could not start a display: " << readAll(x.log);
    const fs::path trace = x.dir / "trace.jsonl";
    pid_t game = spawn({WAVELORN_EXE, "--demo", "--size", "640x360", "--frames", "3600", "--trace",
                        trace.string(), "--store", (x.dir / "store.json").string()},
                       {"DISPLAY=" + x.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}, x.log);
    ASSERT_GT(game, 0);
    ASSERT_TRUE(waitFor([&] { return readAll(trace).find("\"scene\"") != std::string::npos; }, 20))
        << readAll(x.log);
    const std::string window = x.findWindow();
    ASSERT_FALSE(window.empty());

    // 640 x 480: bars of 60 pixels above and below; the play button's centre (320, 90) in game points
    // is 60 + 270 pixels down.
    x.xdotool("windowsize " + window + " 640 480");
    ASSERT_TRUE(waitFor([&] { return geometry(x, window).find("640x480") != std::string::npos; }, 5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    x.xdotool("mousemove --window " + window + " 320 330 click 1");
    EXPECT_TRUE(waitFor([&] { return taps(trace) == 1; }, 5)) << "a letterboxed click missed";

    // F11 asks for fullscreen. Only a window manager grants it, so the click at the fullscreen scale
    // (1.6, bars of 96 pixels: the button 96 + 432 down) is checked where one runs.
    // Without a window manager the first key only brings the keyboard's focus: shift takes that.
    x.xdotool("windowfocus " + window + " key --window " + window + " shift");
    x.xdotool("key --window " + window + " F11");
    EXPECT_TRUE(waitFor([&] { return readAll(trace).find("\"fullscreen\":true") != std::string::npos; }, 5));
    if (waitFor([&] { return geometry(x, window).find("1024x768") != std::string::npos; }, 2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        x.xdotool("mousemove --window " + window + " 512 528 click 1");
        EXPECT_TRUE(waitFor([&] { return taps(trace) == 2; }, 5)) << "a fullscreen click missed";
    }
    // Alt+Enter goes back to the window.
    x.xdotool("key --window " + window + " alt+Return");
    EXPECT_TRUE(waitFor([&] { return readAll(trace).find("\"fullscreen\":false") != std::string::npos; }, 5));
    stop(game);
}

// A window's GPU target holds each picture's copy itself: a picture that can be decoded again from
// its file lets its decoded pixels go once uploaded, one made in code keeps them, and when the driver
// loses its context (SDL's device reset) both are uploaded again and drawn as before.
TEST(HostWindow, AGpuTargetLetsDecodedPixelsGoAndUploadsThemAgainAfterALostContext) {
    if (!onPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x("gpu-target");
    if (x.name.empty()) GTEST_SKIP() << "Xvfb could not start a display: " << readAll(x.log);
    setenv("DISPLAY", x.name.c_str(), 1);
    // Over the suite's own choice of the dummy driver: this one needs the display.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        wl::WindowDesc desc;
        desc.width = 16;
        desc.height = 8;
        desc.resizable = false;
        desc.highDensity = false;
        auto target = wl::SdlRenderer::createWindow(desc);
        ASSERT_TRUE(target) << SDL_GetError();
        if (target->software()) GTEST_SKIP() << "no GL driver on this display";
        int decodes = 0;
        auto red = [] { return wl::Image::filled(8, 8, 200, 40, 40, 255); };
        auto fromFile = wl::Texture::create(red(), "red.png", [&] {
            ++decodes;
            return red();
        });
        auto made = wl::Texture::create(wl::Image::filled(8, 8, 40, 40, 200, 255));
        wl::DrawList list;
        auto quad = [&](const wl::Texture* t, float left) {
            const wl::Vertex corners[4] = {{left, 0, 0, 1, 255, 255, 255, 255},
                                           {left + 8, 0, 1, 1, 255, 255, 255, 255},
                                           {left + 8, 8, 1, 0, 255, 255, 255, 255},
                                           {left, 8, 0, 0, 255, 255, 255, 255}};
            list.addQuad(t, wl::BlendMode::Alpha, corners);
        };
        quad(fromFile.get(), 0);
        quad(made.get(), 8);
        target->render(list, {16, 8}, {0, 0, 0, 255});
        const wl::Image first = target->capture();
        EXPECT_EQ(first.pixel(2, 4), 0xC82828FFu);
        EXPECT_EQ(first.pixel(12, 4), 0x2828C8FFu);
        EXPECT_FALSE(fromFile->holdsPixels());
        EXPECT_TRUE(made->holdsPixels());
        EXPECT_EQ(decodes, 0);

        SDL_Event reset{};
        reset.type = SDL_RENDER_DEVICE_RESET;
        SDL_PushEvent(&reset);
        target->render(list, {16, 8}, {0, 0, 0, 255});
        EXPECT_EQ(target->stats().uploads, 2u);
        EXPECT_EQ(decodes, 1);
        const wl::Image again = target->capture();
        EXPECT_EQ(again.pixel(2, 4), first.pixel(2, 4));
        EXPECT_EQ(again.pixel(12, 4), first.pixel(12, 4));
        EXPECT_FALSE(fromFile->holdsPixels());
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
