#pragma once
// Actions that happen at once, mostly as steps of a sequence.

#include <functional>

#include "engine/scene/action.h"

namespace wl {

class CallAction final : public InstantAction {
  public:
    explicit CallAction(std::function<void()> fn) : fn_(std::move(fn)) {}
    void fire() override;

  private:
    std::function<void()> fn_;
};

// Removes the node from its parent with cleanup (its actions, this one included, stop).
class RemoveSelf final : public InstantAction {
  public:
    void fire() override;
};

class SetVisible final : public InstantAction {
  public:
    explicit SetVisible(bool visible) : visible_(visible) {}
    void fire() override;

  private:
    bool visible_;
};

namespace act {

// The call-back must not own the node it runs on (capture a raw pointer or a WeakRef), or the node
// and its action keep each other alive until the node is cleaned up.
Ref<Action> call(std::function<void()> fn);
Ref<Action> removeSelf();
Ref<Action> show();
Ref<Action> hide();

}  // namespace act
}  // namespace wl
