// Every switch between screens in a real window: the game drawn by SDL's GL-backed renderer into a
// 1280 x 720 window on a virtual X display (Xvfb, started here when no display is given), frames paced
// at 60 per second as the desktop host paces them. One iteration is one switch as its control makes it:
// the next screen built inside a frame, then every frame of the 0.5 s fade and the new screen's first
// second. A frame's time is its whole work: the build when it has one, the step, the draw and the
// present. The goal: no frame of a switch over 33 ms (two frames' time), so a switch drops at most
// one frame.
//
// Last, ScreenMinute: a minute of visiting every screen in that window, as a child goes round the
// game (each activity from the chooser and back, the parents' area from the main menu), a few seconds
// on each, a card tapped half a second before the switch it makes, as the game's cards are; its
// figure is the peak resident memory of the whole process over that minute, driver included (the
// high-water mark is reset as it starts, so the switches before it count only by what they left
// behind; run alone, it follows the start-up). The goal: at or under 250 MB.
//
// Skipped with a message where no display can be had or the pack is not built.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "bench/support/launched_game.h"
#include "bench/support/main_menu_frame.h"
#include "bench/support/switches.h"
#include "bench/support/times_reporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/scene.h"
#include "game/app/routes.h"
#include "game/kit/screen.h"

extern char** environ;

namespace {

using namespace wl;
using bench::shortName;
using Ms = std::chrono::duration<double, std::milli>;
using SteadyClock = std::chrono::steady_clock;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kGoalMs = 33.0;
// Frames after the fade's end that still count: the new screen's first second.
constexpr int kFramesAfter = 60;

// A virtual X display of our own, for the life of the program; none when DISPLAY is set already.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        if (std::getenv("DISPLAY") != nullptr) return;
        int n = 200 + ::getpid() % 100;
        while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
               std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            ++n;
        const std::string name = ":" + std::to_string(n);
        std::vector<std::string> args = {"Xvfb", name, "-screen", "0", "1400x900x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", 1, 0);
        posix_spawn_file_actions_adddup2(&quiet, 1, 2);
        if (posix_spawnp(&pid_, "Xvfb", &quiet, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
        for (int i = 0; i < 100 && pid_ > 0 && !std::filesystem::exists(socket); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (pid_ > 0 && std::filesystem::exists(socket)) setenv("DISPLAY", name.c_str(), 1);
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  private:
    pid_t pid_ = -1;
};

struct Game : bench::LaunchedGame {
    Game() : LaunchedGame(inWindow()) {}
    static bench::LaunchedGameDesc inWindow() {
        bench::LaunchedGameDesc desc;
        desc.services = {"wavelorn-bench-window", true, {kWidth, kHeight}, kDt};
        desc.window = true;
        return desc;
    }
};

Game* gGame = nullptr;

// Frames paced at 60 per second; returns the work of each.
class Pacer {
  public:
    Pacer() : next_(SteadyClock::now()) {}
    template <class Work>
    double frame(Work&& work) {
        const auto start = SteadyClock::now();
        work();
        const double took = Ms(SteadyClock::now() - start).count();
        next_ = std::max(next_ + std::chrono::microseconds(16667), SteadyClock::now());
        std::this_thread::sleep_until(next_);
        return took;
    }

  private:
    SteadyClock::time_point next_;
};

// The process's high-water mark of resident memory, MB (0 where the system does not say).
double peakResidentMb() {
    double mb = 0;
    if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f) != nullptr) {
            long long kb = 0;
            if (std::sscanf(line, "VmHWM: %lld kB", &kb) == 1) mb = static_cast<double>(kb) / 1024.0;
        }
        std::fclose(f);
    }
    return mb;
}

