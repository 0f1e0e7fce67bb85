/*
 * Reshapes an interval's progress with a curve before it reaches the node. The wrapper keeps the
 * time itself and calls the inner action's start, update and halt, but not its advance.
 */
#include "engine/scene/easing.h"

namespace wl {

// The base is initialised before inner_, so the duration is read before inner is moved from.
Eased::Eased(Ref<IntervalAction> inner, Curve curve)
    : IntervalAction(inner ? inner->duration() : 0.0f), inner_(std::move(inner)), curve_(curve) {}

void Eased::start(Node* target) {
    IntervalAction::start(target);
    if (inner_) inner_->start(target);
}

void Eased::update(float t) {
    if (inner_) inner_->update(curve_ ? curve_(t) : t);
}

void Eased::halt() {
    IntervalAction::halt();
    if (inner_) inner_->halt();
}

namespace ease {

// Maps 0 to 0 and 1 to 1; at 0.5 the shifted t is -0.5 and the result is about 1.088, already past
// the end.
float backOut(float t) {
    constexpr float kOvershoot = 1.70158f;
    t -= 1.0f;
    return t * t * ((kOvershoot + 1.0f) * t + kOvershoot) + 1.0f;
}

}  // namespace ease

namespace act {
Ref<IntervalAction> backOut(Ref<IntervalAction> inner) {
    return makeRef<Eased>(std::move(inner), ease::backOut);
}
}  // namespace act
}  // namespace wl
