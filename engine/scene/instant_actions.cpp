/*
 * Calls a stored function, detaches a node or sets its visibility in one fire(), doing nothing if
 * the function or target is empty; the act functions build these actions behind a common type.
 */
#include "engine/scene/instant_actions.h"

#include "engine/scene/node.h"

namespace wl {

void CallAction::fire() {
    if (fn_) fn_();
}

void RemoveSelf::fire() {
    if (target_) target_->removeFromParent(true);
}

void SetVisible::fire() {
    if (target_) target_->setVisible(visible_);
}

namespace act {

Ref<Action> call(std::function<void()> fn) {
    return makeRef<CallAction>(std::move(fn));
}
Ref<Action> removeSelf() {
    return makeRef<RemoveSelf>();
}
Ref<Action> show() {
    return makeRef<SetVisible>(true);
}
Ref<Action> hide() {
    return makeRef<SetVisible>(false);
}

}  // namespace act
}  // namespace wl
