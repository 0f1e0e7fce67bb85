#pragma once
// Pictures the engine's own demo draws in code, so that it runs without the game's asset pack.

#include "engine/graphics/image.h"

namespace wl::desktop {

// A little fish facing left, body colour (0..255), with an eye; about 2:1 wide.
Image drawFish(int width, int height, uint8_t r, uint8_t g, uint8_t b);
// A translucent bubble with a bright rim and a highlight.
Image drawBubble(int diameter);
// A rounded button face with a lighter top half.
Image drawButton(int width, int height, uint8_t r, uint8_t g, uint8_t b);

}  // namespace wl::desktop
