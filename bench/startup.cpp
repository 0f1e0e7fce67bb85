// Start-up and the main menu's frame with the generated pack:
//   LaunchToLoaded  - from launch finished until the last sprite sheet is in the frame cache;
//   MainMenuFrame   - one steady frame of the main menu (step, draw list, offscreen render) with its
//                     hundreds of rising bubbles;
//   PlainSprites    - the same number of plain, still sprites of the bubble frame spread the same way,
//                     drawn the same way: the floor the menu's frame is measured against.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "bench/support/game_services.h"
#include "bench/support/main_menu_frame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/sprite.h"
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
#include "game/kit/screen.h"

namespace {

using namespace wl;

constexpr float kDt = 0.016666668f;
constexpr Size kScreen{1280, 720};

// The services a host installs, over the generated pack.
struct World : bench::GameServices {
    World() : GameServices({"wavelorn-bench-store", false, kScreen, kDt}) {}
    void frame() { step(kDt); }
};

void LaunchToLoaded(benchmark::State& state) {
    if (!bench::packPresent()) {
        state.SkipWithError("the generated asset pack is not built");
        return;
    }
    for (auto _ : state) {
        World world;
        if (!world.launch(std::make_unique<GameApp>())) {
            state.SkipWithError("the game gave up its launch");
            return;
        }
        int frames = 0;
        // Frames paced as the game runs them, so the loaders' workers get the time they would get.
        // The sheets load in order: the last one's frame means the whole manifest is in.
        auto next = std::chrono::steady_clock::now();
        while (!world.frames().has("bubble.png") && frames < 60 * 60) {
            world.frame();
            ++frames;
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        state.counters["frames"] = frames;
    }
}
BENCHMARK(LaunchToLoaded)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int gBubbles = 0;  // sprites alive in the steady main menu, for PlainSprites

void drawFrame(World& world, SdlRenderer& target, DrawList& list) {
    world.frame();
    list.clear();
    world.stage().draw(list);
    target.render(list, kScreen, {0, 0, 0, 255});
    SDL_RenderFlush(target.sdl());
}

void MainMenuFrame(benchmark::State& state) {
    if (!bench::packPresent()) {
        state.SkipWithError("the generated asset pack is not built");
        return;
    }
    bench::MainMenuFrame menu;
    for (auto _ : state)
        menu.frame();
    gBubbles = menu.bubbles();
    state.counters["bubbles"] = gBubbles;
    state.counters["quads"] = static_cast<double>(menu.quads());
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond);

void PlainSprites(benchmark::State& state) {
    if (!bench::packPresent() || gBubbles == 0) {
        state.SkipWithError("needs the pack and MainMenuFrame first");
        return;
    }
    World world;
    world.files().addSearchPath("res");
    world.frames().addSheet("res/bubble/bubble.plist");
    Ref<Scene> scene = Scene::create("PlainSprites");
    SeededRandom place(3);
    for (int i = 0; i < gBubbles; ++i) {
        Ref<Sprite> sprite = Sprite::createFromFrame("bubble.png");
        // Sized as the bubbles are: a tenth of the screen height down to a hundredth.
        const float height = kScreen.height / 10.0f / static_cast<float>(place.uniform32() % 10 + 1);
        sprite->setScale(height / std::max(1.0f, sprite->contentSize().height));
        sprite->setPosition(static_cast<float>(place.uniform32() % 1280),
                            static_cast<float>(place.uniform32() % 720));
        scene->addChild(sprite);
    }
    world.stage().runScene(scene);
    auto target =
        SdlRenderer::createOffscreen(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height));
    DrawList list;
    for (auto _ : state)
        drawFrame(world, *target, list);
    state.counters["sprites"] = gBubbles;
}
BENCHMARK(PlainSprites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
