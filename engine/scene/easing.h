#pragma once
// Easing: an interval action whose progress is reshaped by a curve.

#include <functional>

#include "engine/scene/action.h"

namespace wl {

class Eased final : public IntervalAction {
  public:
    using Curve = float (*)(float);
    Eased(Ref<IntervalAction> inner, Curve curve);
    void start(Node* target) override;
    void update(float t) override;
    void halt() override;

  private:
    Ref<IntervalAction> inner_;
    Curve curve_;
};

namespace ease {
// Overshoots the end a little and settles back (overshoot constant 1.70158).
float backOut(float t);
}  // namespace ease

namespace act {
Ref<IntervalAction> backOut(Ref<IntervalAction> inner);
}  // namespace act
}  // namespace wl
