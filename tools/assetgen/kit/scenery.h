#pragma once
// Larger pieces of the underwater look shared by backgrounds, cards and the splash: water with light
// rays, a sandy floor, coral, clusters of weed, and small friendly fish and crabs for decoration.
// Coordinates are cairo's (pixels, y down).

#include <cairo.h>

#include <cstdint>

#include "kit/draw.h"

namespace wl::gen {

// Fills (x, y, w, h) with water from `top` to `bottom` colour and soft slanted light rays.
void drawWater(cairo_t* cr, double x, double y, double w, double h, Rgb top, Rgb bottom, uint32_t seed,
               double rays = 1.0);
// A sand floor across the box whose surface undulates around `surfaceY`, with ripples and pebbles.
void drawSandFloor(cairo_t* cr, double x, double w, double surfaceY, double bottomY, uint32_t seed,
                   Rgb sand = palette::kSand);
// Branching coral rising from (bx, by), `height` tall.
void drawCoral(cairo_t* cr, double bx, double by, double height, Rgb color, uint32_t seed);
// Several strands of weed around bx.
void drawWeedCluster(cairo_t* cr, double bx, double by, double height, int strands, uint32_t seed,
                     Rgb color = palette::kWeed);
// A small rising column of bubbles from (bx, by).
void drawBubbleTrail(cairo_t* cr, double bx, double by, double height, double size, uint32_t seed);

// A round friendly fish facing left, centred at (cx, cy), `length` long. `tailSwing` -1..1 bends the
// tail (for swimming frames), `mouthOpen` 0..1 opens the mouth.
struct FishLook {
    Rgb body = palette::kOrange;
    Rgb fin = palette::kYellow;
    Rgb stripe = palette::kWhite;
    bool stripes = true;
};
void drawFriendlyFish(cairo_t* cr, double cx, double cy, double length, const FishLook& look,
                      double tailSwing = 0.0, double mouthOpen = 0.0, bool eyeClosed = false);

// A small crab seen from the front, centred at (cx, cy), `width` wide. `legPhase` moves the legs,
// `clawsUp` 0..1 raises the claws.
void drawFriendlyCrab(cairo_t* cr, double cx, double cy, double width, Rgb color, double legPhase = 0.0,
                      double clawsUp = 0.0);

}  // namespace wl::gen
