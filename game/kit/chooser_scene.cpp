/*
 * Assembles a chooser's screen from its ChooserDesc. initChooser() stores the description and the
 * visible size before anything else, because the backdrop, the strip and later leave() read them.
 * The corner button and the back key both end in leave(), while a card's choice runs through the
 * callbacks handed to the strip.
 */
#include "game/kit/chooser_scene.h"

#include "engine/graphics/button.h"
#include "engine/graphics/sprite.h"
#include "game/app/game_app.h"
#include "game/kit/screen.h"

namespace wl {

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kForegroundZ = 100;
constexpr const char* kBackdrop = "res/menu/bg_menu.png";
}  // namespace

std::vector<std::string> ChooserScene::framePictures(const std::string& cornerImage, bool foreground) {
    std::vector<std::string> pictures = {kBackdrop, cornerImage};
    if (foreground) pictures.push_back(kMenuFront);
    return pictures;
}

bool ChooserScene::initChooser(ChooserDesc desc) {
    desc_ = std::move(desc);
    visible_ = visibleSize();

    addMenuBackdrop(*this, kBackdrop, kBackgroundZ, desc_.foreground ? kForegroundZ : kNoFront);

    // The button is in place before the strip, so its callback does nothing until createItem() has
    // set ready_.
    Ref<Button> corner = addCornerButton(*this, desc_.cornerImage, [this] {
        if (ready_) leave();
    });
    corner->setTag(kCornerTag);

    createItem();
    enableKeys();
    if (desc_.announce) desc_.announce();
    return true;
}

void ChooserScene::createItem() {
    strip_ = CardStrip::create(visible_, desc_.cards);
    addChild(strip_, kCardStripZ, kStripTag);
    strip_->build();
    ready_ = true;
}

void ChooserScene::onKeyReleased(Key key) {
    if (isBackKey(key)) leave();
}

// The fade is asked for first and the button sound follows, as every chooser does it.
void ChooserScene::leave() {
    goTo(desc_.cornerRoute);
    GameApp::playSound(kButtonSound, SoundKind::Effect);
}

}  // namespace wl
