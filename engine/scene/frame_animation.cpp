/*
 * Turns an interval's progress into a frame index and hands the target a frame only when that
 * index changes.
 */
#include "engine/scene/frame_animation.h"

#include <cmath>

#include "engine/scene/node.h"

namespace wl {

FrameAnimation::FrameAnimation(FrameList frames, float delay)
    : IntervalAction(delay * static_cast<float>(frames.size())), frames_(std::move(frames)) {}

void FrameAnimation::start(Node* target) {
    IntervalAction::start(target);
    // Null when the node takes no frames; the animation then only keeps time.
    frameTarget_ = dynamic_cast<FrameTarget*>(target);
    // Forgetting the last index makes a repeat set its first frame again.
    shown_ = -1;
}

void FrameAnimation::update(float t) {
    if (frames_.empty()) return;
    int n = static_cast<int>(frames_.size());
    // Frame i shows from i delays in until the next; the end rests on the last frame.
    int index = t >= 1.0f ? n - 1 : static_cast<int>(std::floor(t * static_cast<float>(n) + 1e-4f));
    // Eased progress may be below 0, and the small addend may lift a t just under 1 to n, so both
    // ends are clamped. With four frames, t = 0.5 gives index 2.
    if (index < 0) index = 0;
    if (index >= n) index = n - 1;
    if (index == shown_) return;
    shown_ = index;
    if (frameTarget_) frameTarget_->setFrame(frames_[static_cast<size_t>(index)]);
}

namespace act {
Ref<IntervalAction> animate(FrameList frames, float delay) {
    return makeRef<FrameAnimation>(std::move(frames), delay);
}
Ref<Action> animateForever(FrameList frames, float delay) {
    return repeatForever(animate(std::move(frames), delay));
}
}  // namespace act
}  // namespace wl
