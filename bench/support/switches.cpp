/*
 * Lists the switches to be timed and does what a card's tap does ahead of one. A benchmark builds
 * both screens from a row's routes and recognises them by its names, so the two must agree.
 */
#include "bench/support/switches.h"

#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "game/app/setting_keys.h"

namespace wl::bench {

// The window benchmark files its figures under the two names, so a pair may appear only once. A
// row with the same screen at both ends replaces it with a new one of its kind.
const SwitchCase kSwitches[19] = {
    {"MainMenuScene", Route::MainMenu, "GameSelectScene", Route::GameSelect},
    {"MainMenuScene", Route::MainMenu, "ParentMenuScene", Route::ParentMenu},
    {"ParentMenuScene", Route::ParentMenu, "MainMenuScene", Route::MainMenu},
    {"GameSelectScene", Route::GameSelect, "MainMenuScene", Route::MainMenu},
    {"GameSelectScene", Route::GameSelect, "GamePlayScene", Route::GamePlay, true},
    {"GameSelectScene", Route::GameSelect, "PuzzleSelectScene", Route::PuzzleSelect, true},
    {"GameSelectScene", Route::GameSelect, "BubbleGameScene", Route::BubbleGame, true},
    {"GameSelectScene", Route::GameSelect, "Puzzle2SelectScene", Route::Puzzle2Select, true},
    {"GamePlayScene", Route::GamePlay, "GameSelectScene", Route::GameSelect},
    {"PuzzleSelectScene", Route::PuzzleSelect, "PuzzleGameScene", Route::PuzzleGame, true},
    {"PuzzleSelectScene", Route::PuzzleSelect, "GameSelectScene", Route::GameSelect},
    {"PuzzleGameScene", Route::PuzzleGame, "PuzzleSelectScene", Route::PuzzleSelect},
    {"PuzzleGameScene", Route::PuzzleGame, "PuzzleGameScene", Route::PuzzleGame},
    {"BubbleGameScene", Route::BubbleGame, "GameSelectScene", Route::GameSelect},
    {"BubbleGameScene", Route::BubbleGame, "BubbleGameScene", Route::BubbleGame},
    {"Puzzle2SelectScene", Route::Puzzle2Select, "Puzzle2GameScene", Route::Puzzle2Game, true},
    {"Puzzle2SelectScene", Route::Puzzle2Select, "GameSelectScene", Route::GameSelect},
    {"Puzzle2GameScene", Route::Puzzle2Game, "Puzzle2SelectScene", Route::Puzzle2Select},
    {"Puzzle2GameScene", Route::Puzzle2Game, "Puzzle2GameScene", Route::Puzzle2Game},
};

void tapCard(const SwitchCase& c) {
    if (!c.card) return;
    // Stays -1 for a card that leads to no stored choice, or when no settings are installed; a
    // puzzle never chosen reads as 0.
    int choice = -1;
    if (Settings* store = services().settings) {
        if (c.toRoute == Route::Puzzle2Game) choice = store->getInt(keys::kCurrPuzzle2Select, 0);
        if (c.toRoute == Route::PuzzleGame) choice = store->getInt(keys::kCurrPuzzleSelect, 0);
    }
    decodeAheadFor(c.toRoute, choice);
}

std::string shortName(const std::string& screen) {
    const std::string suffix = "Scene";
    // Only a longer name is cut, so "Scene" alone stays whole. "MainMenuScene" has 13 letters: the
    // last five match and the first eight are returned.
    if (screen.size() > suffix.size() &&
        screen.compare(screen.size() - suffix.size(), suffix.size(), suffix) == 0)
        return screen.substr(0, screen.size() - suffix.size());
    return screen;
}

}  // namespace wl::bench
