// The cost of one stage step over 1,000 nodes that each run a move-to and a repeat-forever rotate-by,
// next to a plain loop doing the same arithmetic on an array of structs, and their ratio.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/actions.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/stage.h"

namespace {

constexpr int kNodes = 1000;
constexpr float kDt = 1.0f / 60.0f;
// Long enough that the move never ends while it is measured.
constexpr float kMoveSeconds = 1.0e7f;
constexpr float kTurnSeconds = 2.0f;

void BM_EngineStep(benchmark::State& state) {
    wl::StageDesc desc;
    desc.visibleSize = {1024, 768};
    wl::Stage stage(desc);
    wl::Services saved = wl::services();
    wl::services().stage = &stage;
    auto scene = wl::Scene::create("BenchScene");
    auto layer = wl::Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < kNodes; ++i) {
        auto n = wl::Node::create();
        n->setContentSize({64, 64});
        n->setPosition(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f);
        n->run(wl::act::moveTo(kMoveSeconds, {512, 384}));
        n->run(wl::act::repeatForever(wl::act::rotateBy(kTurnSeconds, 360)));
        layer->addChild(n);
    }
    stage.runScene(scene);
    for (auto _ : state) {
        stage.step(kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    wl::services() = saved;
}
BENCHMARK(BM_EngineStep);

// The same per-frame arithmetic without the engine: the move's progress, its end test and stacking
// offset, and the turn's progress with its end test and wrap into the next round. The end tests allow
// the engine's slack for float frame times.
constexpr double kSlack = 1e-6;
struct Plain {
    float x, y, startX, startY, prevX, prevY, dx, dy;
    double moveElapsed, movePerSecond;
    float rotation, turnStart;
    double turnElapsed, turnPerSecond;
};

void BM_PlainLoop(benchmark::State& state) {
    std::vector<Plain> items(kNodes);
    for (int i = 0; i < kNodes; ++i) {
        Plain& p = items[static_cast<size_t>(i)];
        p.x = p.startX = p.prevX = static_cast<float>(i % 40) * 25.0f;
        p.y = p.startY = p.prevY = static_cast<float>(i / 40) * 30.0f;
        p.dx = 512 - p.x;
        p.dy = 384 - p.y;
        p.moveElapsed = p.turnElapsed = 0.0;
        p.movePerSecond = 1.0 / kMoveSeconds;
        p.turnPerSecond = 1.0 / kTurnSeconds;
        p.rotation = p.turnStart = 0.0f;
    }
    for (auto _ : state) {
        for (Plain& p : items) {
            p.moveElapsed += kDt;
            float t = p.moveElapsed + kSlack >= kMoveSeconds
                          ? 1.0f
                          : static_cast<float>(p.moveElapsed * p.movePerSecond);
            p.startX += p.x - p.prevX;
            p.startY += p.y - p.prevY;
            p.x = p.prevX = p.startX + p.dx * t;
            p.y = p.prevY = p.startY + p.dy * t;
            p.turnElapsed += kDt;
            if (p.turnElapsed + kSlack >= kTurnSeconds) {
                p.turnElapsed -= kTurnSeconds;
                p.turnStart += 360.0f;
            }
            p.rotation = p.turnStart + 360.0f * static_cast<float>(p.turnElapsed * p.turnPerSecond);
        }
        benchmark::DoNotOptimize(items.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
}
BENCHMARK(BM_PlainLoop);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // With repetitions the median stands for the benchmark.
            std::string name = r.benchmark_name();
            bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            if (median) name = name.substr(0, name.rfind("_median"));
            if (median || (r.run_type == Run::RT_Iteration && !medians.count(name))) {
                nanos[name] = r.GetAdjustedRealTime();
                if (median) medians.insert(name);
            }
        }
    }
    std::map<std::string, double> nanos;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto engine = reporter.nanos.find("BM_EngineStep");
    auto plain = reporter.nanos.find("BM_PlainLoop");
    if (engine != reporter.nanos.end() && plain != reporter.nanos.end() && plain->second > 0.0) {
        std::printf("one step: %.4f ms   plain loop: %.4f ms   ratio: %.2f\n", engine->second / 1e6,
                    plain->second / 1e6, engine->second / plain->second);
    }
    benchmark::Shutdown();
    return 0;
}
