// The node tree's step over the shapes the game's actions really have, 1,000 nodes each:
//   AmbientBubbles - the rising bubbles of every screen: a move to the top, then removal; each one
//                    removed is replaced, so bubbles end and begin at the game's own rate;
//   IdleCreatures  - creatures at rest: a sequence of turns and moves repeated for ever, their rounds
//                    of different lengths so that some end in most frames;
//   EndingFrame    - the frame in which actions end and new ones start: on every one of the 1,000
//                    nodes a move ends and its call-back runs the next;
// and beside them one drawn frame of the steady main menu (its step timed apart), so that the step is
// seen as the share of a frame it is.

#include <benchmark/benchmark.h>

#include "bench/support/main_menu_frame.h"
#include "bench/support/times_reporter.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/scene/actions.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/random.h"
#include "engine/system/services.h"

namespace {

using namespace wl;

constexpr int kNodes = 1000;
constexpr float kDt = 1.0f / 60.0f;  // seconds
constexpr Size kScreen{1280, 720};   // points
constexpr double kSetGoalMs = 0.1;
constexpr double kShareGoal = 0.05;

// A stage of its own running one scene with a layer the nodes go on.
struct Bench {
    Bench() {
        saved = services();
        services().stage = &stage;
        scene = Scene::create("StepBench");
        layer = Layer::create();
        scene->addChild(layer);
    }
    ~Bench() { services() = saved; }
    // The scene's entry: the nodes' actions advance from the next frame on.
    void start() {
        started = true;
        stage.runScene(scene);
        stage.step(kDt);
    }
    void run(benchmark::State& state) {
        if (!started) start();
        for (auto _ : state) {
            stage.step(kDt);
            benchmark::ClobberMemory();
        }
        state.SetItemsProcessed(state.iterations() * kNodes);
        state.counters["nodes"] = static_cast<double>(layer->childCount());
    }

    Services saved;
    bool started = false;
    Stage stage{StageDesc{kScreen, {}, kDt}};
    Ref<Scene> scene;
    Ref<Layer> layer;
};

// A bubble as the screens make one: from below the screen to above it in `seconds`, then gone, and
// in its place a new one when `replace` is set.
void addBubble(Layer* layer, SeededRandom& random, float seconds, bool replace) {
    auto bubble = Node::create();
    bubble->setContentSize({40, 40});
    const float x = static_cast<float>(random.uniform32() % 1280);
    bubble->setPosition(x, -40);
    std::vector<Ref<Action>> steps{act::moveTo(seconds, {x, kScreen.height + 40})};
    if (replace)
        steps.push_back(act::call([layer, &random, seconds] { addBubble(layer, random, seconds, true); }));
    steps.push_back(act::removeSelf());
    bubble->run(act::sequence(std::move(steps)));
    layer->addChild(bubble, 90);
}

void AmbientBubbles(benchmark::State& state) {
    Bench b;
    SeededRandom random(5);
    for (int i = 0; i < kNodes; ++i) {
        // 6 to 15 s, as the screens' bubbles live.
        addBubble(b.layer.get(), random, 6.0f + static_cast<float>(random.uniform32() % 900) / 100.0f, true);
    }
    // Spread the bubbles over their lives, as on a screen entered long ago.
    b.start();
    for (int i = 0; i < 15 * 60; ++i)
        b.stage.step(kDt);
    b.run(state);
}
BENCHMARK(AmbientBubbles)->Unit(benchmark::kMicrosecond);

// A creature-sized node on a grid, the i-th of the set.
Ref<Node> addCreature(Layer* layer, int i) {
    auto creature = Node::create();
    creature->setContentSize({120, 90});
    creature->setPosition(static_cast<float>(i % 40) * 32.0f, static_cast<float>(i / 40) * 28.0f);
    layer->addChild(creature);
    return creature;
}

void IdleCreatures(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < kNodes; ++i) {
        Ref<Node> creature = addCreature(b.layer.get(), i);
        // Rounds of 3.4 to 6.6 s: the creatures do not all turn back in the same frame.
        const float turn = 1.0f + static_cast<float>(i % 17) * 0.05f,
                    bob = 0.7f + static_cast<float>(i % 13) * 0.05f;
        creature->run(
            act::repeatForever(act::sequence({act::rotateBy(turn, 6), act::moveBy(bob, {0, 12}),
                                              act::rotateBy(turn, -6), act::moveBy(bob, {0, -12})})));
    }
    b.run(state);
}
BENCHMARK(IdleCreatures)->Unit(benchmark::kMicrosecond);

// A step that ends in the first frame it advances, then runs the next on its node, as the game's
// call-backs start a creature's next move.
void runNextStep(Node* node, int round) {
    const Vec2 offset = round % 2 == 0 ? Vec2{0, 6} : Vec2{0, -6};
    node->run(act::sequence(
        {act::moveBy(kDt / 2, offset), act::call([node, round] { runNextStep(node, round + 1); })}));
}

void EndingFrame(benchmark::State& state) {
    Bench b;
    for (int i = 0; i < kNodes; ++i) {
        Ref<Node> creature = addCreature(b.layer.get(), i);
        runNextStep(creature.get(), i);
    }
    b.run(state);
}
BENCHMARK(EndingFrame)->Unit(benchmark::kMicrosecond);

void MainMenuFrame(benchmark::State& state) {
    if (!bench::packPresent()) {
        state.SkipWithError("the generated asset pack is not built");
        return;
    }
    bench::MainMenuFrame menu;
    double stepTotal = 0, actionsTotal = 0;
    for (auto _ : state) {
        double step = 0;
        menu.frame(&step);
        stepTotal += step;
        actionsTotal += menu.world().stage().lastActionSeconds();
    }
    const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["step_us"] = stepTotal * 1e6 / frames;
    state.counters["actions_us"] = actionsTotal * 1e6 / frames;
    state.counters["bubbles"] = menu.bubbles();
    state.counters["quads"] = static_cast<double>(menu.quads());
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto menu = reporter.time("MainMenuFrame");  // microseconds
    std::printf("\n%-16s %9s %14s   goal: under %.1f ms for 1,000\n", "set of 1,000", "step ms",
                "of a menu frame", kSetGoalMs);
    for (const char* name : {"AmbientBubbles", "IdleCreatures", "EndingFrame"}) {
        const auto us = reporter.time(name);
        if (!us) continue;
        const double ms = *us / 1000.0;
        std::string share = menu && *menu > 0 ? std::to_string(100.0 * *us / *menu).substr(0, 4) + " %" : "-";
        std::printf("%-16s %9.4f %14s   %s\n", name, ms, share.c_str(), ms < kSetGoalMs ? "met" : "MISSED");
    }
    const auto step = reporter.counter("MainMenuFrame", "step_us");
    const auto actions = reporter.counter("MainMenuFrame", "actions_us");
    if (menu && step && actions && *menu > 0) {
        const double share = *actions / *menu;
        std::printf(
            "main menu: drawn frame %.3f ms, its step %.4f ms, of which its actions %.4f ms: %.1f %% of the "
            "frame (goal: under %.0f %%: %s)\n",
            *menu / 1000.0, *step / 1000.0, *actions / 1000.0, 100.0 * share, 100.0 * kShareGoal,
            share < kShareGoal ? "met" : "MISSED");
    }
    benchmark::Shutdown();
    return 0;
}
