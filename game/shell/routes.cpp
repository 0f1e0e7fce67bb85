#include "game/app/routes.h"

#include "engine/services.h"
#include "engine/texture_cache.h"
#include "game/creatures/bubble_game_scene.h"
#include "game/kit/screen.h"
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

void decodeAheadFor(Route route, int choice) {
    TextureCache* textures = services().textures;
    if (!textures) return;
    std::vector<std::string> pictures = picturesOf(route, choice);
    if (!pictures.empty()) textures->decodeAhead(pictures);
}

Ref<Scene> makeScene(Route route) {
    Ref<Scene> scene;
    {
        // What a menu loads as it is built stays in the texture cache when a return to the main menu
        // lets go of the rest, so that opening it again costs no decoding; an activity's pictures go.
        TextureCache::KeepScope keep(isMenu(route) ? services().textures : nullptr);
        scene = buildScene(route);
    }
    if (scene)
        for (Route next : menusAfter(route))
            decodeAheadFor(next);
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
