/*
 * Builds a chooser screen from a ChooserDesc: a stretched background, an optional front picture, a
 * corner button and a strip of cards. A derived scene's init calls initChooser, which keeps the
 * description in desc_, where leave later finds its route. The corner button and the back key both
 * end in leave.
 */
#include "game/menus/chooser_scene.h"

#include "engine/button.h"
#include "engine/sprite.h"
#include "game/app/game_app.h"
#include "game/menus/screen.h"

namespace wl {

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kForegroundZ = 100;
const char* const kLeaveSound = "res/snd/button.mp3";
}  // namespace

bool ChooserScene::initChooser(ChooserDesc desc) {
    desc_ = std::move(desc);
    visible_ = visibleSize();

    Ref<Sprite> background = Sprite::createFromFile("res/menu/bg_menu.png");
    background->setScale(fitRatio(visible_.width, background->contentSize().width),
                         fitRatio(visible_.height, background->contentSize().height));
    background->setPosition(0.5f * visible_.width, 0.5f * background->boundingBox().size.height);
    addChild(background, kBackgroundZ);
    if (desc_.foreground) {
        Ref<Sprite> front = Sprite::createFromFile("res/menu/bg_menu_front.png");
        front->setScale(background->scaleX(), background->scaleY());
        front->setPosition(background->x(), background->y() - 0.05f * visible_.height);
        addChild(front, kForegroundZ);
    }

    Ref<Button> corner = addCornerButton(*this, desc_.cornerImage, [this] {
        // The button is added before the strip, so a tap counts only once createItem has set
        // ready_.
        if (ready_) leave();
    });
    corner->setTag(kCornerTag);

    createItem();
    enableKeys();
    // Runs last, so what the derived scene announces, such as an ad, comes after the cards are
    // built.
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
    GameApp::playSound(kLeaveSound, true);
}

}  // namespace wl
