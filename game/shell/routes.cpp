#include "game/app/routes.h"

#include "engine/graphics/texture_cache.h"
#include "engine/scene/scheduler.h"
#include "engine/scene/stage.h"
#include "engine/system/services.h"
#include "game/creatures/bubble_game_scene.h"
#include "game/kit/screen.h"
#include "game/loading/splash_screen.h"
#include "game/menus/game_select_scene.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/parent_menu_scene.h"
#include "game/ocean/game_play_scene.h"
#include "game/puzzle/puzzle_game_scene.h"
#include "game/puzzle/puzzle_select_scene.h"
#include "game/puzzle2/puzzle2_game_scene.h"
#include "game/puzzle2/puzzle2_select_scene.h"

namespace wl {

namespace {

Ref<Scene> buildScene(Route route) {
    switch (route) {
        case Route::MainMenu:
            return createScene<MainMenuScene>();
        case Route::ParentMenu:
            return createScene<ParentMenuScene>();
        case Route::GameSelect:
            return createScene<GameSelectScene>();
        case Route::GamePlay:
            return createScene<GamePlayScene>();
        case Route::BubbleGame:
            return createScene<BubbleGameScene>();
        case Route::PuzzleSelect:
            return createScene<PuzzleSelectScene>();
        case Route::PuzzleGame:
            return createScene<PuzzleGameScene>();
        case Route::Puzzle2Select:
            return createScene<Puzzle2SelectScene>();
        case Route::Puzzle2Game:
            return createScene<Puzzle2GameScene>();
    }
    return nullptr;
}

// The menus and choosers are passed through on every trip into an activity.
bool isMenu(Route route) {
    switch (route) {
        case Route::MainMenu:
        case Route::ParentMenu:
        case Route::GameSelect:
        case Route::PuzzleSelect:
        case Route::Puzzle2Select:
            return true;
        default:
            return false;
    }
}

// The menus reached from a screen by its buttons and back key. Their pictures stay in the cache once
// loaded, so decoding them ahead costs no memory a first visit would not cost anyway.
std::vector<Route> menusAfter(Route route) {
    switch (route) {
        case Route::MainMenu:
            return {Route::GameSelect};
        case Route::GameSelect:
            return {Route::PuzzleSelect, Route::Puzzle2Select};
        default:
            return {};
    }
}

}  // namespace

std::vector<std::string> picturesOf(Route route, int choice) {
    switch (route) {
        case Route::MainMenu:
            return MainMenuScene::pictures();
        case Route::GameSelect:
            return GameSelectScene::pictures();
        case Route::PuzzleSelect:
            return PuzzleSelectScene::pictures();
        case Route::Puzzle2Select:
            return Puzzle2SelectScene::pictures();
        case Route::GamePlay:
            return GamePlayScene::pictures();
        case Route::Puzzle2Game:
            return choice >= 0 ? Puzzle2GameScene::pictures(choice) : std::vector<std::string>{};
        default:
            return {};
    }
}

std::vector<std::string> soundsOf(Route route) {
    return route == Route::MainMenu ? GamePlayScene::effects() : std::vector<std::string>{};
}

namespace {

bool oceanShown() {
    Stage* stage = services().stage;
    Ref<Scene> shown = stage != nullptr ? stage->runningScene() : nullptr;
    return shown && shown->screenName() == GamePlayScene::kScreenName;
}

bool showsCreatures(Route route) {
    return route == Route::PuzzleSelect || route == Route::PuzzleGame || route == Route::BubbleGame;
}

// The start-up decodes the ocean's tiles and the creatures' skeleton pages, but a picture holds its
// decoded pixels only until it is first drawn, and each set belongs to one part of the game: the
// tiles (48 MB at 720 pixels high) to the ocean, the pages (12 MB) to the creature puzzles and the
// bubble game (the main menu's three creatures are drawn at once). Those not drawn yet rest while the
// child is elsewhere: the pages once any other screen stands alone, the tiles as the ocean is left
// (the ocean's first view has drawn those it shows). The card that leads back, or else the build,
// has them decoded again on the worker.
void bringBackFor(Route route) {
    TextureCache* textures = services().textures;
    if (textures == nullptr) return;
    if (route == Route::GamePlay) textures->decodeAhead(oceanTileList(visiblePixelHeight()));
    if (showsCreatures(route)) textures->decodeAhead(skeletonPageList());
}

void decodePicturesAhead(Route route, int choice) {
    TextureCache* textures = services().textures;
    if (!textures) return;
    std::vector<std::string> pictures = picturesOf(route, choice);
    if (!pictures.empty()) textures->decodeAhead(pictures);
}

}  // namespace

void decodeAheadFor(Route route, int choice) {
    // The build's own pictures first: it waits for any it finds still being decoded.
    decodePicturesAhead(route, choice);
    bringBackFor(route);
}

namespace {

// Lets go of the pictures that only the texture cache holds. The start-up's stay, since the ocean and
// the puzzles count on finding them there, and so do the menus' (see makeScene).
void releaseUnheld() {
    if (TextureCache* textures = services().textures)
        textures->releaseUnused(splashImageList(visiblePixelHeight()));
}

// What a new scene makes of the pictures before it: as soon as it is built, those decoded ahead for
// a choice the child did not make go (the screen still shown holds its own), and the ocean's tiles
// rest if it leaves the ocean; once it stands alone after its fade, those the screen before held go
// too, and the skeleton pages rest unless it shows creatures. A scene dropped before it was shown
// lets nothing more go.
void releaseLeftBehind(const Ref<Scene>& scene, Route route, bool leftOcean) {
    releaseUnheld();
    TextureCache* textures = services().textures;
    if (textures != nullptr && leftOcean) textures->rest(oceanTileList(visiblePixelHeight()));
    Stage* stage = services().stage;
    if (stage == nullptr) return;
    auto timer = std::make_shared<TimerId>(kNoTimer);
    std::weak_ptr<Scene> made = scene;
    *timer = stage->scheduler().everyFrame([stage, timer, made, route](float) {
        Ref<Scene> shown = made.lock();
        if (shown && (stage->inTransition() || stage->runningScene() != shown)) return;
        stage->scheduler().unschedule(*timer);
        if (!shown) return;
        releaseUnheld();
        TextureCache* cache = services().textures;
        if (cache != nullptr && !showsCreatures(route)) cache->rest(skeletonPageList());
    });
}

}  // namespace

Ref<Scene> makeScene(Route route) {
    const bool leftOcean = route != Route::GamePlay && oceanShown();
    Ref<Scene> scene;
    {
        // What a menu loads as it is built stays in the texture cache when a return to the main menu
        // lets go of the rest, so that opening it again costs no decoding; an activity's pictures go.
        TextureCache::KeepScope keep(isMenu(route) ? services().textures : nullptr);
        scene = buildScene(route);
    }
    if (scene) {
        releaseLeftBehind(scene, route, leftOcean);
        bringBackFor(route);
        for (Route next : menusAfter(route))
            decodePicturesAhead(next, -1);
    }
    return scene;
}

bool goTo(Route route) {
    Ref<Scene> next = makeScene(route);
    if (next == nullptr) return false;
    switchScene(next);
    return true;
}

Route activityRoute(int index) {
    switch (index) {
        case 0:
            return Route::GamePlay;
        case 1:
            return Route::PuzzleSelect;
        case 2:
            return Route::BubbleGame;
        case 3:
            return Route::Puzzle2Select;
        default:
            return Route::MainMenu;
    }
}

}  // namespace wl
