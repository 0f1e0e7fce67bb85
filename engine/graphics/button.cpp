/*
 * Turns raw touches into button events and draws the button's picture. The constructor installs
 * one listener whose handlers all go through report(), which records the touch and runs the
 * call-back. setFrame() ties the content size to the picture, and hits() tests that box both when
 * a touch begins and when it ends, so changing the picture also changes where the button can be
 * touched.
 */
#include "engine/graphics/button.h"

#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/system/services.h"

namespace wl {

Button::Button() {
    setAnchor({0.5f, 0.5f});
    auto listener = TouchListener::create();
    listener->swallow = true;
    // The listener lives on this button and dies with it, so the raw this cannot dangle.
    listener->began = [this](const Touch& t) {
        // The enabled state is tested here alone: a touch already claimed still reports its moves
        // and its end after setEnabled(false).
        if (!enabled_ || !hits(t.location)) return false;
        report(ButtonEvent::Began, t);
        return true;
    };
    listener->moved = [this](const Touch& t) { report(ButtonEvent::Moved, t); };
    listener->ended = [this](const Touch& t) {
        // Tested afresh at lift-off: on a 100 x 40 button, a finger lifted at local (120, 10)
        // gives Cancelled.
        report(hits(t.location) ? ButtonEvent::Ended : ButtonEvent::Cancelled, t);
    };
    listener->cancelled = [this](const Touch& t) { report(ButtonEvent::Cancelled, t); };
    addListener(listener);
}

Ref<Button> Button::createFromFile(const std::string& path) {
    auto button = makeRef<Button>();
    if (TextureCache* textures = services().textures)
        button->setFrame(SpriteFrame::whole(textures->load(path), path));
    return button;
}

Ref<Button> Button::createFromFrame(const std::string& frameName) {
    auto button = makeRef<Button>();
    if (SpriteFrameCache* frames = services().frames) button->setFrame(frames->frame(frameName));
    return button;
}

Ref<Button> Button::createWithFrame(std::shared_ptr<const SpriteFrame> frame) {
    auto button = makeRef<Button>();
    button->setFrame(std::move(frame));
    return button;
}

void Button::setFrame(std::shared_ptr<const SpriteFrame> frame) {
    frame_ = std::move(frame);
    // The box takes the frame's source size while draw() fills its trimmed rectangle, so the two
    // can differ.
    setContentSize(frame_ ? frame_->sourceSize() : Size{});
}

bool Button::hits(Vec2 worldPoint) const {
    const Size s = contentSize();
    if (s.width <= 0 || s.height <= 0) return false;
    return Rect(0, 0, s.width, s.height).contains(toNode(worldPoint));
}

void Button::report(ButtonEvent event, const Touch& touch) {
    // Stored before the call so that touch() gives the call-back this event's touch.
    touch_ = touch;
    // Keep the button alive through its call-back: the call-back may remove it (or its whole screen).
    auto self = shared_from_this();
    if (callback_) callback_(*this, event);
}

void Button::draw(DrawList& out, const Affine& nodeToWorld, float opacity) {
    if (!frame_ || opacity <= 0.0f) return;
    float u[4], v[4];
    frame_->cornerUVs(u, v);
    appendPictureQuad(out, frame_->texture().get(), BlendMode::Alpha, nodeToWorld, frame_->trimmedRect(), u,
                      v, Color3B{}, opacity);
}

}  // namespace wl
