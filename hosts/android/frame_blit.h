#pragma once
// The game's picture copied into a window buffer of another size: scaled (nearest pixel) into its
// letterbox, the bars black. The phone's surface keeps the game's first size almost always, and then
// this is a straight copy of rows.

#include <cstdint>

#include "engine/letterbox.h"

namespace wl {

// 32-bit pixels in rows; stride in bytes from one row to the next.
struct PixelRows {
    uint8_t* bytes = nullptr;
    int width = 0;   // pixels
    int height = 0;  // pixels
    int stride = 0;  // bytes
};

// Fills the whole target: the source scaled into box (in target pixels), black elsewhere.
void blitLetterboxed(const PixelRows& source, const PixelRows& target, const Letterbox& box);

}  // namespace wl
