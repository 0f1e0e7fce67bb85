/*
 * Builds scenes and layers at the visible size of the installed stage, and routes a layer's input
 * listeners to its virtual handlers.
 */
#include "engine/scene/scene.h"

namespace wl {

Ref<Scene> Scene::create(std::string screenName) {
    auto scene = makeRef<Scene>();
    scene->setScreenName(std::move(screenName));
    return scene;
}

// The size is read once, here; a later change of the stage's visible size does not resize the
// scene.
Scene::Scene() {
    setContentSize(installedVisibleSize());
}

Ref<Layer> Layer::create() {
    return makeRef<Layer>();
}

Layer::Layer() {
    setContentSize(installedVisibleSize());
}

// Calling it again replaces the earlier listener, so a touch is not handled twice and the new
// swallow value applies.
void Layer::enableTouch(bool swallow) {
    if (touch_) removeListener(touch_.get());
    touch_ = TouchListener::create();
    touch_->swallow = swallow;
    // The listener lives on this layer and dies with it, so a raw this cannot dangle.
    touch_->began = [this](const Touch& t) { return onTouchBegan(t); };
    touch_->moved = [this](const Touch& t) { onTouchMoved(t); };
    touch_->ended = [this](const Touch& t) { onTouchEnded(t); };
    touch_->cancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addListener(touch_);
}

void Layer::enableKeys() {
    if (keys_) removeListener(keys_.get());
    keys_ = KeyListener::create([this](Key k) { onKeyReleased(k); });
    addListener(keys_);
}

}  // namespace wl
