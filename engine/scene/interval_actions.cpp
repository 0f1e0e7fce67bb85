/*
 * Changes a node's position, rotation, scale or opacity over time. In start() these actions
 * capture the node's state, and update(t) then writes a value interpolated from it, so start()
 * must come before the first update(). Rotation, scale and opacity overwrite what others set in
 * between, while moves take outside changes into their path.
 */
#include "engine/scene/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace wl {

MoveBy::MoveBy(float duration, Vec2 delta) : IntervalAction(duration), delta_(delta) {}

void MoveBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = previous_ = target->position();
}

void MoveBy::update(float t) {
    // Whatever else moved the node since our last frame shifts our path too.
    start_ = start_ + (target_->position() - previous_);
    // Must be the value set below, or the next frame would count the difference as outside motion.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo::MoveTo(float duration, Vec2 to) : MoveBy(duration, {}), to_(to) {}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    delta_ = to_ - target->position();
}

RotateBy::RotateBy(float duration, float degrees) : IntervalAction(duration), delta_(degrees) {}

void RotateBy::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    target_->setRotation(start_ + delta_ * t);
}

RotateTo::RotateTo(float duration, float degrees) : IntervalAction(duration), to_(degrees) {}

void RotateTo::start(Node* target) {
    IntervalAction::start(target);
    // fmod gives a result inside -360..360, so one correction brings it within half a turn. From
    // 350 to 10 the difference is -340, which becomes 20, and the turn runs from -10 to 10.
    float diff = std::fmod(to_ - target->rotation(), 360.0f);
    if (diff > 180.0f) diff -= 360.0f;
    if (diff < -180.0f) diff += 360.0f;
    delta_ = diff;
    // Start from the angle equal to the current one that lies `diff` before the target, so the turn
    // is the short one and ends exactly on the target.
    start_ = to_ - diff;
}

void RotateTo::update(float t) {
    // Writing to_ itself avoids the rounding error of the sum, and holds any t past 1 on the
    // target.
    target_->setRotation(t >= 1.0f ? to_ : start_ + delta_ * t);
}

ScaleTo::ScaleTo(float duration, float sx, float sy) : IntervalAction(duration), toX_(sx), toY_(sy) {}

void ScaleTo::start(Node* target) {
    IntervalAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    target_->setScale(startX_ + (toX_ - startX_) * t, startY_ + (toY_ - startY_) * t);
}

FadeTo::FadeTo(float duration, uint8_t to) : IntervalAction(duration), to_(to) {}

void FadeTo::start(Node* target) {
    IntervalAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    float v = static_cast<float>(start_) + (static_cast<float>(to_) - static_cast<float>(start_)) * t;
    v = std::round(v);
    // A t outside 0..1 could leave the byte range, and converting such a float to uint8_t is
    // undefined.
    if (v < 0.0f) v = 0.0f;
    if (v > 255.0f) v = 255.0f;
    target_->setOpacity(static_cast<uint8_t>(v));
}

namespace act {

Ref<IntervalAction> moveTo(float seconds, Vec2 to) {
    return makeRef<MoveTo>(seconds, to);
}
Ref<IntervalAction> moveBy(float seconds, Vec2 delta) {
    return makeRef<MoveBy>(seconds, delta);
}
Ref<IntervalAction> rotateTo(float seconds, float degrees) {
    return makeRef<RotateTo>(seconds, degrees);
}
Ref<IntervalAction> rotateBy(float seconds, float degrees) {
    return makeRef<RotateBy>(seconds, degrees);
}
Ref<IntervalAction> scaleTo(float seconds, float scale) {
    return makeRef<ScaleTo>(seconds, scale, scale);
}
Ref<IntervalAction> scaleTo(float seconds, float sx, float sy) {
    return makeRef<ScaleTo>(seconds, sx, sy);
}
Ref<IntervalAction> fadeIn(float seconds) {
    return makeRef<FadeTo>(seconds, 255);
}
Ref<IntervalAction> fadeOut(float seconds) {
    return makeRef<FadeTo>(seconds, 0);
}
Ref<IntervalAction> fadeTo(float seconds, uint8_t opacity) {
    return makeRef<FadeTo>(seconds, opacity);
}
Ref<IntervalAction> delay(float seconds) {
    return makeRef<Delay>(seconds);
}

}  // namespace act
}  // namespace wl
