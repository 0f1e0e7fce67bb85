// One frame of 1,200 sprites from one sheet over a full-screen background, 1280 x 720, drawn by the
// engine into the offscreen software target, against the same work done by hand in SDL, in two forms:
//   plain  - every sprite at whole points, unscaled, unturned, untinted, against the same quads sent in
//            one SDL_RenderGeometry call: the ratio shows what the engine adds (walking the tree,
//            building the draw list, converting it for SDL);
//   varied - the sprites scaled, a quarter of them turned and half of them tinted, as the game's are,
//            against what a developer would write in SDL: one SDL_RenderCopyExF per sprite with its
//            colour and alpha modulation. Here the engine draws steady stretched and tinted pictures
//            from copies made once, which SDL's software renderer would stretch and tint every frame.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/plain_frame.h"
#include "bench/support/times_reporter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/services.h"

namespace {

using namespace wl;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSprites = 1200;
constexpr int kCell = 64;  // frame size in the sheet, pixels
constexpr int kSheet = 512;

// The way of the varied frame's sprite i: its scale, its turn (degrees, clockwise) and its tint.
struct Way {
    float scale = 1;
    float degrees = 0;
    Color3B tint{255, 255, 255};
    uint8_t opacity = 255;
};
Way wayOf(int i) {
    Way w;
    w.scale = 0.75f + 0.25f * static_cast<float>(i % 4);
    if (i % 4 == 1) w.degrees = static_cast<float>((i * 37) % 360);
    if (i % 2 == 0) w.tint = {static_cast<uint8_t>(155 + i % 100), 200, static_cast<uint8_t>(255 - i % 80)};
    if (i % 8 == 6) w.opacity = 180;
    return w;
}

struct Fixture {
    explicit Fixture(bool withWays) : varied(withWays) {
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
            // Whole points, so every plain sprite is an unscaled, unrotated blit.
            sprite->setPosition(static_cast<float>(32 + next() % (kWidth - 64)),
                                static_cast<float>(32 + next() % (kHeight - 64)));
            if (varied) {
                const Way w = wayOf(i);
                sprite->setScale(w.scale);
                sprite->setRotation(w.degrees);
                sprite->setColor(w.tint);
                sprite->setOpacity(w.opacity);
            }
            scene->addChild(sprite);
            sprites.push_back(sprite);
        }
        stage.runScene(scene);
        // Warm up: upload both textures (and make the steady copies) before timing.
        for (int i = 0; i < 2; ++i) {
            list.clear();
            stage.draw(list);
            target->render(list, stage.visibleSize(), {0, 0, 0, 255});
            SDL_RenderFlush(target->sdl());
        }
    }
    ~Fixture() { services().stage = nullptr; }

    bool varied;
    Stage stage{StageDesc{{kWidth, kHeight}, {}, 1.0f / 60.0f}};
    std::vector<Ref<Sprite>> sprites;
    std::shared_ptr<Texture> sheet, background;
    std::unique_ptr<SdlRenderer> target;
    Ref<Scene> scene;
    DrawList list;
};

Fixture& fixture(bool varied = false) {
    static Fixture plain(false);
    if (!varied) return plain;
    static Fixture ways(true);
    return ways;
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
        if (!f.varied) return;
        for (size_t i = 0; i < f.sprites.size(); ++i) {
            const Sprite& s = *f.sprites[i];
            const Way w = wayOf(static_cast<int>(i));
            const int cell = static_cast<int>(i % 64);
            const float size = kCell * w.scale;
            copies.push_back({{(cell % 8) * kCell, (cell / 8) * kCell, kCell, kCell},
                              {s.x() - size / 2, kHeight - s.y() - size / 2, size, size},
                              w.degrees,
                              w.tint,
                              w.opacity});
        }
    }
    void frame() {
        // Blending as the engine sends the sheet; the engine's opaque background goes without.
        SDL_SetTextureBlendMode(bg, SDL_BLENDMODE_NONE);
        SDL_SetTextureBlendMode(sheet, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderGeometry(r, bg, vertices.data(), 4, indices.data(), 6);
        if (copies.empty()) {
            SDL_RenderGeometry(r, sheet, vertices.data(), static_cast<int>(vertices.size()),
                               indices.data() + 6, static_cast<int>(indices.size()) - 6);
        } else {
            // Each sprite as its own copy: stretched, turned and tinted by SDL as it draws.
            for (const Copy& c : copies) {
                SDL_SetTextureColorMod(sheet, c.tint.r, c.tint.g, c.tint.b);
                SDL_SetTextureAlphaMod(sheet, c.opacity);
                SDL_RenderCopyExF(r, sheet, &c.src, &c.dst, c.degrees, nullptr, SDL_FLIP_NONE);
            }
            SDL_SetTextureColorMod(sheet, 255, 255, 255);
            SDL_SetTextureAlphaMod(sheet, 255);
        }
        SDL_RenderFlush(r);
    }
    struct Copy {
        SDL_Rect src;
        SDL_FRect dst;  // target pixels, y down
        double degrees;
        Color3B tint;
        uint8_t opacity;
    };
    std::vector<Copy> copies;  // the varied frame's sprites, in drawing order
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
void EngineAgainstHandWritten(benchmark::State& state, bool varied) {
    Fixture& f = fixture(varied);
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
    // Both sides draw the same picture: pixels whose colour differs by more than a few steps (the
    // edges of turned discs, which SDL's turning and the engine's split the same way only roughly).
    engineFrame(f);
    const Image engineShot = f.target->capture();
    hand.frame();
    const Image handShot = f.target->capture();
    int differing = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t a = engineShot.pixel(x, y), b = handShot.pixel(x, y);
            for (int shift = 8; shift < 32; shift += 8)
                if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
                    8) {
                    ++differing;
                    break;
                }
        }
    state.counters["differing_pct"] = 100.0 * differing / (static_cast<double>(kWidth) * kHeight);
}
BENCHMARK_CAPTURE(EngineAgainstHandWritten, plain, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EngineAgainstHandWritten, varied, true)->Unit(benchmark::kMillisecond);

// Prints the usual table, then the engine's frame against the hand-written one.
class RatioReporter : public bench::TimesReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* form : {"plain", "varied"}) {
            const std::string name = std::string("EngineAgainstHandWritten/") + form;
            const auto engine = counter(name, "engine_ms");
            const auto hand = counter(name, "hand_ms");
            const auto ratio = counter(name, "ratio");
            if (!engine || !hand || !ratio) continue;
            const double calls = counter(name, "draw_calls").value_or(0);
            std::printf("\n%-7s engine frame      %.3f ms, %g draw calls\n", form, *engine, calls);
            std::printf(
                "%-7s hand-written SDL  %.3f ms (%.2f %% of the pixels differ by more than 8 of 255)\n", form,
                *hand, counter(name, "differing_pct").value_or(0));
            if (form[0] == 'p') {
                std::printf("%-7s ratio             %.3f, the two in turns (goal: at most 1.15)\n", form,
                            *ratio);
            } else {
                std::printf("%-7s ratio             %.3f, the two in turns (the engine's steady copies)\n",
                            form, *ratio);
            }
        }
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
