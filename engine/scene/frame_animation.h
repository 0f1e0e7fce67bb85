#pragma once
// Frame animation: shows a list of sprite frames, each for a fixed delay. Played once it ends on its
// last frame; act::animateForever loops it without end.

#include <memory>
#include <vector>

#include "engine/scene/action.h"

namespace wl {

class SpriteFrame;

// What a frame animation drives; sprites implement it.
class FrameTarget {
  public:
    virtual ~FrameTarget() = default;
    virtual void setFrame(std::shared_ptr<const SpriteFrame> frame) = 0;
};

using FrameList = std::vector<std::shared_ptr<const SpriteFrame>>;

class FrameAnimation final : public IntervalAction {
  public:
    // delay: seconds per frame.
    FrameAnimation(FrameList frames, float delay);
    void start(Node* target) override;
    void update(float t) override;
    // The index shown last, -1 before the first.

  private:
    FrameList frames_;
    FrameTarget* frameTarget_ = nullptr;  // the target node, when it takes frames
    int shown_ = -1;
};

namespace act {
Ref<IntervalAction> animate(FrameList frames, float delay);
Ref<Action> animateForever(FrameList frames, float delay);
}  // namespace act
}  // namespace wl
