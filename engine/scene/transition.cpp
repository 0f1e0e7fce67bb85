/*
 * Tracks a fade's elapsed time, held at the duration, and derives the cover's opacity from it.
 */
#include "engine/scene/transition.h"

#include <algorithm>

#include "engine/scene/scene.h"

namespace wl {

FadeTransition::FadeTransition(Ref<Scene> from, Ref<Scene> to, float duration)
    : from_(std::move(from)), to_(std::move(to)), duration_(std::max(0.0f, duration)) {}

void FadeTransition::advance(float dt) {
    elapsed_ = std::min<double>(duration_, elapsed_ + dt);
}

// Rises to 1 at the midpoint, then falls: for a duration of 1, both 0.25 and 0.75 elapsed give
// 0.5.
float FadeTransition::blackAlpha() const {
    if (duration_ <= 0.0f) return 0.0f;
    double half = duration_ * 0.5;
    double a = elapsed_ < half ? elapsed_ / half : 1.0 - (elapsed_ - half) / half;
    return static_cast<float>(std::clamp(a, 0.0, 1.0));
}

}  // namespace wl
