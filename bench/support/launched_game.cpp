#include "bench/support/launched_game.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/scene/scene.h"
#include "game/app/game_app.h"
#include "hosts/common/freed_pictures.h"

namespace wl::bench {

namespace {
using Ms = std::chrono::duration<double, std::milli>;
using SteadyClock = std::chrono::steady_clock;
constexpr int kMostStartUpFrames = 600;  // ten seconds, far beyond the splash's 3.5 s
}  // namespace

LaunchedGame::LaunchedGame(const LaunchedGameDesc& desc) : host(desc.services) {
    const int w = static_cast<int>(desc.services.visibleSize.width);
    const int h = static_cast<int>(desc.services.visibleSize.height);
    if (desc.window) {
        WindowDesc window;
        window.width = w;
        window.height = h;
        target = SdlRenderer::createWindow(window);
    } else {
        target = SdlRenderer::createOffscreen(w, h);
    }
    // As the desktop host does on a GPU target.
    if (target && !target->software()) mapPicturesApart();
    if (target) host.textures().setRendererMaxSide(target->maxTextureSide());
    launched = target && launch();
}

void LaunchedGame::step() {
    host.step(host.stage().frameInterval());
}

void LaunchedGame::draw() {
    list.clear();
    host.stage().draw(list);
    target->render(list, host.stage().visibleSize(), {0, 0, 0, 255});
    if (target->window()) {
        target->present();
    } else {
        SDL_RenderFlush(target->sdl());  // the software renderer draws when its queue is flushed
    }
}

std::string LaunchedGame::shown() const {
    Ref<Scene> scene = stage().runningScene();
    return scene ? scene->screenName() : std::string();
}

bool LaunchedGame::standing(const std::string& screen) const {
    return !stage().inTransition() && shown() == screen;
}

bool LaunchedGame::launch() {
    const auto start = SteadyClock::now();
    if (!host.launch(std::make_unique<GameApp>())) return false;
    auto next = start;
    double work = 0;
    int splashFrames = 0;
    // Paced as the game runs, so the loaders' workers get the time they would get.
    while (startupFrames < kMostStartUpFrames) {
        const auto before = SteadyClock::now();
        const bool onSplash = shown() == "SplashScreen";
        frame();
        ++startupFrames;
        const double took = Ms(SteadyClock::now() - before).count();
        if (onSplash) {
            work += took;
            ++splashFrames;
            splashFrameWorstMs = std::max(splashFrameWorstMs, took);
        }
        const double since = Ms(SteadyClock::now() - start).count();
        // The sheets load in order: the last one's frame means the whole manifest is in.
        if (loadedMs == 0 && host.frames().has("bubble.png")) loadedMs = since;
        if (standing("MainMenuScene")) {
            menuMs = since;
            break;
        }
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
    }
    splashFrameMeanMs = splashFrames > 0 ? work / splashFrames : 0;
    return menuMs > 0;
}

}  // namespace wl::bench
