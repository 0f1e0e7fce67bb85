/*
 * Describes the activity cards, the corner button and the screen's announcement in one ChooserDesc
 * and passes it to the shared chooser. A tap on a card starts decoding for its route, and choosing
 * it stores the index and goes to that same route.
 */
#include "game/menus/game_select_scene.h"

#include <string>

#include "engine/graphics/sprite.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "game/kit/screen.h"

namespace wl {

namespace {
constexpr int kAdLocation = 1;
constexpr const char* kHomeImage = "res/menu/btn_home.png";

std::string cardPicture(int i) {
    return "res/menu/select_" + std::to_string(i) + ".png";
}
}  // namespace

Ref<Scene> GameSelectScene::createScene() {
    return wl::createScene<GameSelectScene>();
}

std::vector<std::string> GameSelectScene::pictures() {
    std::vector<std::string> all = framePictures(kHomeImage, false);
    // Card files count from 0, select_0.png to select_3.png, and init() builds their names with
    // the same helper, so this list and the cards agree.
    for (int i = 0; i < kActivities; ++i)
        all.push_back(cardPicture(i));
    return all;
}

bool GameSelectScene::init() {
    ChooserDesc desc;
    desc.cards.count = kActivities;
    desc.cards.storedKey = keys::kCurrGameSelect;
    desc.cards.makeCard = [](int i) -> Ref<Node> { return Sprite::createFromFile(cardPicture(i)); };
    desc.cards.choose = [this](int i) { chooseActivity(i); };
    desc.cards.tapped = [](int i) { decodeAheadFor(activityRoute(i)); };
    desc.cornerImage = kHomeImage;
    desc.cornerRoute = Route::MainMenu;
    desc.announce = [this] {
        AdmobHelper::sendEventScreen2("MENU", "Select");
        showAdWhenDue();
    };
    return initChooser(std::move(desc));
}

void GameSelectScene::showAdWhenDue() {
    if (!GameApp::isShowAds()) return;
    if (AdmobHelper::isChartboostReady(kAdLocation)) {
        AdmobHelper::showChartBoost(kAdLocation);
    } else {
        // Nothing is shown this time; the load is for a later visit.
        AdmobHelper::loadChartBoost(kAdLocation);
    }
}

void GameSelectScene::chooseActivity(int index) {
    // The same key as the strip's storedKey, so the choice is kept where the chooser is told to
    // look.
    GameApp::setIntByName(keys::kCurrGameSelect, index);
    goTo(activityRoute(index));
}

}  // namespace wl
