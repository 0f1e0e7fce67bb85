/*
 * Turns a Route value into a running scene. makeScene() builds the scene that belongs to a route,
 * and goTo() passes it to switchScene(), so a caller needs no scene class of its own.
 * activityRoute() translates a plain activity number into a route that can then be given to
 * goTo().
 */
#include "game/menus/routes.h"

#include "game/creatures/bubble_game_scene.h"
#include "game/menus/game_select_scene.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/parent_menu_scene.h"
#include "game/menus/screen.h"
#include "game/ocean/game_play_scene.h"
#include "game/puzzle/puzzle_game_scene.h"
#include "game/puzzle/puzzle_select_scene.h"
#include "game/puzzle2/puzzle2_game_scene.h"
#include "game/puzzle2/puzzle2_select_scene.h"

namespace wl {

Ref<Scene> makeScene(Route route) {
    switch (route) {
        case Route::MainMenu:
            return createScene<MainMenuScene>();
        case Route::ParentMenu:
            return createScene<ParentMenuScene>();
        case Route::GameSelect:
            return createScene<GameSelectScene>();
        case Route::BubbleGame:
            return createScene<BubbleGameScene>();
        case Route::GamePlay:
            return createScene<GamePlayScene>();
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

// True means that a scene was built and handed on. switchScene() returns silently when there is no
// stage, and that case still reports true here.
bool goTo(Route route) {
    Ref<Scene> next = makeScene(route);
    if (next == nullptr) return false;
    switchScene(next);
    return true;
}

// The case order is the contract with callers that count activities from 0; an index outside 0 to
// 3, such as -1 or 4, leads to the main menu.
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
