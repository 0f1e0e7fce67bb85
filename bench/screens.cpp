// The whole game in one run, at 1280 x 720 on the offscreen software target, over the generated pack:
//   StartUp             - launch finished through the splash to the main menu, frames paced at 60 per
//                         second as the game runs them, the loaders on their own threads; the figures
//                         are the end of loading and the moment the main menu stands alone (which the
//                         splash's 3.5 s and the 0.5 s fade put at 4.0 s at the earliest);
//   Screen/<name>       - one steady frame of a screen (the stage's step, the draw list, the render),
//                         after 16 s in it, so that its ambient bubbles (6 to 15 s each) are as many
//                         as they get;
//   Plain/<name>        - bench/render's plain frame with as many quads as that screen's frame drew;
//   MonkeyMinute        - the desktop host (headless, every frame drawn) played by its monkey for a
//                         minute of game time; its peak resident memory on the software target.
// At the end the table of screens beside their plain frames (for reading, not graded), the start-up and
// the peak resident memory of the run and of the monkey. Screen switches, first visits included, and
// the memory goal are measured in a real window by bench_window_switches.
//
// Every screen shares the caches the start-up filled, as in the game; screens not in the game yet are
// skipped with a message.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include "bench/support/launched_game.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/plain_frame.h"
#include "bench/support/switches.h"
#include "bench/support/times_reporter.h"
#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/scene/view.h"
#include "engine/system/clock.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/kit/screen.h"
#include "game/ocean/game_play_scene.h"

