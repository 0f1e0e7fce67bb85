#pragma once
// The whole navigation of the game: each screen is reached by its route. The screens' controls decide
// when to go (and what to play or store before and after); the table in game/shell/routes.cpp, above
// every screen, decides what each route builds. Screens see only these names.

#include "engine/ref.h"

namespace wl {

class Scene;

enum class Route {
    MainMenu,
    ParentMenu,
    GameSelect,
    GamePlay,      // the ocean explorer
    PuzzleSelect,  // the creature puzzle chooser
    PuzzleGame,
    BubbleGame,
    Puzzle2Select,  // the scene-puzzle chooser
    Puzzle2Game,
};

// A fresh scene for the route; it holds no layer when the screen's initialisation failed.
Ref<Scene> makeScene(Route route);

// Builds the route's screen and switches to it through the 0.5 s fade. True for every route above;
// false (and nothing happens) only for a value outside them.
bool goTo(Route route);

// The destination of the activity chooser's card `index`: 0 ocean, 1 creature puzzle chooser,
// 2 bubble game, 3 scene-puzzle chooser; any other index leads back to the main menu.
Route activityRoute(int index);

}  // namespace wl
