/*
 * Fits the game's picture into a surface and maps surface points back through that box; toGame
 * needs the same game size the box was fitted with.
 */
#include "engine/system/letterbox.h"

#include <algorithm>

namespace wl {

Letterbox fitLetterbox(Size game, Size surface) {
    Letterbox box;
    box.width = surface.width;
    box.height = surface.height;
    if (game.width <= 0.0f || game.height <= 0.0f || surface.width <= 0.0f || surface.height <= 0.0f) {
        return box;
    }
    // The tighter axis decides: a 100 by 100 game in a 300 by 200 surface gets scale 2 and x 50.
    box.scale = std::min(surface.width / game.width, surface.height / game.height);
    box.width = game.width * box.scale;
    box.height = game.height * box.scale;
    box.x = (surface.width - box.width) * 0.5f;
    box.y = (surface.height - box.height) * 0.5f;
    return box;
}

Vec2 Letterbox::toGame(Vec2 surfacePoint, Size game) const {
    const float s = scale > 0.0f ? scale : 1.0f;
    return {(surfacePoint.x - x) / s, game.height - (surfacePoint.y - y) / s};
}

}  // namespace wl
