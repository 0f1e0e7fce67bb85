/*
 * Pure arithmetic with no stored state: inputs arrive as plain numbers and results go back to the
 * caller. The scale functions work as a pair, one fitting a card to the screen and the other
 * shrinking that result with distance. On release, the rest position supplies the target that the
 * glide time is then measured against.
 */
#include "game/kit/card_strip_math.h"

#include <cmath>

namespace wl {

namespace {
constexpr float kWidthShare = 0.55f;
constexpr float kHeightShare = 0.65f;
constexpr float kShrinkSpan = 1.5f;  // screen widths from the middle at which a card would vanish
constexpr float kFlickSteps = 10.0f;
constexpr float kGlidePerWidth = 0.5f;  // seconds
constexpr int kSecondsPerHour = 3600;
}  // namespace

float cardBaseScale(float imageWidth, float imageHeight, float screenWidth, float screenHeight) {
    if (imageWidth <= 0.0f || imageHeight <= 0.0f) return 1.0f;
    float byWidth = kWidthShare * screenWidth / imageWidth;
    float byHeight = kHeightShare * screenHeight / imageHeight;
    // The tighter limit wins: an 800 x 600 image on a 1280 x 720 screen gives 0.88 by width and
    // 0.78 by height, so 0.78.
    return byHeight > byWidth ? byWidth : byHeight;
}

float cardScaleAt(float baseScale, float offset, float screenWidth) {
    return baseScale * (1.0f - std::fabs(offset) / (kShrinkSpan * screenWidth));
}

int minuteSecond(const std::tm& local) {
    return local.tm_min * 60 + local.tm_sec;
}

int secondsSince(int earlier, int now) {
    // C++ remainders keep the sign, hence the second addition: from 3590 to 5 gives -3585, then
    // 15.
    return ((now - earlier) % kSecondsPerHour + kSecondsPerHour) % kSecondsPerHour;
}

float stripRestX(const std::vector<float>& cardXs, float stripX, float lastStep, float screenWidth,
                 float touchStartX, float touchEndX) {
    if (cardXs.empty()) return stripX;
    float projected = stripX + kFlickSteps * lastStep;
    float middle = screenWidth * 0.5f;
    int best = -1;
    float bestDistance = 0.0f;
    for (size_t i = 0; i < cardXs.size(); ++i) {
        float distance = std::fabs(cardXs[i] + projected - middle);
        if (distance > screenWidth) continue;
        if (best < 0 || distance <= bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best < 0) best = touchStartX < touchEndX ? 0 : static_cast<int>(cardXs.size()) - 1;
    // Undoes the card's own offset: a card at 1280 on a 1280-wide screen rests with the strip at
    // -640.
    return middle - cardXs[static_cast<size_t>(best)];
}

float glideSeconds(float fromX, float toX, float screenWidth) {
    if (screenWidth <= 0.0f) return 0.0f;
    return std::fabs(toX - fromX) * kGlidePerWidth / screenWidth;
}

}  // namespace wl
