#include "game/puzzle2/puzzle2_select_scene.h"

#include <string>

#include "engine/graphics/sprite.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "game/kit/screen.h"

namespace wl {

namespace {
std::string cardPicture(int i) {
    return "res/menu/puzzle_" + std::to_string(i) + ".png";
}
}  // namespace

Ref<Scene> Puzzle2SelectScene::createScene() {
    return wl::createScene<Puzzle2SelectScene>();
}

std::vector<std::string> Puzzle2SelectScene::pictures() {
    std::vector<std::string> all = framePictures(ChooserDesc{}.cornerImage, false);
    for (int i = 0; i < kLevels; ++i)
        all.push_back(cardPicture(i));
    return all;
}

bool Puzzle2SelectScene::init() {
    ChooserDesc desc;
    desc.cards.count = kLevels;
    desc.cards.storedKey = keys::kCurrPuzzle2Select;
    desc.cards.makeCard = [](int i) -> Ref<Node> { return Sprite::createFromFile(cardPicture(i)); };
    desc.cards.choose = [this](int i) { chooseLevel(i); };
    desc.cards.tapped = [](int i) { decodeAheadFor(Route::Puzzle2Game, i); };
    // No ad step here: the activity chooser just before has already offered one.
    desc.announce = [] { AdmobHelper::sendEventScreen2("MENU", "Puzzle2 Select"); };
    return initChooser(std::move(desc));
}

void Puzzle2SelectScene::chooseLevel(int index) {
    // Every card leads to the same screen: the stored index tells it which level to build.
    GameApp::setIntByName(keys::kCurrPuzzle2Select, index);
    goTo(Route::Puzzle2Game);
}

}  // namespace wl
