#include "game/menus/main_menu_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/audio/audio.h"
#include "engine/graphics/button.h"
#include "engine/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/scene/actions.h"
#include "engine/system/clock.h"
#include "engine/system/services.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/languages.h"
#include "game/app/routes.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/screen.h"
#include "game/ocean/game_play_scene.h"

namespace wl {

namespace {

const char* const kBackground = "res/menu/bg_menu2.png";
const char* const kTitle = "res/menu/title.png";
const char* const kPlayButton = "res/menu/btn_play.png";
const char* const kParentButton = "res/menu/btn_parent.png";

constexpr int kBackgroundZ = 0;
constexpr int kFrontZ = 100;
constexpr int kTitleZ = 14;
constexpr int kPlayZ = 11;
constexpr int kParentZ = 1000;
constexpr int kAnimalZ = 15;
constexpr int kStingrayZ = 13;
constexpr int kHintZ = 51;
constexpr int kBubbleZ = 90;
constexpr int kTwinZ = 100;

constexpr uint32_t kHoldMillis = 3000;  // a press must last longer than this to open the parents' area

const char* const kFont = "fonts/aachenb.ttf";
const char* const kHintText = "Press & Hold 3s!";

// An animal of the title picture. Its offsets are in the skeleton's own units, so they scale with it.
struct Animal {
    const char* name;
    const char* skeleton;
    const char* atlas;
    const char* track;  // as the skeleton file spells it
    float scaleOfBase;
    float x, dxUnits;               // x = x * visible width + dxUnits * scale
    float y, heightUnits, dyUnits;  // y = y * visible height - heightUnits / 2 * scale + dyUnits * scale
    int z;
};

const Animal kAnimals[] = {
    {"starfish", "res/anim/starfish.json", "res/anim/starfish.atlas", "idle", 0.45f, 0.4f, 6, 0.2f, 485, -31,
     kAnimalZ},
    {"sea_turtle", "res/anim/sea_turtle.json", "res/anim/sea_turtle.atlas", "Idle", 0.9f, 0.125f, -51, 0.6f,
     282, 5, kAnimalZ},
    {"stingray", "res/anim/stingray.json", "res/anim/stingray.atlas", "idle", 1.0f, 0.89f, -36, 0.66f, 276,
     11, kStingrayZ},
};

Ref<Node> makeAnimal(const Animal& animal) {
    Ref<Skeleton> skeleton = Skeleton::create(animal.skeleton, animal.atlas, 1.0f);
    skeleton->setAnimation(0, animal.track, true);
    return skeleton;
}

}  // namespace

uint32_t wallMillis32(int64_t wallMicros) {
    int64_t seconds = wallMicros / 1000000;
    int64_t micros = wallMicros % 1000000;
    return static_cast<uint32_t>(static_cast<uint64_t>(seconds * 1000 + micros / 1000));
}

Ref<Scene> MainMenuScene::createScene() {
    return wl::createScene<MainMenuScene>();
}

std::vector<std::string> MainMenuScene::pictures() {
    return {kBackground, kMenuFront, kTitle, kPlayButton, kParentButton};
}

bool MainMenuScene::init() {
    visible_ = visibleSize();
    const float w = visible_.width, h = visible_.height;

    Ref<Sprite> background = addMenuBackdrop(*this, kBackground, kBackgroundZ, kFrontZ).background;
    const float sx = background->scaleX(), sy = background->scaleY();

    Ref<Sprite> title = Sprite::createFromFile(kTitle);
    title->setScale(std::min(fitRatio(0.5f * w, title->contentSize().width),
                             fitRatio(0.78f * h, title->contentSize().height)));
    title->setPosition(0.5f * w, std::max(0.65f * h, 0.95f * h - 0.5f * title->boundingBox().size.height));
    addChild(title, kTitleZ, "title");

    Ref<Button> play = Button::createFromFile(kPlayButton);
    play->setScale(sy);
    play->setPosition(0.75f * w, 0.5f * play->boundingBox().size.height);
    play->onTouch([this](Button&, ButtonEvent event) { onPlayTouch(event); });
    addChild(play, kPlayZ, "play");
    ready_ = true;

    Ref<Button> parent = Button::createFromFile(kParentButton);
    parent->setScale(fitRatio(0.12f * h, parent->contentSize().height));
    Size box = parent->boundingBox().size;
    parent->setPosition(0.6f * box.width, h - 0.55f * box.height);
    parent->onTouch([this](Button& button, ButtonEvent event) { onParentTouch(button, event); });
    addChild(parent, kParentZ, "parents");

    const float base = std::min(sx, sy);
    for (const Animal& animal : kAnimals) {
        Ref<Node> node = makeAnimal(animal);
        const float s = animal.scaleOfBase * base;
        node->setScale(s);
        node->setPosition(animal.x * w + animal.dxUnits * s,
                          animal.y * h - 0.5f * animal.heightUnits * s + animal.dyUnits * s);
        addChild(node, animal.z, animal.name);
    }

    loadSound();
    startUpdates();
    enableKeys();
    AdmobHelper::loadInterstitialAds();
    return true;
}

// The ocean explorer's effects, loaded here so the first dive plays them at once.
void MainMenuScene::loadSound() {
    GamePlayScene::loadSound();
}

void MainMenuScene::update(float dt) {
    showBubble();
}

void MainMenuScene::showBubble() {
    launchAmbientBubble(*this, kBubbleZ, *this, kTwinZ, visible_);
}

// A child presses back all the time, and the parents' area holds the quit button and the links out of
// the game: back here only says how the grown-ups get in, as a short tap on their button does.
void MainMenuScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    if (Ref<Node> parents = childWithName("parents")) showHint(*parents);
}

