// The bubble game's busiest frames: the end of a round, when every bubble left bursts at once, the
// freed creatures swim off and the fifteen sparkles of the fireworks burn over a screen full of
// ambient bubbles. One frame is the stage's step, its draw list and the offscreen software render.
// Beside it, the same number of quads as plain sprites from one sheet, laid out as bench/render does,
// so the ratio shows what the game's scene costs beyond filling its pixels.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/game_services.h"
#include "bench/support/plain_frame.h"
#include "bench/support/times_reporter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/services.h"
#include "game/creatures/bubble_game_scene.h"

namespace {

using namespace wl;

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;
// Seconds of play before the end, so that the ambient bubbles (6 to 15 s each) are as many as ever.
constexpr float kWarmUpSeconds = 15.0f;
// The measured window after the end: the fireworks, from their first sparkle to their last.
constexpr int kFirstFrame = 18;  // 0.3 s
constexpr int kLastFrame = 102;  // 1.7 s

// The game's services as the desktop host sets them up, over the generated asset pack, with the
// bubbles' sheet.
struct Installed : bench::GameServices {
    Installed() : GameServices(desc()) { frames().addSheet("res/bubble/bubble.plist"); }
    static bench::GameServicesDesc desc() {
        bench::GameServicesDesc d;
        d.visibleSize = {kWidth, kHeight};
        d.frameInterval = kFrame;
        d.seed = 42;
        return d;
    }
};

struct BusyEnd {
    Installed installed;
    std::unique_ptr<SdlRenderer> target = SdlRenderer::createOffscreen(kWidth, kHeight);
    DrawList list;
    int frameAfterEnd = 0;

    // A fresh round, played for a while and then ended, stepped to its first firework.
    void restart() {
        installed.stage().runScene(BubbleGameScene::createScene());
        const int warmUp = static_cast<int>(kWarmUpSeconds * 60);
        for (int i = 0; i < warmUp; ++i)
            installed.stage().step(kFrame);
        auto* game =
            dynamic_cast<BubbleGameScene*>(installed.stage().runningScene()->children().front().get());
        game->finishGame();
        for (frameAfterEnd = 0; frameAfterEnd < kFirstFrame; ++frameAfterEnd)
            installed.stage().step(kFrame);
    }
    void frame() {
        installed.stage().step(kFrame);
        list.clear();
        installed.stage().draw(list);
        target->render(list, installed.stage().visibleSize(), {0, 0, 0, 255});
        SDL_RenderFlush(target->sdl());
        ++frameAfterEnd;
    }
};

BusyEnd& busyEnd() {
    static BusyEnd b;
    return b;
}

uint32_t gBusyQuads = 0;  // the most quads one measured frame of the end drew

void BubbleGameEnd(benchmark::State& state) {
    if (!std::filesystem::exists(std::string(WAVELORN_DEFAULT_ASSETS) + "/res/anim/items.xml")) {
        state.SkipWithError("the asset pack is not built: build the assets target first");
        return;
    }
    BusyEnd& b = busyEnd();
    b.restart();
    for (auto _ : state) {
        if (b.frameAfterEnd >= kLastFrame) {
            state.PauseTiming();
            b.restart();
            state.ResumeTiming();
        }
        b.frame();
        gBusyQuads = std::max(gBusyQuads, b.target->stats().quads);
    }
    state.counters["quads"] = static_cast<double>(gBusyQuads);
    state.counters["draw_calls"] = static_cast<double>(b.target->stats().drawCalls);
}
BENCHMARK(BubbleGameEnd)->Unit(benchmark::kMillisecond);

void PlainSpritesOfTheSameCount(benchmark::State& state) {
    if (gBusyQuads == 0) {
        state.SkipWithError("run BubbleGameEnd first: it gives the count");
        return;
    }
    Stage stage{StageDesc{{kWidth, kHeight}, {}, kFrame}};
    Services previous = services();
    services().stage = &stage;
    auto sheet = bench::makeDiscSheet();
    auto scene = Scene::create("PlainSprites");
    auto bg = Sprite::createWithTexture(Texture::create(Image::filled(kWidth, kHeight, 10, 90, 160, 255)));
    bg->setPosition(kWidth * 0.5f, kHeight * 0.5f);
    scene->addChild(bg, -1);
    uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (uint32_t i = 1; i < gBusyQuads; ++i) {
        SpriteFrameDesc d;
        const int f = static_cast<int>(i % 64);
        d.rect = {static_cast<float>((f % 8) * 64), static_cast<float>((f / 8) * 64), 64, 64};
        d.sourceSize = {64, 64};
        auto sprite = Sprite::createWithFrame(SpriteFrame::create(sheet, d));
        sprite->setPosition(static_cast<float>(32 + next() % (kWidth - 64)),
                            static_cast<float>(32 + next() % (kHeight - 64)));
        scene->addChild(sprite);
    }
    stage.runScene(scene);
    auto target = SdlRenderer::createOffscreen(kWidth, kHeight);
    DrawList list;
    for (auto _ : state) {
        stage.step(kFrame);
        list.clear();
        stage.draw(list);
        target->render(list, stage.visibleSize(), {0, 0, 0, 255});
        SDL_RenderFlush(target->sdl());
    }
    state.counters["quads"] = static_cast<double>(target->stats().quads);
    state.counters["draw_calls"] = static_cast<double>(target->stats().drawCalls);
    services() = previous;
}
BENCHMARK(PlainSpritesOfTheSameCount)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the end's frame against the plain one.
class RatioReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto end = time("BubbleGameEnd"), plain = time("PlainSpritesOfTheSameCount");
        if (gBusyQuads == 0 || !end || !plain) return;
        std::printf("\nbubble game end     %.3f ms, at most %u quads\n", *end, gBusyQuads);
        std::printf("plain sprites       %.3f ms\n", *plain);
        std::printf("ratio               %.3f\n", *plain > 0 ? *end / *plain : 0.0);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
