#pragma once
// The whole navigation of the game: each screen is reached by its route. The screens' controls decide
// when to go (and what to play or store before and after); the table in game/shell/routes.cpp, above
// every screen, decides what each route builds. Screens see only these names.

#include <string>
#include <vector>

#include "engine/system/ref.h"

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

// A fresh scene for the route; it holds no layer when the screen's initialisation failed. The menus a
// child can go to next from it without choosing have their pictures decoded ahead meanwhile
// (decodeAheadFor). Pictures that nothing holds go from the texture cache as it is built (those
// decoded ahead for another choice) and once it stands alone after its fade (those the screen before
// held), but for the start-up's and the menus'.
Ref<Scene> makeScene(Route route);

// The pictures the route's screen reads from files as it is built, beyond what the start-up loaded:
// decoding them is most of a first visit's build. `choice` is the card that leads there, for a screen
// that builds what was chosen (the scene puzzle's level); -1 for none. Empty where the build reads
// no large picture of its own.
std::vector<std::string> picturesOf(Route route, int choice = -1);
// Has the texture cache decode those pictures on its worker while the screen showing idles, so that
// the build finds them decoded (TextureCache::decodeAhead). Nothing the player sees changes.
void decodeAheadFor(Route route, int choice = -1);

// The sounds the route's screen reads as it is built (the main menu preloads the ocean's effects).
// Reading a sound again costs nothing, so a screen before it may read them a frame at a time.
std::vector<std::string> soundsOf(Route route);

// Builds the route's screen and switches to it through the 0.5 s fade. True for every route above;
// false (and nothing happens) only for a value outside them.
bool goTo(Route route);

// The destination of the activity chooser's card `index`: 0 ocean, 1 creature puzzle chooser,
// 2 bubble game, 3 scene-puzzle chooser; any other index leads back to the main menu.
Route activityRoute(int index);

}  // namespace wl
