// The ocean explorer's steady frame (the per-frame update, the actions, the draw list and its pixels in
// the offscreen software target) once its ambient bubbles have reached their steady count, next to the
// render benchmark's plain frame (still 64-point sprites of one sheet over a full-screen background)
// with as many quads as the explorer's frame really draws (those on the target: most of its sprites
// are elsewhere in the world), and their ratio, for reading. The explorer runs on the generated pack.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/game_services.h"
#include "bench/support/plain_frame.h"
#include "bench/support/times_reporter.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "game/loading/splash_screen.h"
#include "game/ocean/game_play_scene.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;
// Bubbles live 6 to 15 s: after this long their count no longer grows.
constexpr float kSettleSeconds = 16.0f;

// The game's services as the desktop host sets them up, with the sheets the start-up loads, as the
// explorer finds them in the game.
struct World : wl::bench::GameServices {
    World() : GameServices(desc()) {
        for (const std::string& sheet : wl::splashSheetList())
            frames().addSheet(sheet);
    }
    static wl::bench::GameServicesDesc desc() {
        wl::bench::GameServicesDesc d;
        d.visibleSize = {1024, 768};
        d.frameInterval = kDt;
        return d;
    }
};

constexpr int kWidth = 1024, kHeight = 768;

size_t countSprites(const wl::Node& node) {
    size_t n = dynamic_cast<const wl::Sprite*>(&node) != nullptr ? 1 : 0;
    for (const auto& child : node.children())
        n += countSprites(*child);
    return n;
}

// Sprites in the running scene once the explorer has settled, and the quads its frame drew (those on
// the target); the plain frame draws as many quads.
size_t gSettledSprites = 0;
int gDrawnQuads = 0;
size_t gSettledBubbles = 0;

void drawFrame(wl::Stage& stage, wl::DrawList& list, wl::SdlRenderer& target) {
    list.clear();
    stage.draw(list);
    target.render(list, stage.visibleSize(), {0, 0, 0, 255});
    SDL_RenderFlush(target.sdl());  // the software renderer draws when its queue is flushed
}

void BM_OceanFrame(benchmark::State& state) {
    World world;
    world.stage().runScene(wl::GamePlayScene::createScene());
    // The fish swims to and fro in open water, so the swim, the camera and the hit tests all run.
    wl::Ref<wl::GamePlayScene> ocean;
    for (const auto& child : world.stage().runningScene()->children()) {
        if (auto layer = std::dynamic_pointer_cast<wl::GamePlayScene>(child)) ocean = layer;
    }
    for (int i = 0; i < static_cast<int>(kSettleSeconds / kDt); ++i)
        world.stage().step(kDt);
    size_t bubbles = 0;
    for (const auto& child : ocean->world()->children())
        bubbles += child->zOrder() == 100;
    gSettledSprites = countSprites(*world.stage().runningScene());
    auto target = wl::SdlRenderer::createOffscreen(kWidth, kHeight);
    const wl::Vec2 a = {2.3f * 1024, 2 * 768}, b = {2.7f * 1024, 2 * 768};
    wl::Node* fish = ocean->world()->childWithTag(wl::GamePlayScene::kFishTag).get();
    fish->setPosition(a);
    wl::DrawList list;
    drawFrame(world.stage(), list, *target);  // uploads the textures before timing
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 120 == 0) ocean->setFishTarget(frame % 240 == 0 ? a : b);
        world.stage().step(kDt);
        drawFrame(world.stage(), list, *target);
    }
    gSettledBubbles = bubbles;
    gDrawnQuads = static_cast<int>(target->stats().quads);
    state.counters["quads"] = gDrawnQuads;
    state.counters["bubbles"] = static_cast<double>(bubbles);
    state.counters["sprites"] = static_cast<double>(gSettledSprites);
}
BENCHMARK(BM_OceanFrame);

// The render benchmark's plain frame (bench/support/plain_frame.h) with as many quads as the explorer
// drew.
void BM_PlainSpriteFrame(benchmark::State& state) {
    if (gDrawnQuads == 0) {
        state.SkipWithError("needs BM_OceanFrame first: it gives the count");
        return;
    }
    wl::bench::PlainFrame plain(kWidth, kHeight, gDrawnQuads);
    for (auto _ : state)
        plain.frame();
    state.counters["quads"] = plain.stats().quads;
}
BENCHMARK(BM_PlainSpriteFrame);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    wl::bench::TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto ocean = reporter.time("BM_OceanFrame"), plain = reporter.time("BM_PlainSpriteFrame");
    if (ocean && plain && *plain > 0.0) {
        std::printf(
            "explorer frame with %zu bubbles (%zu sprites, %d quads drawn): %.3f ms   plain frame of %d "
            "quads: %.3f ms   ratio: %.2f\n",
            gSettledBubbles, gSettledSprites, gDrawnQuads, *ocean / 1e6, gDrawnQuads, *plain / 1e6,
            *ocean / *plain);
    }
    benchmark::Shutdown();
    return 0;
}
