// The ocean explorer's steady frame (the per-frame update, the actions and building the draw list)
// once its ambient bubbles have reached their steady count, next to a plain frame of as many still
// sprites, and their ratio. Runs on the generated asset pack.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/draw_list.h"
#include "engine/files.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "engine/stage.h"
#include "engine/texture_cache.h"
#include "game/ocean/game_play_scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Bubbles live 6 to 15 s: after this long their count no longer grows.
constexpr float kSettleSeconds = 16.0f;

const char* const kSheets[] = {
    "res/game/fish_animate.plist", "res/game/crab_animate.plist", "res/game/turtle.plist",
    "res/game/seahorse.plist",     "res/game/octopus.plist",      "res/game/mussel.plist",
    "res/game/starfish.plist",     "res/game/eel.plist",          "res/game/jellyfish.plist",
    "res/game/submarine.plist",    "res/game/game_items.plist",   "res/game/cuttle.plist",
    "res/game/lobster.plist",      "res/game/shark.plist",        "res/game/whale.plist",
    "res/bubble/bubble.plist",
};

// The services a screen reads, over the generated pack.
struct World {
    wl::FileSystem files{WAVELORN_DEFAULT_ASSETS};
    wl::SeededRandom random{7};
    wl::TextureCache textures;
    wl::SpriteFrameCache frames;
    std::unique_ptr<wl::Stage> stage;
    wl::Services saved = wl::services();

    World() {
        files.addSearchPath("res");
        wl::StageDesc desc;
        desc.visibleSize = {1024, 768};
        desc.frameInterval = kDt;
        stage = std::make_unique<wl::Stage>(desc);
        wl::Services s;
        s.files = &files;
        s.random = &random;
        s.textures = &textures;
        s.frames = &frames;
        s.stage = stage.get();
        wl::services() = s;
        for (const char* sheet : kSheets) frames.addSheet(sheet);
    }
    ~World() {
        stage.reset();
        wl::services() = saved;
    }
};

size_t countNodes(const wl::Node& node) {
    size_t n = 1;
    for (const auto& child : node.children()) n += countNodes(*child);
    return n;
}

// Nodes in the running scene once the explorer has settled; shared with the plain frame.
size_t gSettledNodes = 0;

void BM_OceanFrame(benchmark::State& state) {
    World world;
    world.stage->runScene(wl::GamePlayScene::createScene());
    // The fish swims to and fro in open water, so the swim, the camera and the hit tests all run.
    wl::Ref<wl::GamePlayScene> ocean;
    for (const auto& child : world.stage->runningScene()->children()) {
        if (auto layer = std::dynamic_pointer_cast<wl::GamePlayScene>(child)) ocean = layer;
    }
    for (int i = 0; i < static_cast<int>(kSettleSeconds / kDt); ++i) world.stage->step(kDt);
    size_t bubbles = 0;
    for (const auto& child : ocean->world()->children()) bubbles += child->zOrder() == 100;
    gSettledNodes = countNodes(*world.stage->runningScene());
    const wl::Vec2 a = {2.3f * 1024, 2 * 768}, b = {2.7f * 1024, 2 * 768};
    wl::Node* fish = ocean->world()->childWithTag(wl::GamePlayScene::kFishTag).get();
    fish->setPosition(a);
    wl::DrawList list;
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) ocean->setFishTarget(frame % 240 == 0 ? a : b);
        world.stage->step(kDt);
        list.clear();
        world.stage->draw(list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["bubbles"] = static_cast<double>(bubbles);
    state.counters["nodes"] = static_cast<double>(gSettledNodes);
}
BENCHMARK(BM_OceanFrame);

// As many still sprites of one frame in one layer: a frame that does nothing but draw them.
void BM_PlainSpriteFrame(benchmark::State& state) {
    World world;
    const size_t count = gSettledNodes > 0 ? gSettledNodes : 1000;
    auto scene = wl::Scene::create("PlainScene");
    auto layer = wl::Layer::create();
    scene->addChild(layer);
    for (size_t i = 0; i < count; ++i) {
        auto sprite = wl::Sprite::createFromFrame("bubble.png");
        sprite->setPosition(static_cast<float>(i % 40) * 25.0f, static_cast<float>(i / 40) * 30.0f);
        layer->addChild(sprite);
    }
    world.stage->runScene(scene);
    wl::DrawList list;
    for (auto _ : state) {
        world.stage->step(kDt);
        list.clear();
        world.stage->draw(list);
        benchmark::DoNotOptimize(list);
    }
    state.counters["sprites"] = static_cast<double>(count);
}
BENCHMARK(BM_PlainSpriteFrame);

// Prints as usual and keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration) nanos[r.benchmark_name()] = r.GetAdjustedRealTime();
        }
    }
    std::map<std::string, double> nanos;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ocean = reporter.nanos.find("BM_OceanFrame");
    auto plain = reporter.nanos.find("BM_PlainSpriteFrame");
    if (ocean != reporter.nanos.end() && plain != reporter.nanos.end() && plain->second > 0.0) {
        std::printf("explorer frame: %.3f ms   plain frame of %zu sprites: %.3f ms   ratio: %.2f (at most 1.50)\n",
                    ocean->second / 1e6, gSettledNodes, plain->second / 1e6, ocean->second / plain->second);
    }
    benchmark::Shutdown();
    return 0;
}
