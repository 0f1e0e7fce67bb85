#include "game/menus/game_select_scene.h"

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
constexpr int kAdLocation = 1;
}  // namespace

Ref<Scene> GameSelectScene::createScene() {
    return wl::createScene<GameSelectScene>();
}

bool GameSelectScene::init() {
    visible_ = visibleSize();

    Ref<Sprite> background = Sprite::createFromFile("res/menu/bg_menu.png");
    background->setScale(fitRatio(visible_.width, background->contentSize().width),
                         fitRatio(visible_.height, background->contentSize().height));
    background->setPosition(0.5f * visible_.width, 0.5f * background->boundingBox().size.height);
    addChild(background, 0);

    Ref<Button> home = addCornerButton(*this, "res/menu/btn_home.png", [this] { goHome(); });
    home->setTag(kHomeTag);

    createItem();
    enableKeys();

    AdmobHelper::sendEventScreen2("MENU", "Select");
    if (GameApp::isShowAds()) {
        if (AdmobHelper::isChartboostReady(kAdLocation)) {
            AdmobHelper::showChartBoost(kAdLocation);
        } else {
            AdmobHelper::loadChartBoost(kAdLocation);
        }
    }
    return true;
}

void GameSelectScene::createItem() {
    CardStripDesc desc;
    desc.count = kActivities;
    desc.storedKey = keys::kCurrGameSelect;
    desc.makeCard = [](int i) -> Ref<Node> {
        return Sprite::createFromFile("res/menu/select_" + std::to_string(i) + ".png");
    };
    desc.choose = [this](int i) { chooseActivity(i); };
    strip_ = CardStrip::create(visible_, desc);
    addChild(strip_, kCardStripZ, kStripTag);
    strip_->build();
    ready_ = true;
}

void GameSelectScene::chooseActivity(int index) {
    GameApp::setIntByName(keys::kCurrGameSelect, index);
    // An activity that is not part of the game yet leaves the chooser where it is.
    goTo(activityRoute(index));
}

void GameSelectScene::goHome() {
    if (!ready_) return;
    goTo(Route::MainMenu);
    GameApp::playSound("res/snd/button.mp3", true);
}

void GameSelectScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    goTo(Route::MainMenu);
    GameApp::playSound("res/snd/button.mp3", true);
}

}  // namespace wl