// From here on the high-water mark is what is resident now (Linux: /proc/self/clear_refs).
void resetPeakResident() {
    if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

// A child's round of the game: every screen, each entered from where its control is.
const Route kRound[] = {
    Route::GameSelect,    Route::GamePlay,    Route::GameSelect,  Route::BubbleGame,    Route::GameSelect,
    Route::PuzzleSelect,  Route::PuzzleGame,  Route::PuzzleGame,  Route::PuzzleSelect,  Route::GameSelect,
    Route::Puzzle2Select, Route::Puzzle2Game, Route::Puzzle2Game, Route::Puzzle2Select, Route::GameSelect,
    Route::MainMenu,      Route::ParentMenu,  Route::MainMenu,
};
// The tap of a chooser's card leading from one screen to the other, if one does.
void tapCardFor(Route from, Route to) {
    for (const bench::SwitchCase& c : bench::kSwitches)
        if (c.fromRoute == from && c.toRoute == to) bench::tapCard(c);
}

constexpr double kMinuteSeconds = 60.0;
constexpr double kMemoryGoalMb = 250.0;
double gMinutePeakMb = 0, gStartUpPeakMb = 0;
int gMinuteVisits = 0;

void ScreenMinute(benchmark::State& state) {
    if (!gGame || !gGame->launched) {
        state.SkipWithError("no window: no display, or the game did not reach its main menu");
        return;
    }
    Game& g = *gGame;
    const size_t rounds = sizeof kRound / sizeof kRound[0];
    // A little over three seconds a screen: the round's eighteen visits fill the minute.
    const int framesPerVisit = static_cast<int>(kMinuteSeconds * 60.0 / rounds);
    for (auto _ : state) {
        gStartUpPeakMb = peakResidentMb();
        resetPeakResident();
        const auto start = SteadyClock::now();
        Pacer pacer;
        for (size_t visit = 0; visit < rounds; ++visit) {
            pacer.frame([&] {
                switchScene(makeScene(kRound[visit]));
                g.frame();
            });
            for (int i = 1; i < framesPerVisit; ++i)
                pacer.frame([&] {
                    // The next screen's card, if a card leads there, is tapped half a second before.
                    if (i == framesPerVisit - 30 && visit + 1 < rounds)
                        tapCardFor(kRound[visit], kRound[visit + 1]);
                    g.frame();
                });
            ++gMinuteVisits;
        }
        gMinutePeakMb = peakResidentMb();
        state.SetIterationTime(std::chrono::duration<double>(SteadyClock::now() - start).count());
    }
    state.counters["peak_rss_mb"] = gMinutePeakMb;
    state.counters["before_peak_rss_mb"] = gStartUpPeakMb;
}

struct SwitchFigures {
    double worstMs = 0, buildMs = 0;
    int over = 0;  // frames of the switch over the goal
    int worstFrame = 0;
};
std::map<std::string, SwitchFigures> gFigures;

void WindowSwitch(benchmark::State& state, bench::SwitchCase c) {
    if (!gGame || !gGame->launched) {
        state.SkipWithError("no window: no display, or the game did not reach its main menu");
        return;
    }
    Game& g = *gGame;
    SwitchFigures figures;
    for (auto _ : state) {
        // The screen switched from, run at once and drawn for a second, as a child would see it. The
        // next one is built only by the tap, so its first visit is measured as a child meets it.
        Ref<Scene> from = makeScene(c.fromRoute);
        if (!from) {
            state.SkipWithError("this screen is not in the game yet");
            return;
        }
        g.stage().runScene(from);
        Pacer pacer;
        for (int i = 0; i < 60; ++i)
            pacer.frame([&] {
                // A card is tapped half a second before its switch.
                if (i == 30) bench::tapCard(c);
                g.frame();
            });
        double whole = 0;
        int frame = 0, after = 0;
        // The frame of the tap: the control builds the next screen and starts the fade.
        bool built = false;
        whole += pacer.frame([&] {
            const auto start = SteadyClock::now();
            Ref<Scene> to = makeScene(c.toRoute);
            built = to != nullptr;
            if (built) switchScene(std::move(to));
            figures.buildMs = std::max(figures.buildMs, Ms(SteadyClock::now() - start).count());
            g.frame();
        });
        if (!built) {
            state.SkipWithError("this screen is not in the game yet");
            return;
        }
        double worst = whole;
        int worstFrame = 0, over = whole > kGoalMs ? 1 : 0;
        while (after < kFramesAfter && frame < 600) {
            const double took = pacer.frame([&] { g.frame(); });
            ++frame;
            if (g.standing(c.to)) ++after;
            whole += took;
            over += took > kGoalMs;
            if (took > worst) {
                worst = took;
                worstFrame = frame;
            }
        }
        state.SetIterationTime(whole / 1000.0);
        if (worst > figures.worstMs) {
            figures.worstMs = worst;
            figures.worstFrame = worstFrame;
        }
        figures.over = std::max(figures.over, over);
    }
    gFigures[std::string(c.from) + "-" + c.to] = figures;
    state.counters["worst_frame_ms"] = figures.worstMs;
    state.counters["worst_at_frame"] = figures.worstFrame;
    state.counters["build_ms"] = figures.buildMs;
    state.counters["frames_over_goal"] = figures.over;
}

class GoalsReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        if (gMinutePeakMb > 0) {
            std::printf(
                "\npeak resident memory over a minute of every screen in the window (%d visits), the "
                "process's whole: %.1f MB (the peak before it: %.1f MB; goal: at most %.0f MB: %s)\n",
                gMinuteVisits, gMinutePeakMb, gStartUpPeakMb, kMemoryGoalMb,
                gMinutePeakMb <= kMemoryGoalMb ? "met" : "MISSED");
        }
        if (gFigures.empty()) return;
        std::printf("\n%-34s %11s %9s %9s %9s   goal: every frame under %.0f ms\n", "switch in a window",
                    "worst frame", "at frame", "build ms", "over", kGoalMs);
        for (const bench::SwitchCase& c : bench::kSwitches) {
            auto f = gFigures.find(std::string(c.from) + "-" + c.to);
            if (f == gFigures.end()) continue;
            const std::string label = shortName(c.from) + " -> " + shortName(c.to);
            std::printf("%-34s %11.1f %9d %9.1f %9d   %s\n", label.c_str(), f->second.worstMs,
                        f->second.worstFrame, f->second.buildMs, f->second.over,
                        f->second.worstMs < kGoalMs ? "met" : "MISSED");
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    for (const bench::SwitchCase& c : bench::kSwitches) {
        const std::string name = "WindowSwitch/" + shortName(c.from) + "-" + shortName(c.to);
        benchmark::RegisterBenchmark(name.c_str(), WindowSwitch, c)
            ->UseManualTime()
            ->Iterations(3)
            ->Unit(benchmark::kMillisecond);
    }
    // Last, so that the switches meet every screen's first visit.
    benchmark::RegisterBenchmark("ScreenMinute", ScreenMinute)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    VirtualDisplay display;
    std::unique_ptr<Game> game;
    setenv("SDL_VIDEODRIVER", "x11", 1);  // a real window, whatever the shell chose
    if (bench::packPresent() && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        game = std::make_unique<Game>();
        gGame = game.get();
    }
    GoalsReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    gGame = nullptr;
    game.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    benchmark::Shutdown();
    return 0;
}
