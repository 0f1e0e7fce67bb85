#include "game/puzzle2/puzzle2_select_scene.h"

#include <string>

#include "engine/button.h"
#include "engine/sprite.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "game/menus/card_strip.h"
#include "game/menus/routes.h"
#include "game/menus/screen.h"

namespace wl {

namespace {
const char* const kButtonSound = "res/snd/button.mp3";
}  // namespace

Ref<Scene> Puzzle2SelectScene::createScene() {
    return wl::createScene<Puzzle2SelectScene>();
}

bool Puzzle2SelectScene::init() {
    visible_ = visibleSize();

    Ref<Sprite> background = Sprite::createFromFile("res/menu/bg_menu.png");
    background->setScale(fitRatio(visible_.width, background->contentSize().width),
                         fitRatio(visible_.height, background->contentSize().height));
    background->setPosition(0.5f * visible_.width, 0.5f * background->boundingBox().size.height);
    addChild(background, 0);

    Ref<Button> menu = addCornerButton(*this, "res/menu/btn_menu.png", [this] {
        if (ready_) leaveToChooser();
    });
    menu->setTag(kMenuTag);

    createItem();
    enableKeys();

    // The chooser of levels asks for no ad: the activity chooser before it already did.
    AdmobHelper::sendEventScreen2("MENU", "Puzzle2 Select");
    return true;
}

void Puzzle2SelectScene::createItem() {
    CardStripDesc desc;
    desc.count = kLevels;
    desc.storedKey = keys::kCurrPuzzle2Select;
    desc.makeCard = [](int i) -> Ref<Node> {
        return Sprite::createFromFile("res/menu/puzzle_" + std::to_string(i) + ".png");
    };
    desc.choose = [this](int i) { chooseLevel(i); };
    strip_ = CardStrip::create(visible_, desc);
    addChild(strip_, kCardStripZ, kStripTag);
    strip_->build();
    ready_ = true;
}

void Puzzle2SelectScene::chooseLevel(int index) {
    // Every card leads to the same screen: the stored index tells it which level to build.
    GameApp::setIntByName(keys::kCurrPuzzle2Select, index);
    goTo(Route::Puzzle2Game);
}

void Puzzle2SelectScene::leaveToChooser() {
    goTo(Route::GameSelect);
    GameApp::playSound(kButtonSound, true);
}

void Puzzle2SelectScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    leaveToChooser();
}

}  // namespace wl
