// GameApp as the application object: what the platform's hooks do at launch and around the background.

#include "engine/audio/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/scene/view.h"
#include "engine/system/files.h"
#include "engine/system/services.h"
#include "game/app/game_app.h"
#include "game/app/languages.h"
#include "game/kit/screen.h"
#include "game/loading/splash_screen.h"
#include "game/menus/main_menu_scene.h"

namespace wl {

namespace {
const char* const kWindowTitle = "Wavelorn";
constexpr float kFrameInterval = 0.016666668f;  // seconds: 1/60 as a float
const char* const kAssetFolder = "res";
}  // namespace

GameApp::~GameApp() = default;

void GameApp::contextAttributes() {
    ContextAttributes attributes;
    attributes.red = attributes.green = attributes.blue = attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.samples = 0;
    if (Stage* stage = services().stage) stage->setContextAttributes(attributes);
}

bool GameApp::launchFinished() {
    Stage* stage = services().stage;
    if (stage == nullptr) return false;
    // A re-created activity finds its view still there.
    std::shared_ptr<View> view = stage->view();
    if (view == nullptr) {
        view = stage->openView(kWindowTitle);
        stage->setView(view);
    }
    view->setFrameStatsShown(false);

    // No design resolution: every screen lays itself out in the view's own size.
    stage->setVisibleSize(view->visibleSize());
    stage->setFrameInterval(kFrameInterval);
    if (FileSystem* files = services().files) files->addSearchPath(kAssetFolder);
    useLanguage(startLanguage());
    stage->runScene(createScene<SplashScreen>());
    return true;
}

// Out of sight the game is out of hearing too: a minimised window or a phone's home screen must not
// go on playing the music or an effect's tail. Coming back, both go on where they stopped.
void GameApp::enteredBackground() {
    if (Stage* stage = services().stage) stage->stopFrames();
    if (AudioEngine* audio = services().audio) {
        audio->pauseAll();
        audio->pauseMusic();
    }
}

void GameApp::enteringForeground() {
    if (AudioEngine* audio = services().audio) {
        audio->resumeMusic();
        audio->resumeAll();
    }
    if (Stage* stage = services().stage) stage->startFrames();
}

bool GameApp::handlesBack() const {
    Stage* stage = services().stage;
    Ref<Scene> scene = stage != nullptr ? stage->runningScene() : nullptr;
    if (scene == nullptr) return false;
    return scene->screenName() != MainMenuScene::kScreenName;
}

}  // namespace wl
