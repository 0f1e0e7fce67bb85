#pragma once
// Ambient air bubbles that rise through a screen. A screen launches one every frame from its per-frame
// update. They are spread over four screen widths because the ocean world is that wide: a bubble that
// starts in the first screen width gets a twin four widths further right, where the ocean's background
// repeats its first column. Other screens keep that geometry, so most of their bubbles rise unseen.

#include "engine/system/geometry.h"

namespace wl {

class Node;

// Where and how one bubble rises, from three draws of the lrand48-style source.
struct BubblePlan {
    float height = 0.0f;     // points: visible height / 10 / (1..10)
    float scale = 1.0f;      // uniform, makes the frame that tall
    float x = 0.0f;          // points, whole number in 0 .. 4 * visible width - 1
    float startY = -100.0f;  // points, just below the bottom edge
    float endY = 0.0f;       // points, 4.5 visible heights up
    float duration = 0.0f;   // seconds, whole number 6 .. 15
    bool twin = false;       // a second bubble at x + 4 * visible width
    float twinX = 0.0f;
};

// r1 sets the duration, r2 the size, r3 the x position (drawn in that order by launchAmbientBubble).
// frameHeight is the bubble frame's content height in points (0 when the frame is missing).
BubblePlan planBubble(long r1, long r2, long r3, Size visible, float frameHeight);

// Launches one bubble (and its twin, when due) from the sprite frame "bubble.png". Each sprite moves
// straight up at constant speed and then removes itself; nothing else refers to it.
void launchAmbientBubble(Node& bubbleParent, int bubbleZ, Node& twinParent, int twinZ, Size visible);

}  // namespace wl
