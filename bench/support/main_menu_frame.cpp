/*
 * Brings the main menu to its steady state once, in the constructor, by stepping it undrawn, and
 * then draws it frame by frame for as long as the caller asks. The quad count comes from the list
 * of the latest frame, so it means something only after one has been drawn.
 */
#include "bench/support/main_menu_frame.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/scene/scene.h"
#include "game/menus/main_menu_scene.h"

namespace wl::bench {

namespace {
constexpr float kDt = 0.016666668f;  // seconds
constexpr Size kScreen{1280, 720};
constexpr int kSettleFrames = 16 * 60;
}  // namespace

bool packPresent() {
    return std::filesystem::exists(std::string(WAVELORN_DEFAULT_ASSETS) + "/res/bubble/bubble.plist");
}

MainMenuFrame::MainMenuFrame() : world_({"wavelorn-bench-store", false, kScreen, kDt}) {
    world_.files().addSearchPath("res");
    world_.frames().addSheet("res/bubble/bubble.plist");
    world_.stage().runScene(MainMenuScene::createScene());
    for (int i = 0; i < kSettleFrames; ++i) {
        world_.step(kDt);
    }
    target_ = SdlRenderer::createOffscreen(static_cast<int>(kScreen.width), static_cast<int>(kScreen.height));
}

void MainMenuFrame::frame(double* stepSeconds) {
    // Finished loads answer before the clock starts, so their cost stays out of stepSeconds.
    world_.textures().pumpCallbacks();
    const auto start = std::chrono::steady_clock::now();
    world_.stage().step(kDt);
    if (stepSeconds)
        *stepSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    list_.clear();
    world_.stage().draw(list_);
    target_->render(list_, kScreen, {0, 0, 0, 255});
    SDL_RenderFlush(target_->sdl());  // the software renderer draws when its queue is flushed
}

int MainMenuFrame::bubbles() const {
    Ref<Scene> scene = world_.stage().runningScene();
    int count = 0;
    // Bubbles are told apart by depth: 90, or 100 without a name, so a named node at 100 is not
    // counted.
    for (const Ref<Node>& child : scene->children().front()->children())
        if (child->zOrder() == 90 || (child->zOrder() == 100 && child->name().empty())) ++count;
    return count;
}

}  // namespace wl::bench
