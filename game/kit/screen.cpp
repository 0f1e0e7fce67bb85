/*
 * Holds the steps that screens share: switching scenes, measuring the visible area, placing the
 * corner button and backdrop, starting the end buttons and writing boxes to the trace. The
 * functions keep no state and look up the stage or trace on each call, with a fallback or no
 * action when there is none. Pictures are scaled through fitRatio() before their boxes are read,
 * since the placement depends on the scaled size.
 */
#include "game/kit/screen.h"

#include "engine/graphics/button.h"
#include "engine/scene/actions.h"
#include "engine/scene/stage.h"
#include "engine/system/services.h"
#include "engine/system/trace.h"

namespace wl {

namespace {
// The JSON keeps insertion order, so the box follows the fields the caller put in.
nlohmann::ordered_json withBox(nlohmann::ordered_json fields, const Rect& box) {
    fields["x"] = box.minX();
    fields["y"] = box.minY();
    fields["w"] = box.size.width;
    fields["h"] = box.size.height;
    return fields;
}
}  // namespace

void switchScene(const Ref<Scene>& next) {
    Stage* stage = services().stage;
    if (stage == nullptr || next == nullptr) return;
    stage->replaceScene(next, kSceneFadeSeconds);
}

Size visibleSize() {
    Stage* stage = services().stage;
    return stage != nullptr ? stage->visibleSize() : Size{1280.0f, 720.0f};
}

// Without a stage this is 720, the fallback height at one pixel per point.
float visiblePixelHeight() {
    Stage* stage = services().stage;
    return visibleSize().height * (stage != nullptr ? stage->pixelsPerPoint() : 1.0f);
}

std::function<void(Button&, ButtonEvent)> whenTouchEnded(std::function<void()> fn) {
    // The callback owns fn, and an empty fn is simply skipped.
    return [fn = std::move(fn)](Button&, ButtonEvent event) {
        if (event == ButtonEvent::Ended && fn) fn();
    };
}

Ref<Button> addCornerButton(Node& layer, const std::string& image, std::function<void()> onEnded) {
    constexpr float kHeightShare = 0.1f;
    constexpr float kInset = 0.55f;
    constexpr int kZ = 15;
    Size visible = visibleSize();
    Ref<Button> button = Button::createFromFile(image);
    // On a screen 720 points high an image 144 points tall gets scale 72 / 144 = 0.5. Its centre
    // then lies 0.55 * 72 = 39.6 points below the top edge, which leaves a gap of 3.6.
    button->setScale(fitRatio(kHeightShare * visible.height, button->contentSize().height));
    Size box = button->boundingBox().size;
    button->setPosition(kInset * box.width, visible.height - kInset * box.height);
    button->onTouch(whenTouchEnded(std::move(onEnded)));
    layer.addChild(button, kZ);
    if (Trace* t = trace(); t && t->enabled())
        t->write("button", withBox({{"name", "corner"}}, button->boundingBox()));
    return button;
}

void tracePieceBox(const char* screen, int index, const Rect& box) {
    if (Trace* t = trace(); t && t->enabled())
        t->write("piece", withBox({{"screen", screen}, {"index", index}}, box));
}

void tracePieceBox(const char* screen, int index, const Rect& box, Vec2 place) {
    if (Trace* t = trace(); t && t->enabled()) {
        nlohmann::ordered_json fields = withBox({{"screen", screen}, {"index", index}}, box);
        fields["px"] = place.x;
        fields["py"] = place.y;
        t->write("piece", fields);
    }
}

void growInEndButtons(Node& menu, Node& next, float scale, float seconds, float nextDelay) {
    // Both start at zero before their actions run, so the delayed button stays invisible while it
    // waits.
    menu.setScale(0);
    next.setScale(0);
    menu.run(act::backOut(act::scaleTo(seconds, scale)));
    next.run(act::sequence({act::delay(nextDelay), act::backOut(act::scaleTo(seconds, scale))}));
}

Backdrop addMenuBackdrop(Node& layer, const std::string& picture, int backgroundZ, int frontZ) {
    constexpr float kFrontDrop = 0.05f;  // of the screen height, below the background
    const Size visible = visibleSize();
    Backdrop made;
    made.background = Sprite::createFromFile(picture);
    // Width and height are fitted separately, so the picture fills the screen even if its
    // proportions differ.
    made.background->setScale(fitRatio(visible.width, made.background->contentSize().width),
                              fitRatio(visible.height, made.background->contentSize().height));
    made.background->setPosition(0.5f * visible.width, 0.5f * made.background->boundingBox().size.height);
    layer.addChild(made.background, backgroundZ, "background");
    if (frontZ != kNoFront) {
        made.front = Sprite::createFromFile(kMenuFront);
        made.front->setScale(made.background->scaleX(), made.background->scaleY());
        // On a screen 720 points high the front layer sits 36 points lower than the background.
        made.front->setPosition(made.background->x(), made.background->y() - kFrontDrop * visible.height);
        layer.addChild(made.front, frontZ, "front");
    }
    return made;
}

}  // namespace wl
