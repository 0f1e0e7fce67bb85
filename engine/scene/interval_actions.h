#pragma once
// Actions that change a node over a duration in seconds, at constant speed unless eased.

#include <cstdint>

#include "engine/scene/action.h"
#include "engine/system/geometry.h"

namespace wl {

// Moves by an offset. Moves running on one node at the same time add their motions: each applies only
// its own change since its last frame, so a dart runs on top of a bobbing.
class MoveBy : public IntervalAction {
  public:
    MoveBy(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;

  protected:
    Vec2 delta_;     // points
    Vec2 start_;     // where the path starts, shifted by what else moved the node
    Vec2 previous_;  // where this move put the node last frame
};

// Moves to a point; the offset is fixed when it starts, and stacks with other moves like MoveBy.
class MoveTo final : public MoveBy {
  public:
    MoveTo(float duration, Vec2 to);
    void start(Node* target) override;

  private:
    Vec2 to_;
};

// Degrees, clockwise.
class RotateBy final : public IntervalAction {
  public:
    RotateBy(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

  private:
    float delta_;         // degrees, clockwise
    float start_ = 0.0f;  // degrees
};

// Turns to an angle by the shorter way round and ends exactly on it. Degrees, clockwise.
class RotateTo final : public IntervalAction {
  public:
    RotateTo(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;

  private:
    float to_;
    float start_ = 0.0f;
    float delta_ = 0.0f;
};

class ScaleTo final : public IntervalAction {
  public:
    ScaleTo(float duration, float sx, float sy);
    void start(Node* target) override;
    void update(float t) override;

  private:
    float toX_, toY_;
    float startX_ = 1.0f, startY_ = 1.0f;
};

// Opacity 0..255.
class FadeTo final : public IntervalAction {
  public:
    FadeTo(float duration, uint8_t to);
    void start(Node* target) override;
    void update(float t) override;

  private:
    uint8_t to_;
    uint8_t start_ = 255;
};

class Delay final : public IntervalAction {
  public:
    explicit Delay(float duration) : IntervalAction(duration) {}
    void update(float) override {}
};

namespace act {

Ref<IntervalAction> moveTo(float seconds, Vec2 to);
Ref<IntervalAction> moveBy(float seconds, Vec2 delta);
Ref<IntervalAction> rotateTo(float seconds, float degrees);
Ref<IntervalAction> rotateBy(float seconds, float degrees);
Ref<IntervalAction> scaleTo(float seconds, float scale);
Ref<IntervalAction> scaleTo(float seconds, float sx, float sy);
Ref<IntervalAction> fadeIn(float seconds);
Ref<IntervalAction> fadeOut(float seconds);
Ref<IntervalAction> fadeTo(float seconds, uint8_t opacity);
Ref<IntervalAction> delay(float seconds);

}  // namespace act
}  // namespace wl