void MainMenuScene::onPlayTouch(ButtonEvent event) {
    if (event != ButtonEvent::Ended) return;
    GameApp::playSound(kButtonSound, SoundKind::Effect);
    goTo(Route::GameSelect);
}

void MainMenuScene::onParentTouch(Button& button, ButtonEvent event) {
    if (!ready_) return;
    Clock* clock = services().clock;
    const uint32_t now = clock != nullptr ? wallMillis32(clock->wallMicros()) : 0;
    if (event == ButtonEvent::Began) {
        pressTime_ = now;
    } else if (event == ButtonEvent::Ended) {
        // Unsigned, so the count's wrap does not matter.
        const uint32_t elapsed = now - pressTime_;
        if (elapsed <= kHoldMillis) {
            showHint(button);
        } else {
            openParents();
        }
    }
    // A finger that slid off ends in a cancel: nothing happens, and the next press starts over.
}

void MainMenuScene::openParents() {
    if (AudioEngine* audio = services().audio) audio->stopAll();
    GameApp::playSound(kMenuButtonSound, SoundKind::Effect);
    goTo(Route::ParentMenu);
}

// One hint at a time: a tap while it shows starts its fade again from where it is, so it stays up.
void MainMenuScene::showHint(const Node& button) {
    Ref<Node> hint = childWithName("hint");
    if (hint == nullptr) {
        LabelDesc desc;
        desc.text = translated(kHintText);
        desc.font = kFont;
        desc.size = static_cast<int>(visible_.height * 0.77f / 12.0f);
        desc.color = {0, 0, 200, 255};
        hint = Label::create(desc);
        hint->setPosition(
            button.x() + 0.5f * button.boundingBox().size.width + 0.5f * hint->boundingBox().size.width,
            button.y());
        hint->setOpacity(0);
        addChild(hint, kHintZ, "hint");
    }
    hint->stopAllActions();
    hint->run(act::sequence({act::fadeIn(0.5f), act::delay(1.0f), act::fadeOut(0.5f)}));
}

}  // namespace wl
