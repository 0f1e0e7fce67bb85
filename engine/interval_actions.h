#pragma once
// Actions that change a node over a duration in seconds, at constant speed unless eased.

#include <cstdint>
#include <limits>

#include "engine/action.h"
#include "engine/geometry.h"
#include "engine/hot_pool.h"

namespace wl {

// What a move or a turn changes every frame, kept apart from the action in a packed pool (see
// hot_pool.h) so that the frame step reads only this and the node. The action's own done() is kept
// equal to done() here.
struct IntervalState {
    uint64_t startFrame = 0;  // a copy of the action's (a repeat's, for its turn), for the step
    double elapsed = 0.0;     // seconds
    double perSecond = 0.0;   // 1 / duration
    // Seconds: the duration while running, minus infinity once done, so that one comparison tells the
    // step whether a frame is an ordinary one in mid-course.
    double end = -std::numeric_limits<double>::infinity();
    float duration = 0.0f;  // seconds

    bool done() const { return end < 0.0; }
    void begin() {
        elapsed = 0.0;
        end = duration;
    }
    void finish() { end = -std::numeric_limits<double>::infinity(); }
};

struct MoveState : IntervalState {
    Vec2 delta;     // points
    Vec2 start;     // where the path starts, shifted by what else moved the node
    Vec2 previous;  // where this move put the node last frame
};

struct TurnState : IntervalState {
    float delta = 0.0f;  // degrees, clockwise
    float start = 0.0f;  // degrees
};

// A move or a turn, whose per-frame state lives packed apart; starting, advancing and halting it are
// alike for both, the rest is theirs.
template <class State>
class PackedIntervalAction : public IntervalAction {
  public:
    explicit PackedIntervalAction(float duration);
    void start(Node* target) override;
    float advance(float dt) override;
    void halt() override;

  protected:
    friend struct ActionStep;
    Pooled<State> hot_;
};

extern template class PackedIntervalAction<MoveState>;
extern template class PackedIntervalAction<TurnState>;

// Moves by an offset. Moves running on one node at the same time add their motions: each applies only
// its own change since its last frame, so a dart runs on top of a bobbing.
class MoveBy : public PackedIntervalAction<MoveState> {
  public:
    MoveBy(float duration, Vec2 delta);
    void start(Node* target) override;
    void update(float t) override;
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
class RotateBy final : public PackedIntervalAction<TurnState> {
  public:
    RotateBy(float duration, float degrees);
    void start(Node* target) override;
    void update(float t) override;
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
