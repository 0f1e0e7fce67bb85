/*
 * Shared helpers for the menu screens: changing scenes with a fade, asking for the visible size
 * and placing a corner button. They reach the stage through services(); without one, switchScene()
 * does nothing and visibleSize() answers 1280 by 720.
 */
#include "game/menus/screen.h"

#include "engine/button.h"
#include "engine/services.h"
#include "engine/stage.h"

namespace wl {

void switchScene(const Ref<Scene>& next) {
    Stage* stage = services().stage;
    if (stage == nullptr || next == nullptr) return;
    stage->replaceScene(next, kSceneFadeSeconds);
}

Size visibleSize() {
    Stage* stage = services().stage;
    return stage != nullptr ? stage->visibleSize() : Size{1280.0f, 720.0f};
}

std::function<void(Button&, ButtonEvent)> whenTouchEnded(std::function<void()> fn) {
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
    button->setScale(fitRatio(kHeightShare * visible.height, button->contentSize().height));
    Size box = button->boundingBox().size;
    // The centre sits 0.55 of the scaled box from the left and top edges, leaving a margin of
    // 0.05. At 720 high, a square button is 72 wide and centred at (39.6, 680.4).
    button->setPosition(kInset * box.width, visible.height - kInset * box.height);
    button->onTouch(whenTouchEnded(std::move(onEnded)));
    layer.addChild(button, kZ);
    return button;
}

}  // namespace wl
