#include "game/puzzle/puzzle_select_scene.h"

#include <string>

#include "engine/actions.h"
#include "engine/button.h"
#include "engine/random.h"
#include "engine/services.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "game/creatures/creature_names.h"
#include "game/menus/ambient_bubbles.h"
#include "game/menus/card_strip.h"
#include "game/menus/routes.h"
#include "game/menus/screen.h"

namespace wl {

namespace {
constexpr int kBackgroundZ = 0;
constexpr int kForegroundZ = 100;
constexpr float kForegroundDrop = 0.05f;  // of the screen height, below the background
constexpr int kAmbientZ = 15;             // on the screen layer
constexpr int kTwinZ = 100;               // on the card strip
constexpr uint8_t kCardOpacity = 100;
constexpr uint8_t kFrontCopyOpacity = 80;
constexpr uint8_t kOverlayOpacity = 200;
const char* const kButtonSound = "res/snd/button.mp3";

uint32_t draw32() {
    if (Random* r = services().random) return r->uniform32();
    static SeededRandom fallback(1);
    return fallback.uniform32();
}

std::string bubbleImage(int style, int layer) {
    return "res/bubble/bubble_" + std::to_string(style) + std::to_string(layer) + ".png";
}
}  // namespace

Ref<Scene> PuzzleSelectScene::createScene() {
    return wl::createScene<PuzzleSelectScene>();
}

bool PuzzleSelectScene::init() {
    visible_ = visibleSize();
    const float w = visible_.width, h = visible_.height;

    Ref<Sprite> background = Sprite::createFromFile("res/menu/bg_menu.png");
    const float sx = fitRatio(w, background->contentSize().width);
    const float sy = fitRatio(h, background->contentSize().height);
    background->setScale(sx, sy);
    background->setPosition(0.5f * w, 0.5f * background->boundingBox().size.height);
    addChild(background, kBackgroundZ, "background");

    Ref<Sprite> front = Sprite::createFromFile("res/menu/bg_menu_front.png");
    front->setScale(sx, sy);
    front->setPosition(background->x(), background->y() - kForegroundDrop * h);
    addChild(front, kForegroundZ, "front");

    Ref<Button> menu = addCornerButton(*this, "res/menu/btn_menu.png", [this] {
        if (ready_) leave();
    });
    menu->setTag(kMenuTag);

    loadItemsInfo(catalogue_);
    createItem();
    enableKeys();
    return true;
}

Ref<Node> PuzzleSelectScene::makeCard(int index) {
    const int style = index % 3;
    Ref<Sprite> card = Sprite::createFromFile(bubbleImage(style, 0));
    card->setOpacity(kCardOpacity);
    const Size content = card->contentSize();
    const Vec2 centre{0.5f * content.width, 0.5f * content.height};

    // With an empty catalogue there is no record to frame by: the bubble then stays empty.
    if (const ItemsInfo* info = findItemsRecord(catalogue_, creatureName(index))) {
        Ref<Skeleton> animal = Skeleton::create(itemsSkeletonData(*info), itemsSkeletonAtlas(*info), 1.0f);
        if (!info->anim.empty()) animal->setAnimation(0, info->anim.front(), true);
        const ItemsFraming framing = frameItems(*info, content);
        animal->setScale(framing.scale);
        animal->setPosition(framing.position);
        card->addChild(animal, kCreatureZ, "item");
    }

    Ref<Sprite> frontCopy = Sprite::createFromFile(bubbleImage(style, 0));
    frontCopy->setOpacity(kFrontCopyOpacity);
    frontCopy->setPosition(centre);
    card->addChild(frontCopy, kFrontCopyZ);

    Ref<Sprite> overlay = Sprite::createFromFile(bubbleImage(style, 1));
    overlay->setOpacity(kOverlayOpacity);
    overlay->setPosition(centre);
    card->addChild(overlay, kOverlayZ);
    const float turnSeconds = static_cast<float>(draw32() % 10 + 7);
    overlay->run(act::repeatForever(act::rotateBy(turnSeconds, 360.0f)));
    return card;
}

void PuzzleSelectScene::createItem() {
    CardStripDesc desc;
    desc.count = kCreatureCount;
    desc.storedKey = keys::kCurrPuzzleSelect;
    desc.makeCard = [this](int i) { return makeCard(i); };
    desc.choose = [this](int i) { choosePuzzle(i); };
    // The strip stops its per-frame work on a tap, and the bubbles stop with it.
    desc.everyFrame = [this] { showBubble(); };
    strip_ = CardStrip::create(visible_, desc);
    addChild(strip_, kCardStripZ, kStripTag);
    strip_->build();
    ready_ = true;
}

void PuzzleSelectScene::showBubble() {
    if (strip_ == nullptr) return;
    // The twins ride on the strip, so they are seen when it is scrolled four screens along.
    launchAmbientBubble(*this, kAmbientZ, *strip_, kTwinZ, visible_);
}

void PuzzleSelectScene::choosePuzzle(int index) {
    GameApp::setIntByName(keys::kCurrPuzzleSelect, index);
    goTo(Route::PuzzleGame);
}

void PuzzleSelectScene::leave() {
    goTo(Route::GameSelect);
    GameApp::playSound(kButtonSound, true);
}

void PuzzleSelectScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    leave();
}

}  // namespace wl
