#include "game/puzzle/puzzle_select_scene.h"

#include <string>

#include "engine/animation/skeleton.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/actions.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/creatures/creature_names.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/card_strip.h"
#include "game/kit/screen.h"

namespace wl {

namespace {
constexpr int kAmbientZ = 15;  // on the screen layer
constexpr int kTwinZ = 100;    // on the card strip
constexpr uint8_t kCardOpacity = 100;
constexpr uint8_t kFrontCopyOpacity = 80;
constexpr uint8_t kOverlayOpacity = 200;

constexpr int kBubbleStyles = 3;  // card i is a bubble of style i % 3

std::string bubbleImage(int style, int layer) {
    return "res/bubble/bubble_" + std::to_string(style) + std::to_string(layer) + ".png";
}
}  // namespace

std::vector<std::string> PuzzleSelectScene::pictures() {
    std::vector<std::string> all = framePictures(ChooserDesc{}.cornerImage, true);
    for (int style = 0; style < kBubbleStyles; ++style)
        for (int layer : {0, 1})
            all.push_back(bubbleImage(style, layer));
    return all;
}

Ref<Scene> PuzzleSelectScene::createScene() {
    return wl::createScene<PuzzleSelectScene>();
}

bool PuzzleSelectScene::init() {
    // The cards hold the creatures, so the catalogue is read before they are built.
    loadItemsInfo(catalogue_);
    ChooserDesc desc;
    desc.cards.count = kCreatureCount;
    desc.cards.storedKey = keys::kCurrPuzzleSelect;
    desc.cards.makeCard = [this](int i) { return makeCard(i); };
    desc.cards.choose = [this](int i) { choosePuzzle(i); };
    // The strip stops its per-frame work on a tap, and the bubbles stop with it.
    desc.cards.everyFrame = [this] { showBubble(); };
    desc.cornerRoute = Route::GameSelect;
    desc.foreground = true;
    return initChooser(std::move(desc));
}

Ref<Node> PuzzleSelectScene::makeCard(int index) {
    const int style = index % kBubbleStyles;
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

void PuzzleSelectScene::showBubble() {
    if (strip() == nullptr) return;
    // The twins ride on the strip, so they are seen when it is scrolled four screens along.
    launchAmbientBubble(*this, kAmbientZ, *strip(), kTwinZ, visible_);
}

void PuzzleSelectScene::choosePuzzle(int index) {
    GameApp::setIntByName(keys::kCurrPuzzleSelect, index);
    goTo(Route::PuzzleGame);
}

}  // namespace wl
