// One frame of 1,200 sprites from one sheet over a full-screen background, 1280 x 720, drawn by the
// engine into the offscreen software target, against the same quads sent by hand in one
// SDL_RenderGeometry call. The software target is bound by filling pixels, so the ratio shows what the
// engine adds: walking the tree, building the draw list and converting it for SDL.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/plain_frame.h"
#include "bench/support/times_reporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/scene.h"
#include "engine/services.h"
#include "engine/sprite.h"
#include "engine/stage.h"
#include "engine/texture.h"

namespace {

using namespace wl;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 1200;
constexpr int kCell = 64;  // frame size in the sheet, pixels
constexpr int kSheet = 512;

struct Fixture {
    Fixture() {
        services().stage = &stage;
        sheet = bench::makeDiscSheet();
        background = bench::makeGradient(kWidth, kHeight);
        target = SdlRenderer::createOffscreen(kWidth, kHeight);
        scene = Scene::create("RenderBench");
        auto bg = Sprite::createWithTexture(background);
        bg->setPosition(kWidth * 0.5f, kHeight * 0.5f);
        scene->addChild(bg, -1);
        uint32_t seed = 12345;
        auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
        for (int i = 0; i < kSprites; ++i) {
            SpriteFrameDesc d;
            const int f = i % 64;
            d.rect = {static_cast<float>((f % 8) * kCell), static_cast<float>((f / 8) * kCell), kCell, kCell};
            d.sourceSize = {kCell, kCell};
            auto sprite = Sprite::createWithFrame(SpriteFrame::create(sheet, d));
            // Whole points, so every sprite is an unscaled, unrotated blit.
            sprite->setPosition(static_cast<float>(32 + next() % (kWidth - 64)),
                                static_cast<float>(32 + next() % (kHeight - 64)));
            scene->addChild(sprite);
        }
        stage.runScene(scene);
        // Warm up: upload both textures before timing.
        stage.draw(list);
        target->render(list, stage.visibleSize(), {0, 0, 0, 255});
        SDL_RenderFlush(target->sdl());
    }
    ~Fixture() { services().stage = nullptr; }

    Stage stage{StageDesc{{kWidth, kHeight}, {}, 1.0f / 60.0f}};
    std::shared_ptr<Texture> sheet, background;
    std::unique_ptr<SdlRenderer> target;
    Ref<Scene> scene;
    DrawList list;
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// The engine's share alone: walking the tree and building the draw list, no pixels.
void EngineDrawListOnly(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        f.list.clear();
        f.stage.draw(f.list);
        benchmark::DoNotOptimize(f.list.vertices().data());
    }
}
BENCHMARK(EngineDrawListOnly)->Unit(benchmark::kMicrosecond);

// The same quads, converted once up front into SDL's own vertices and sent straight to SDL: one call
// for the background, one for the sprites.
struct HandWritten {
    explicit HandWritten(Fixture& f) : r(f.target->sdl()) {
        f.list.clear();
        f.stage.draw(f.list);
        for (const Vertex& v : f.list.vertices())
            vertices.push_back({{v.x, kHeight - v.y}, {v.r, v.g, v.b, v.a}, {v.u, v.v}});
        indices.assign(f.list.indices().begin(), f.list.indices().end());
        bg = f.target->gpuTexture(*f.background);
        sheet = f.target->gpuTexture(*f.sheet);
    }
    void frame() {
        // Blending as the engine sends the sheet; the engine's opaque background goes without.
        SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, bg, vertices.data(), 4, indices.data(), 6);
        SDL_RenderGeometry(r, sheet, vertices.data(), static_cast<int>(vertices.size()), indices.data() + 6,
                           static_cast<int>(indices.size()) - 6);
        SDL_RenderFlush(r);
    }
    SDL_Renderer* r;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    SDL_Texture* bg = nullptr;
    SDL_Texture* sheet = nullptr;
};

void engineFrame(Fixture& f) {
    f.list.clear();
    f.stage.draw(f.list);
    f.target->render(f.list, f.stage.visibleSize(), {0, 0, 0, 255});
    SDL_RenderFlush(f.target->sdl());  // the software renderer draws when its queue is flushed
}

// The engine's frame and the hand-written one in turns, each timed on its own, the first of the pair
// changing every iteration: on a shared machine both sides then see the same load, and their ratio
// holds still where two benchmarks run one after the other drift apart.
void EngineAgainstHandWritten(benchmark::State& state) {
    Fixture& f = fixture();
    HandWritten hand(f);
    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, handSeconds = 0;
    bool engineFirst = true;
    for (auto _ : state) {
        for (int side = 0; side < 2; ++side) {
            const bool engine = (side == 0) == engineFirst;
            const auto start = Clock::now();
            if (engine) {
                engineFrame(f);
            } else {
                hand.frame();
            }
            (engine ? engineSeconds : handSeconds) +=
                std::chrono::duration<double>(Clock::now() - start).count();
        }
        engineFirst = !engineFirst;
    }
    const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["engine_ms"] = engineSeconds * 1e3 / n;
    state.counters["hand_ms"] = handSeconds * 1e3 / n;
    state.counters["ratio"] = handSeconds > 0 ? engineSeconds / handSeconds : 0;
    state.counters["draw_calls"] = f.target->stats().drawCalls;
    state.counters["quads"] = f.target->stats().quads;
}
BENCHMARK(EngineAgainstHandWritten)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the engine's frame against the hand-written one.
class RatioReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto engine = counter("EngineAgainstHandWritten", "engine_ms");
        const auto hand = counter("EngineAgainstHandWritten", "hand_ms");
        const auto ratio = counter("EngineAgainstHandWritten", "ratio");
        if (!engine || !hand || !ratio) return;
        const double calls = counter("EngineAgainstHandWritten", "draw_calls").value_or(0);
        std::printf("\nengine frame        %.3f ms, %g draw calls (texture or blend changes: 2)\n", *engine,
                    calls);
        std::printf("hand-written SDL    %.3f ms\n", *hand);
        std::printf("ratio               %.3f, the two in turns (goal: at most 1.15)\n", *ratio);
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
