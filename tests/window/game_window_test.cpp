// The game in a real window on a virtual X display, driven with xdotool as a child would: the back key
// and the parents' hold on the main menu, then through the chooser into an activity and back with the
// back key, at two window sizes. The trace is read after every step. Skipped where Xvfb or xdotool
// cannot start.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "x_display.h"

namespace {

using namespace x_display;

struct Display {
    pid_t pid = -1;
    std::string name;
    std::string error;
};

Display startDisplay(const std::string& log) {
    Display d;
    int n = 150 + ::getpid() % 100;
    while (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
           fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        ++n;
    d.name = ":" + std::to_string(n);
    d.pid = spawn({"Xvfb", d.name, "-screen", "0", "1400x900x24", "-nolisten", "tcp"}, {}, log);
    if (d.pid <= 0 || !waitFor([&] { return fs::exists("/tmp/.X11-unix/X" + std::to_string(n)); }, 10)) {
        stop(d.pid);
        d.pid = -1;
        d.error = readAll(log);
    }
    return d;
}

// The screens named by the trace's scene lines so far.
std::vector<std::string> scenes(const fs::path& trace) {
    std::vector<std::string> out;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("ev", "") == "scene") out.push_back(j.value("name", ""));
    }
    return out;
}

class Player {
  public:
    Player(const Display& display, const fs::path& dir, int width, int height, int activity)
        : display_(display), trace_(dir / "trace.jsonl"), w_(width), h_(height) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        game_ = spawn({WAVELORN_EXE, "--size", size, "--trace", trace_.string(), "--store",
                       (dir / "store.json").string(), "--set", "curr_game_select=" + std::to_string(activity),
                       "--screenshot", "300:" + (dir / "early.png").string()},
                      {"DISPLAY=" + display.name, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"},
                      (dir / "log.txt").string());
    }
    ~Player() { stop(game_); }

    bool findWindow() {
        waitFor(
            [&] {
                window_ = capture("DISPLAY=" + display_.name +
                                  " xdotool search --onlyvisible --name '^Wavelorn' 2>/dev/null | head -1");
                return !window_.empty();
            },
            20);
        while (!window_.empty() && (window_.back() == '\n' || window_.back() == '\r'))
            window_.pop_back();
        // Without a window manager the first key only brings the keyboard's focus: a key the game
        // ignores takes that.
        if (!window_.empty()) xdo("windowfocus " + window_ + " key --window " + window_ + " shift");
        return !window_.empty();
    }
    // Waits until the latest screen is `name`, fades included.
    bool reaches(const std::string& name, double seconds = 10) {
        const bool ok = waitFor(
            [&] {
                auto s = scenes(trace_);
                return !s.empty() && s.back() == name;
            },
            seconds);
        // The screen is named as its fade begins; input waits for the fade's end, and so does a child.
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return ok;
    }
    std::string latest() {
        auto s = scenes(trace_);
        return s.empty() ? "" : s.back();
    }
    // Window pixels, y down, from fractions of the window.
    void click(float fx, float fy) { xdo("mousemove --window " + window_ + " " + at(fx, fy) + " click 1"); }
    void hold(float fx, float fy, double seconds) {
        xdo("mousemove --window " + window_ + " " + at(fx, fy) + " mousedown 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(seconds * 1000)));
        xdo("mouseup 1");
    }
    void back() { xdo("windowfocus " + window_ + " key --window " + window_ + " Escape"); }
    int width() const { return w_; }
    int height() const { return h_; }

  private:
    std::string at(float fx, float fy) const {
        return std::to_string(static_cast<int>(fx * w_)) + " " + std::to_string(static_cast<int>(fy * h_));
    }
    void xdo(const std::string& args) {
        std::system(("DISPLAY=" + display_.name + " xdotool " + args + " >/dev/null 2>&1").c_str());
        // A child's pace, and time for the 0.5 s fade.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }

    const Display& display_;
    fs::path trace_;
    int w_, h_;
    pid_t game_ = -1;
    std::string window_;
};

// Width and height from a PNG's header; zeros when it is not one.
std::pair<int, int> pngSize(const fs::path& file) {
    const std::string b = readAll(file);
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be32 = [&](size_t at) {
        return (static_cast<uint8_t>(b[at]) << 24) | (static_cast<uint8_t>(b[at + 1]) << 16) |
               (static_cast<uint8_t>(b[at + 2]) << 8) | static_cast<uint8_t>(b[at + 3]);
    };
    return {be32(16), be32(20)};
}

// Activity cards and where each leads, with the deeper screen a tap in the middle reaches from there.
struct Activity {
    int card;
    const char* screen;
    const char* deeper;  // or null
};
const Activity kActivities[] = {
    {0, "GamePlayScene", nullptr},
    {1, "PuzzleSelectScene", "PuzzleGameScene"},
    {2, "BubbleGameScene", nullptr},
#if __has_include("game/puzzle2/puzzle2_select_scene.h")
    {3, "Puzzle2SelectScene", "Puzzle2GameScene"},
#endif
};

TEST(GameWindow, AChildWalksEveryScreenAtTwoSizes) {
    if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "Xvfb or xdotool is not installed";
    const fs::path root =
        fs::path(testing::TempDir()) / ("wavelorn-game-window-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    Display display = startDisplay((root / "xvfb.txt").string());
    if (display.pid <= 0) GTEST_SKIP() << "Xvfb could not start a display: " << display.error;

    for (auto [w, h] : {std::pair{800, 480}, std::pair{1280, 720}}) {
        for (const Activity& a : kActivities) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + " " + a.screen);
            const fs::path dir = root / (std::to_string(w) + "-" + std::to_string(a.card));
            fs::create_directories(dir);
            Player p(display, dir, w, h, a.card);
            ASSERT_TRUE(p.findWindow()) << readAll(dir / "log.txt");
            ASSERT_TRUE(p.reaches("MainMenuScene", 20)) << p.latest();
            if (a.card == 0) {
                // The back key leaves the parents' area shut; only the parents' button held past
                // its three seconds opens it, and back leads home from there.
                p.back();
                EXPECT_FALSE(p.reaches("ParentMenuScene", 1.5)) << p.latest();
                const float side = 0.12f;  // the parents' button is 0.12 of the height, square
                p.hold(0.6f * side * h / w, 0.55f * side, 3.6);
                EXPECT_TRUE(p.reaches("ParentMenuScene")) << p.latest();
                p.back();
                ASSERT_TRUE(p.reaches("MainMenuScene")) << p.latest();
            }
            // Play sits at three quarters across, on the bottom edge.
            p.click(0.75f, 0.97f);
            ASSERT_TRUE(p.reaches("GameSelectScene")) << p.latest();
            // The stored card is centred on entry: a tap in the middle chooses it.
            p.click(0.5f, 0.5f);
            ASSERT_TRUE(p.reaches(a.screen)) << p.latest();
            if (a.deeper != nullptr) {
                p.click(0.5f, 0.5f);
                EXPECT_TRUE(p.reaches(a.deeper)) << p.latest();
                p.back();
                EXPECT_TRUE(p.reaches(a.screen)) << p.latest();
            }
            p.back();
            EXPECT_TRUE(p.reaches("GameSelectScene")) << p.latest();
            p.back();
            EXPECT_TRUE(p.reaches("MainMenuScene")) << p.latest();
            // The game's own screenshot, of the window's size.
            EXPECT_EQ(pngSize(dir / "early.png"), std::make_pair(w, h));
        }
    }
    stop(display.pid);
    fs::remove_all(root);
}

}  // namespace
