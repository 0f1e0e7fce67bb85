#pragma once
// The fade between two screens: over the first half of the duration the outgoing scene darkens to
// black, over the second the incoming one comes in from black. Both scenes run meanwhile.

#include "engine/system/ref.h"

namespace wl {

class Scene;

class FadeTransition {
  public:
    // duration in seconds.
    FadeTransition(Ref<Scene> from, Ref<Scene> to, float duration);

    void advance(float dt);
    bool finished() const { return elapsed_ >= duration_ - 1e-6; }
    float duration() const { return duration_; }
    double elapsed() const { return elapsed_; }
    // Past the midpoint the incoming scene is the one drawn.
    bool showingIncoming() const { return elapsed_ >= duration_ * 0.5 - 1e-6; }
    // 0..1 opacity of the black cover drawn over the shown scene.
    float blackAlpha() const;

    const Ref<Scene>& from() const { return from_; }
    const Ref<Scene>& to() const { return to_; }

  private:
    Ref<Scene> from_;
    Ref<Scene> to_;
    float duration_;
    double elapsed_ = 0.0;
};

}  // namespace wl
