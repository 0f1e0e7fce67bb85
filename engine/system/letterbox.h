#pragma once
// The game keeps the visible size it started with; a window or canvas that later takes another shape
// shows it scaled as large as fits, its aspect kept, with bars on the two sides (or above and below)
// where the shapes differ. Touches are mapped back through the same box.

#include "engine/system/geometry.h"

namespace wl {

struct Letterbox {
    // Where the game is drawn inside the surface, in the surface's units with the origin at the top
    // left (as windows and canvases count), and the surface units per game point.
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;

    // A surface point (origin top left) in game points (origin bottom left). Points on the bars map
    // beyond the game's edges, as a finger sliding off the picture would.
    Vec2 toGame(Vec2 surfacePoint, Size game) const;
};

// The largest box of the game's aspect inside the surface, centred. A surface or game with no area
// gives the whole surface at scale 1.
Letterbox fitLetterbox(Size game, Size surface);

}  // namespace wl
