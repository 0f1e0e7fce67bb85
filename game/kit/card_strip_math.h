#pragma once
// The arithmetic of the card strip: how a card shrinks with its distance from the middle of the screen
// and where a released strip comes to rest. Kept apart from the nodes so it can be checked on its own.

#include <ctime>
#include <vector>

namespace wl {

// The card's base scale: fits the card into 0.55 of the width and 0.65 of the height of the screen.
// A card whose image is missing (no size) keeps scale 1.
float cardBaseScale(float imageWidth, float imageHeight, float screenWidth, float screenHeight);

// Scale of a card whose centre is `offset` points from the middle: the base scale in the middle, two
// thirds of it half a screen width away. Not clamped: far cards are off-screen anyway.
float cardScaleAt(float baseScale, float offset, float screenWidth);

// The wall-clock minute and second as one number, 0..3599: the strip only needs to tell whether the
// finger rested for two seconds or more before it lifted.
int minuteSecond(const std::tm& local);

// Seconds between two minuteSecond() readings, counted forward across the turn of the hour.
int secondsSince(int earlier, int now);

// The strip X at which the released strip rests. cardXs are the cards' X in strip coordinates, in
// index order. The strip is projected ten last steps ahead; the card nearest the middle within one
// screen width wins (the later one on a tie). With none that close, the first card when the touch
// ended to the right of where it started, the last one otherwise. No cards: the strip stays.
float stripRestX(const std::vector<float>& cardXs, float stripX, float lastStep, float screenWidth,
                 float touchStartX, float touchEndX);

// Glide time, seconds: half a second per screen width travelled.
float glideSeconds(float fromX, float toX, float screenWidth);

}  // namespace wl