namespace {

using namespace wl;
using bench::shortName;
using Ms = std::chrono::duration<double, std::milli>;
using SteadyClock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 60.0f;
// Ambient bubbles live 6 to 15 s: after this long in a screen their number no longer grows.
constexpr float kSettleSeconds = 16.0f;
// The main menu stands alone at the earliest after the splash's 3.5 s and the 0.5 s fade: 240 frames of
// 1/60 s, the first of them at launch.
constexpr double kMenuFloorFrames = 240.0;
// The bubble game's round lasts 35 s; the steady frame is taken before its end.
constexpr float kLongestSteadySeconds = 30.0f;

bool packPresent() {
    return std::filesystem::exists(std::string(WAVELORN_DEFAULT_ASSETS) + "/res/bubble/bubble.plist");
}

// The game launched over a fresh store (the first day, as on a new install), drawn offscreen.
struct Game : bench::LaunchedGame {
    Game() : LaunchedGame(offscreen()) {}
    static bench::LaunchedGameDesc offscreen() {
        bench::LaunchedGameDesc desc;
        desc.services = {"wavelorn-bench-screens", true, {kWidth, kHeight}, kDt};
        return desc;
    }
};

bool gGameBuilt = false;  // the closing table reports the start-up only if something needed the game

Game& game() {
    static Game g;
    gGameBuilt = true;
    return g;
}

// What each screen's and switch's benchmark found, for the closing table.
struct ScreenFigures {
    int quads = 0;
    int drawCalls = 0;
    double overdraw = 0;
};

// Target pixels the frame's triangles cover, clipped to the target, over the target's own pixels: how
// many times over the frame is filled. The software target's cost follows it, so a screen of a few
// full-screen pictures is set against a plain frame of as many small discs with this in view.
double overdraw(const DrawList& list, float width, float height) {
    const auto& v = list.vertices();
    const auto& idx = list.indices();
    double covered = 0;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
        const float left = std::max(0.0f, std::min({a.x, b.x, c.x}));
        const float right = std::min(width, std::max({a.x, b.x, c.x}));
        const float bottom = std::max(0.0f, std::min({a.y, b.y, c.y}));
        const float top = std::min(height, std::max({a.y, b.y, c.y}));
        if (right <= left || top <= bottom) continue;
        // A triangle's area, scaled down by the share of its bounding box left on the target.
        const double box = (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
                           double(std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
        const double area = std::fabs((b.x - a.x) * double(c.y - a.y) - (c.x - a.x) * double(b.y - a.y)) / 2;
        if (box > 0) covered += area * (right - left) * double(top - bottom) / box;
    }
    return covered / (double(width) * height);
}
std::map<std::string, ScreenFigures> gScreens;
std::map<std::string, double> gPlainOverdraw;

struct ScreenCase {
    const char* name;  // the screen's name in the trace
    Route route;
};
const ScreenCase kScreens[] = {
    {"MainMenuScene", Route::MainMenu},         {"ParentMenuScene", Route::ParentMenu},
    {"GameSelectScene", Route::GameSelect},     {"GamePlayScene", Route::GamePlay},
    {"PuzzleSelectScene", Route::PuzzleSelect}, {"PuzzleGameScene", Route::PuzzleGame},
    {"BubbleGameScene", Route::BubbleGame},     {"Puzzle2SelectScene", Route::Puzzle2Select},
    {"Puzzle2GameScene", Route::Puzzle2Game},
};

// False (and the benchmark skipped) when the game cannot run here.
bool ready(benchmark::State& state) {
    if (!packPresent()) {
        state.SkipWithError("the generated asset pack is not built");
        return false;
    }
    if (!game().launched) {
        state.SkipWithError("the game did not reach the main menu");
        return false;
    }
    return true;
}

// The start-up's figures, the mean of its samples, for the closing lines.
struct StartUpFigures {
    double loadedMs = 0, menuMs = 0, frames = 0;
    int samples = 0;
};
StartUpFigures gStartUp;

void StartUp(benchmark::State& state) {
    if (!packPresent()) {
        state.SkipWithError("the generated asset pack is not built");
        return;
    }
    if (gGameBuilt) {
        state.SkipWithError("runs only before the screens: two games cannot share the services");
        return;
    }
    // Every sample is a start-up of its own: a fresh game over a fresh store, its loaders' threads
    // started anew; only the decoded files may be warm in the system's cache after the first.
    StartUpFigures sum;
    double splashMean = 0, splashWorst = 0;
    for (auto _ : state) {
        Game fresh;
        if (!fresh.launched) {
            state.SkipWithError("the game did not reach the main menu");
            return;
        }
        state.SetIterationTime(fresh.menuMs / 1000.0);
        sum.loadedMs += fresh.loadedMs;
        sum.menuMs += fresh.menuMs;
        sum.frames += fresh.startupFrames;
        splashMean += fresh.splashFrameMeanMs;
        splashWorst = std::max(splashWorst, fresh.splashFrameWorstMs);
        ++sum.samples;
    }
    if (sum.samples == 0) return;
    const double n = sum.samples;
    gStartUp = {sum.loadedMs / n, sum.menuMs / n, sum.frames / n, sum.samples};
    state.counters["loaded_ms"] = gStartUp.loadedMs;
    state.counters["menu_ms"] = gStartUp.menuMs;
    state.counters["splash_frame_ms"] = splashMean / n;
    state.counters["splash_worst_ms"] = splashWorst;
}

// Runs the route's screen at once (no fade), as the only scene; false when it is not in the game yet.
bool show(Route route) {
    Ref<Scene> scene = makeScene(route);
    if (scene == nullptr) return false;
    game().stage().runScene(scene);
    return true;
}

// The ocean explorer's fish rests until a finger leads it: it swims to and fro across open water, so
// the swim, the camera and the hit tests run in its steady frame.
struct OceanSwim {
    GamePlayScene* ocean = nullptr;
    int frame = 0;
    void start() {
        ocean = nullptr;
        Ref<Scene> scene = game().stage().runningScene();
        for (const Ref<Node>& child : scene->children())
            if (auto* layer = dynamic_cast<GamePlayScene*>(child.get())) ocean = layer;
        if (ocean == nullptr) return;
        if (Node* fish = ocean->world()->childWithTag(GamePlayScene::kFishTag).get()) fish->setPosition(a());
    }
    void lead() {
        if (ocean != nullptr && ++frame % 120 == 0) ocean->setFishTarget(frame % 240 == 0 ? a() : b());
    }
    static Vec2 a() { return {2.3f * kWidth, 2.0f * kHeight}; }
    static Vec2 b() { return {2.7f * kWidth, 2.0f * kHeight}; }
};

void ScreenFrame(benchmark::State& state, ScreenCase c) {
    if (!ready(state)) return;
    Game& g = game();
    OceanSwim swim;
    auto settle = [&] {
        if (!show(c.route)) return false;
        swim.start();
        for (int i = 0; i < static_cast<int>(kSettleSeconds / kDt); ++i) {
            swim.lead();
            g.step();
        }
        g.frame();  // uploads whatever the screen shows before anything is timed
        return true;
    };
    if (!settle()) {
        state.SkipWithError("this screen is not in the game yet");
        return;
    }
    double entered = g.stage().time();
    double stepMs = 0;     // the stage's step alone, of every frame measured
    double actionsMs = 0;  // of that, the actions' step
    for (auto _ : state) {
        if (g.stage().time() - entered > kLongestSteadySeconds - kSettleSeconds) {
            state.PauseTiming();
            settle();
            entered = g.stage().time();
            state.ResumeTiming();
        }
        swim.lead();
        const auto before = SteadyClock::now();
        g.step();
        stepMs += Ms(SteadyClock::now() - before).count();
        actionsMs += g.stage().lastActionSeconds() * 1e3;
        g.draw();
    }
    ScreenFigures& f = gScreens[c.name];

    f.quads = static_cast<int>(g.target->stats().quads);
    f.drawCalls = static_cast<int>(g.target->stats().drawCalls);
    f.overdraw = overdraw(g.list, kWidth, kHeight);
    state.counters["quads"] = f.quads;
    state.counters["draw_calls"] = f.drawCalls;
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["step_ms"] = stepMs / frames;
    state.counters["actions_ms"] = actionsMs / frames;
    state.counters["off_target"] = g.list.offTargetQuads();
    state.counters["culled_tris"] = g.target->stats().culledTriangles;
    state.counters["uploads"] = g.target->stats().uploads;
    state.counters["overdraw"] = f.overdraw;
    state.counters["prepared"] = g.target->stats().preparedBlits;
    state.counters["turned"] = g.target->stats().turnedBlits;
    state.counters["prepared_mb"] = static_cast<double>(g.target->preparedBytes()) / (1 << 20);
}

void PlainOfScreen(benchmark::State& state, ScreenCase c) {
    auto found = gScreens.find(c.name);
    if (found == gScreens.end()) {
        state.SkipWithError("needs its Screen/ benchmark first: it gives the count");
        return;
    }
    bench::PlainFrame plain(kWidth, kHeight, found->second.quads);
    for (auto _ : state)
        plain.frame();
    const double fill = overdraw(plain.list(), kWidth, kHeight);
    state.counters["quads"] = plain.stats().quads;
    state.counters["draw_calls"] = plain.stats().drawCalls;
    state.counters["overdraw"] = fill;
    gPlainOverdraw[c.name] = fill;
}

// The desktop host, headless but drawing every frame at 1280 x 720, played by its monkey for one minute
// of game time over every screen; the peak resident memory is the child's own. On the software target,
// which keeps the only copy of every picture, so a GPU target's figure is not this one: the goal of
// 250 MB is read in a real window (bench_window_switches' ScreenMinute).
double gMonkeyPeakMb = 0;

// One full-screen picture, drawn as it is and stretched by 1.25 (a 1024 x 576 picture over 1280 x
// 720): what the software target pays for the stretching that every screen's backgrounds need. The
// renderer stretches a steady picture once into a copy and blits that, so both cost about the same.
void FullScreenPicture(benchmark::State& state) {
    bench::PlainFrame plain(kWidth, kHeight, 1, static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state)
        plain.frame();
    state.counters["prepared"] = plain.stats().preparedBlits;
}

void MonkeyMinute(benchmark::State& state) {
#ifndef WAVELORN_HOST
    state.SkipWithError("the desktop host is not part of this build");
#else
    if (!packPresent()) {
        state.SkipWithError("the generated asset pack is not built");
        return;
    }
    const std::string folder = (std::filesystem::temp_directory_path() / "wavelorn-bench-monkey").string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> args = {WAVELORN_HOST,
                                     "--headless",
                                     "--draw",
                                     "--size",
                                     "1280x720",
                                     "--assets",
                                     WAVELORN_DEFAULT_ASSETS,
                                     "--store",
                                     folder + "/settings.json",
                                     "--seed",
                                     "1",
                                     "--monkey",
                                     "1"};
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto _ : state) {
        const auto start = SteadyClock::now();
        pid_t child = 0;
        if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("the desktop host did not start");
            return;
        }
        // The child's own high-water mark, sampled while it runs: its rusage after exit would also
        // carry this process's peak, which a spawned child inherits at exec.
        const std::string status = "/proc/" + std::to_string(child) + "/status";
        int64_t peakKb = 0;
        int exitStatus = 0;
        while (waitpid(child, &exitStatus, WNOHANG) == 0) {
            if (std::FILE* f = std::fopen(status.c_str(), "r")) {
                char line[256];
                while (std::fgets(line, sizeof line, f) != nullptr) {
                    long long kb = 0;
                    if (std::sscanf(line, "VmHWM: %lld kB", &kb) == 1) peakKb = std::max<int64_t>(peakKb, kb);
                }
                std::fclose(f);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!WIFEXITED(exitStatus) || WEXITSTATUS(exitStatus) != 0) {
            state.SkipWithError("the desktop host did not finish its minute cleanly");
            return;
        }
        gMonkeyPeakMb = static_cast<double>(peakKb) / 1024.0;
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
    }
    state.counters["peak_rss_mb"] = gMonkeyPeakMb;
#endif
}

double peakResidentMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Prints the usual table, then the screens beside their plain frames, the switches, the start-up and
// the peak memory against the goals.
class GoalsReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        // The ratio to the plain frame is for reading: the screens fill two to three and a half times
        // the pixels the plain frame does, many of them blended or stretched, so it is not a goal.
        std::printf("\n%-16s %9s %7s %9s %7s %11s %7s   goal: actions under 5 %%\n", "screen", "frame ms",
                    "quads", "plain ms", "ratio", "overdraw", "actions %");
        for (const ScreenCase& c : kScreens) {
            const std::string name = shortName(c.name);
            const auto screen = time("Screen/" + name), plain = time("Plain/" + name);
            if (!screen) {
                std::printf("%-16s   not measured (not in the game yet, or filtered out)\n", name.c_str());
                continue;
            }
            const int quads = gScreens.count(c.name) ? gScreens[c.name].quads : 0;
            const double step =
                *screen > 0 ? 100.0 * counter("Screen/" + name, "actions_ms").value_or(0) / *screen : 0;
            if (!plain) {
                std::printf("%-16s %9.3f %7d %9s %7s %11s %7.1f   %s\n", name.c_str(), *screen, quads, "", "",
                            "", step, step < 5.0 ? "met" : "MISSED");
                continue;
            }
            const double ratio = *plain > 0 ? *screen / *plain : 0;
            const double fill = gScreens.count(c.name) ? gScreens[c.name].overdraw : 0;
            const double plainFill = gPlainOverdraw.count(c.name) ? gPlainOverdraw[c.name] : 0;
            std::printf("%-16s %9.3f %7d %9.3f %7.2f %5.2f/%-5.2f %7.1f   %s\n", name.c_str(), *screen, quads,
                        *plain, ratio, fill, plainFill, step, step < 5.0 ? "met" : "MISSED");
        }
        if (gStartUp.samples > 0) {
            // The menu can never stand alone before the splash's 3.5 s and the 0.5 s fade: what it
            // says is how far past that floor the start-up took it.
            std::printf(
                "\nstart-up (mean of %d): loading done at %.0f ms (goal: within the 3.5 s splash: %s); main "
                "menu alone at %.0f ms, in frame %.1f (the splash's 3.5 s and fade make it frame %.0f at the "
                "earliest)\n",
                gStartUp.samples, gStartUp.loadedMs, gStartUp.loadedMs <= 3500.0 ? "met" : "MISSED",
                gStartUp.menuMs, gStartUp.frames, kMenuFloorFrames);
        }
        std::printf("peak resident memory of this run, which holds every screen: %.1f MB\n",
                    peakResidentMb());
        if (gMonkeyPeakMb > 0)
            std::printf(
                "peak resident memory of the game over a monkey minute on the software target: %.1f MB\n",
                gMonkeyPeakMb);
    }
};

void registerAll() {
    benchmark::RegisterBenchmark("StartUp", StartUp)
        ->UseManualTime()
        ->Iterations(3)
        ->Unit(benchmark::kMillisecond);
    for (const ScreenCase& c : kScreens) {
        const std::string name = shortName(c.name);
        benchmark::RegisterBenchmark(("Screen/" + name).c_str(), ScreenFrame, c)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Plain/" + name).c_str(), PlainOfScreen, c)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("FullScreenPicture/scale_percent", FullScreenPicture)
        ->Arg(100)
        ->Arg(125)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MonkeyMinute", MonkeyMinute)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    registerAll();
    GoalsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
