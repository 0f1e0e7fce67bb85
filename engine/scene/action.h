#pragma once
// Timed actions: changes of a node spread over time, and their combinations.
//
// An action runs on one node at a time (Node::run). It starts from the node's state when run, and
// first advances in the next frame. advance(dt) returns the seconds of dt left over once the action has
// finished, so that a sequence hands the rest of a long frame to its next step: every call-back of a
// sequence runs, in order and once, however long the frame.
//
// The factories live in namespace wl::act:
//   node->run(act::sequence({act::moveTo(0.5f, {10, 20}), act::call([] { ... })}));

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/system/ref.h"

namespace wl {

class Node;

constexpr float kEndless = std::numeric_limits<float>::infinity();

class Action {
  public:
    virtual ~Action() = default;

    // Binds the action to its node and puts it back at its beginning (repeats call it again).
    virtual void start(Node* target);
    // Advances by dt seconds; returns the part of dt left after finishing (0 while running).
    virtual float advance(float dt) = 0;
    // Seconds from start to end; kEndless for actions that never end.
    virtual float duration() const = 0;

    // Ends the action where it is; composites end their parts too, so one stopped from inside its own
    // call-back goes no further.
    virtual void halt() { done_ = true; }

    bool done() const { return done_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;  // the node that owns this action while it runs
    bool done_ = false;

  private:
    friend class Node;
    uint64_t startFrame_ = 0;  // frame serial when run: it first advances in a later frame
    int tag_ = -1;
};

// An action of fixed duration driven by its progress 0..1 (easing may carry it past either end).
class IntervalAction : public Action {
  public:
    explicit IntervalAction(float duration);

    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override { return duration_; }
    // Sets the node to the state at progress t.
    virtual void update(float t) = 0;

  protected:
    // Frame times are floats: a step that ends within this of the duration counts as reaching it.
    static constexpr double kTimeSlack = 1e-6;

    float duration_;
    double perSecond_;  // 1 / duration: a multiply per frame instead of a divide
    double elapsed_ = 0.0;
};

// An action that happens at once; it finishes in the frame it is reached and hands on the whole dt.
class InstantAction : public Action {
  public:
    float advance(float dt) override;
    float duration() const override { return 0.0f; }
    virtual void fire() = 0;
};

class Sequence final : public Action {
  public:
    explicit Sequence(std::vector<Ref<Action>> steps);
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override;
    void halt() override;

  private:
    std::vector<Ref<Action>> steps_;
    size_t current_ = 0;
};

// All at once; finishes with the longest.
class Spawn final : public Action {
  public:
    explicit Spawn(std::vector<Ref<Action>> parts);
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override;
    void halt() override;

  private:
    std::vector<Ref<Action>> parts_;
};

// The inner action `times` times in a row (kRepeatEndless: forever).
class Repeat final : public Action {
  public:
    static constexpr int kRepeatEndless = -1;
    Repeat(Ref<Action> inner, int times);
    void start(Node* target) override;
    float advance(float dt) override;
    float duration() const override;
    void halt() override;
    int completed() const { return completed_; }

  private:
    Ref<Action> inner_;
    int times_;
    int completed_ = 0;
};

namespace act {

Ref<Action> sequence(std::vector<Ref<Action>> steps);
Ref<Action> spawn(std::vector<Ref<Action>> parts);
Ref<Action> repeat(Ref<Action> inner, int times);
Ref<Action> repeatForever(Ref<Action> inner);

}  // namespace act
}  // namespace wl
