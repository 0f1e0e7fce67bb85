#include "game/creatures/bubble_game_scene.h"

#include <chipmunk/chipmunk.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/skeleton.h"
#include "engine/audio/audio.h"
#include "engine/graphics/button.h"
#include "engine/graphics/color_layer.h"
#include "engine/graphics/physics_sprite.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/actions.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "game/app/admob_helper.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/creatures/creature_names.h"
#include "game/creatures/reward_effect.h"
#include "game/kit/ambient_bubbles.h"
#include "game/kit/screen.h"

namespace wl {
namespace {

constexpr int kBackgroundZ = 0;
constexpr int kForegroundZ = 100;
constexpr int kBubbleZ = 100;   // bubbles on the game layer
constexpr int kAmbientZ = 100;  // ambient bubbles and their twins on the game layer
constexpr int kEscapeZ = 101;   // bursts and freed creatures on the game layer
constexpr int kShadeZ = 1000;   // end dialog, on the screen layer
constexpr int kDialogButtonZ = 1001;

constexpr float kSpawnSeconds = 0.4f;
constexpr float kBubbleHeightShare = 0.25f;  // of the visible height
constexpr float kLaunchDepth = 0.2f;         // launched this share of the height below the bottom edge
constexpr float kTopExit = 1.25f;            // removed above this many visible heights
constexpr float kWallShare = 0.45f;          // of a bubble's width: how close its centre comes to a side
constexpr double kMinRadius = 1.0;           // points, the smallest radius a body's moment is made from
constexpr int kFrontCopyOpacity = 80;
constexpr int kOverlayOpacity = 200;
constexpr float kBurstFrameSeconds = 0.04f;
constexpr int kBurstFrames = 7;
constexpr float kEscapeDelay = 0.001f;  // seconds
constexpr float kEscapeSeconds = 2.5f;
constexpr float kFireworksDelay = 0.3f;  // seconds after the end
constexpr int kFireworks = 15;
constexpr float kFireworkSpacing = 0.1f;
constexpr float kDialogDelay = 2.0f;  // seconds after the fireworks began
constexpr uint8_t kShadeOpacity = 100;
constexpr float kShadeFade = 0.3f;
constexpr float kDialogButtonShare = 0.4f;  // of the visible height
constexpr float kDialogSpread = 0.8f;       // of the menu button's scaled width, either side of the centre
constexpr float kDialogGrow = 0.5f;
constexpr float kNextButtonDelay = 0.3f;

const char* const kWinSound = "res/snd/win.mp3";

// 0 right, 1 up, 2 left, 3 down, by index in creatureNames().
constexpr int kEscapeCodes[kCreatureCount] = {3, 2, 2, 2, 1, 0, 1, 2, 3, 2, 0, 1, 3, 3, 2, 3, 2, 3, 3, 2, 2};

std::string bubbleImage(int style, int layer) {
    return "res/bubble/bubble_" + std::to_string(style) + std::to_string(layer) + ".png";
}

}  // namespace

void BubbleGameScene::SpaceFree::operator()(cpSpace* space) const {
    cpSpaceFree(space);
}

Ref<Scene> BubbleGameScene::createScene() {
    return wl::createScene<BubbleGameScene>();
}

int BubbleGameScene::escapeCode(int creature) {
    return creature >= 0 && creature < kCreatureCount ? kEscapeCodes[creature] : 0;
}

Vec2 BubbleGameScene::escapeMove(int code, bool mirrored, Size visible) {
    // A creature turned about the vertical axis faces the other way, so it swims off the other way.
    if (mirrored && (code == 0 || code == 2)) code = 2 - code;
    switch (code) {
        case 0:
            return {visible.width, 0};
        case 1:
            return {0, visible.height};
        case 2:
            return {-visible.width, 0};
        default:
            return {0, -visible.height};
    }
}

BubbleGameScene::BubbleGameScene() = default;

BubbleGameScene::~BubbleGameScene() {
    // The sprites may outlive this screen for a moment (the tree releases them later): detach them, and
    // their bodies go with their owners while the space is still here.
    for (const Ref<PhysicsSprite>& bubble : bubbles_)
        bubble->setBody(nullptr);
    bubbles_.clear();
    bodies_.clear();
}

bool BubbleGameScene::init() {
    state_ = State::Ready;
    visible_ = visibleSize();

    addMenuBackdrop(*this, "res/menu/bg_menu.png", kBackgroundZ, kForegroundZ);

    gameLayer_ = Node::create();
    gameLayer_->setPosition(0, 0);
    addChild(gameLayer_, kGameLayerZ, kGameLayerTag);

    Ref<Button> menu = addCornerButton(*this, "res/menu/btn_menu.png", [this] {
        if (touchEnabled_) leaveToChooser();
    });
    menu->setTag(kMenuButtonTag);

    loadItemsInfo(catalogue_);
    createGame();

    enableTouch();
    enableKeys();
    AdmobHelper::sendEventScreen2("GAME", "Bubble Game");
    return true;
}

void BubbleGameScene::createGame() {
    timeLeft_ = kGameSeconds;
    spawnClock_ = 0.0f;
    for (const Ref<PhysicsSprite>& bubble : bubbles_)
        discardBubble(bubble);
    bubbles_.clear();
    gameLayer_->removeAllChildren();
    if (!space_) {
        space_.reset(cpSpaceNew());
        cpSpaceSetGravity(space_.get(), cpvzero);
    }
    state_ = State::Running;
    touchEnabled_ = true;
    if (timer_ != kNoTimer) unschedule(timer_);
    timer_ = schedule([this](float dt) { updateTime(dt); }, 1.0f);
    startUpdates();
}

void BubbleGameScene::update(float dt) {
    cpSpaceStep(space_.get(), dt);

    spawnClock_ += dt;
    if (spawnClock_ >= kSpawnSeconds) {
        // One bubble however long the frame: the surplus is dropped, not saved for later.
        spawnClock_ = 0.0f;
        createItems();
    }

    // From the newest, so that removing one does not skip its neighbour.
    for (size_t i = bubbles_.size(); i-- > 0;) {
        Ref<PhysicsSprite> bubble = bubbles_[i];
        const Vec2 p = bubble->position();
        const float edge = kWallShare * bubble->boundingBox().size.width;
        cpBody* body = bubble->body();
        if (body != nullptr) {
            // Only a bubble heading into a side turns: one that is already heading back (or was
            // launched inside the margin on a narrow screen) must not be flipped again every frame.
            const cpVect v = cpBodyGetVelocity(body);
            if ((p.x < edge && v.x < 0) || (p.x > visible_.width - edge && v.x > 0))
                cpBodySetVelocity(body, cpv(-v.x, v.y));
        }
        if (p.y > kTopExit * visible_.height) {
            bubbles_.erase(bubbles_.begin() + static_cast<long>(i));
            discardBubble(bubble);
        }
    }

    showBubble();
}

void BubbleGameScene::showBubble() {
    launchAmbientBubble(*gameLayer_, kAmbientZ, *gameLayer_, kAmbientZ, visible_);
}

void BubbleGameScene::createItems() {
    const float w = visible_.width, h = visible_.height;
    const float x = static_cast<float>(drawBelow(static_cast<long>(0.8f * w))) + 0.1f * w;
    const float y = -kLaunchDepth * h;
    Ref<PhysicsSprite> bubble = createPhysicsSprite({x, y});
    gameLayer_->addChild(bubble, kBubbleZ);
}

Ref<PhysicsSprite> BubbleGameScene::createPhysicsSprite(Vec2 point) {
    const int style = static_cast<int>(draw32() % 3);
    Ref<PhysicsSprite> bubble = PhysicsSprite::createFromFile(bubbleImage(style, 0));
    bubble->setScale(fitRatio(kBubbleHeightShare * visible_.height, bubble->contentSize().height));

    // A missing picture has no size, and Chipmunk refuses a body without a positive moment: such a
    // bubble is given the moment of a one-point circle instead.
    const double r = std::max(0.5 * bubble->boundingBox().size.width, kMinRadius);
    PhysicsBody owned(space_.get(), 1.0, cpMomentForCircle(1.0, r, r, cpvzero));
    cpBody* body = owned.get();

    // Whole points per second, from the integer part of the height.
    const long t = static_cast<long>(visible_.height);
    const long d = static_cast<long>(1.1 * static_cast<double>(t / 6));
    const long range = t / 10;
    const long vx = static_cast<long>(drawBelow(2 * range)) - range;
    const long vy = d + static_cast<long>(drawBelow(d));
    cpBodySetVelocity(body, cpv(static_cast<double>(vx), static_cast<double>(vy)));

    cpBodySetPosition(body, cpv(point.x, point.y));
    bubble->setBody(body);
    bodies_[bubble.get()] = std::move(owned);
    bubble->setPosition(point);

    const int creature = static_cast<int>(draw32() % kCreatureCount);
    const Size content = bubble->contentSize();
    const Vec2 centre{0.5f * content.width, 0.5f * content.height};

    Ref<Sprite> overlay = Sprite::createFromFile(bubbleImage(style, 1));
    overlay->setOpacity(kOverlayOpacity);
    overlay->setPosition(centre);
    bubble->addChild(overlay, kOverlayZ);
    const float turnSeconds = static_cast<float>(draw32() % 10 + 7);
    overlay->run(act::repeatForever(act::rotateBy(turnSeconds, 360.0f)));

    Ref<Sprite> frontCopy = Sprite::createFromFile(bubbleImage(style, 0));
    frontCopy->setOpacity(kFrontCopyOpacity);
    frontCopy->setPosition(centre);
    bubble->addChild(frontCopy, kFrontCopyZ);

    const bool mirrored = draw32() % 2 == 0;
    // With an empty catalogue there is no record to frame by: the bubble then rises empty.
    if (const ItemsInfo* info = findItemsRecord(catalogue_, creatureName(creature))) {
        Ref<Skeleton> animal = Skeleton::create(itemsSkeletonData(*info), itemsSkeletonAtlas(*info), 1.0f);
        if (!info->anim.empty()) animal->setAnimation(0, info->anim.front(), true);
        const ItemsFraming framing = frameItems(*info, content, mirrored);
        animal->setScale(framing.scale);
        animal->setPosition(framing.position);
        animal->setRotationY(framing.rotationY);
        bubble->addChild(animal, kCreatureZ, "item");
        animal->setTag(creature);
    }

    bubbles_.push_back(bubble);
    bubble->setTag(style);
    return bubble;
}

void BubbleGameScene::updateTime(float) {
    if (state_ != State::Running) return;
    if (--timeLeft_ > 0) return;
    finishGame();
    stopUpdates();
    unschedule(timer_);
    timer_ = kNoTimer;
}

bool BubbleGameScene::onTouchBegan(const Touch&) {
    return true;
}

void BubbleGameScene::onTouchEnded(const Touch& touch) {
    hitTest(touch.location);
}

void BubbleGameScene::onTouchCancelled(const Touch& touch) {
    hitTest(touch.location);
}

void BubbleGameScene::hitTest(Vec2 location) {
    if (!touchEnabled_) return;
    // The game layer sits at the screen's origin, so a touch is already in its coordinates.
    const Vec2 p = gameLayer_->toNode(location);
    for (size_t i = bubbles_.size(); i-- > 0;) {
        if (i >= bubbles_.size()) continue;  // a pop never shortens the list, but stay safe
        Ref<PhysicsSprite> bubble = bubbles_[i];
        if (!bubble->boundingBox().contains(p)) continue;
        bubbles_.erase(bubbles_.begin() + static_cast<long>(i));
        bubblePop(bubble);
    }
}

void BubbleGameScene::bubblePop(const Ref<PhysicsSprite>& bubble) {
    const int style = bubble->tag();
    bubble->syncFromBody();

    FrameList frames;
    if (SpriteFrameCache* cache = services().frames) {
        for (int i = 0; i < kBurstFrames; ++i) {
            auto frame = cache->frame("bubble_" + std::to_string(style) + "_" + std::to_string(i) + ".png");
            if (frame) frames.push_back(std::move(frame));
        }
    }
    Ref<Sprite> burst = frames.empty() ? Sprite::create() : Sprite::createWithFrame(frames.front());
    burst->setPosition(bubble->position());
    burst->setScale(bubble->scale());
    gameLayer_->addChild(burst, kEscapeZ);
    burst->run(act::sequence({act::animate(frames, kBurstFrameSeconds), act::removeSelf()}));

    if (Ref<Node> creature = bubble->childWithName("item")) {
        const int index = creature->tag();
        if (state_ == State::Running)
            GameApp::playSound("res/snd/animal/" + creatureName(index) + "_fx.mp3", SoundKind::Effect);
        const bool mirrored = std::fabs(creature->rotationY()) > 10.0f;
        const Vec2 move = escapeMove(escapeCode(index), mirrored, visible_);
        // Out of the bubble into the game layer, staying where it was on the screen.
        const Vec2 at = gameLayer_->toNode(bubble->toWorld(creature->position()));
        const float scale = creature->scale() * bubble->scale();
        gameLayer_->addChild(creature, kEscapeZ);
        creature->setPosition(at);
        creature->setScale(scale);
        creature->run(
            act::sequence({act::delay(kEscapeDelay), act::moveBy(kEscapeSeconds, move), act::removeSelf()}));
    }

    discardBubble(bubble);

    if (state_ == State::Running)
        GameApp::playSound("res/snd/pop" + std::to_string(draw32() & 7u) + ".mp3", SoundKind::Effect);
}

void BubbleGameScene::discardBubble(const Ref<PhysicsSprite>& bubble) {
    bubble->setBody(nullptr);
    bodies_.erase(bubble.get());
    bubble->removeFromParent(true);
}

void BubbleGameScene::finishGame() {
    state_ = State::Ended;
    GameApp::playSound(kWinSound, SoundKind::Effect);
    while (!bubbles_.empty()) {
        Ref<PhysicsSprite> bubble = bubbles_.back();
        bubbles_.pop_back();
        bubblePop(bubble);
    }
    gameover();
}

void BubbleGameScene::gameover() {
    if (GameApp::isShowAds()) AdmobHelper::showInterstitialAds();
    touchEnabled_ = false;
    run(act::sequence({act::delay(kFireworksDelay), act::call([this] {
                           for (int i = 0; i < kFireworks; ++i) {
                               run(act::sequence(
                                   {act::delay(static_cast<float>(i) * kFireworkSpacing), act::call([this] {
                                        const float x =
                                            static_cast<float>(drawBelow(static_cast<long>(visible_.width)));
                                        const float y =
                                            static_cast<float>(drawBelow(static_cast<long>(visible_.height)));
                                        showEffectAtPoint({x, y}, static_cast<int>(draw32() % 3));
                                    })}));
                           }
                       }),
                       act::delay(kDialogDelay), act::call([this] { showEndDialog(); })}));
}

void BubbleGameScene::showEffectAtPoint(Vec2 point, int type) {
    showRewardSparkle(*gameLayer_, point, type);
}

void BubbleGameScene::showEndDialog() {
    const float w = visible_.width, h = visible_.height;
    Ref<ColorLayer> shade = ColorLayer::create({0, 0, 0, kShadeOpacity});
    shade->setContentSize(visible_);
    shade->setPosition(0, 0);
    shade->setOpacity(0);
    addChild(shade, kShadeZ, kDialogShadeTag);
    shade->run(act::fadeTo(kShadeFade, kShadeOpacity));

    Ref<Button> menu = Button::createFromFile("res/menu/btn_menu.png");
    const float s = fitRatio(kDialogButtonShare * h, menu->contentSize().height);
    const float spread = kDialogSpread * s * menu->contentSize().width;
    menu->setPosition(0.5f * w - spread, 0.5f * h);
    menu->onTouch(whenTouchEnded([] {
        if (AudioEngine* audio = services().audio) audio->stopMusic();
        GameApp::playSound(kButtonSound, SoundKind::Effect);
        goTo(Route::GameSelect);
    }));
    addChild(menu, kDialogButtonZ, kDialogMenuTag);

    Ref<Button> next = Button::createFromFile("res/menu/btn_next.png");
    next->setPosition(0.5f * w + spread, 0.5f * h);
    next->onTouch(whenTouchEnded([] {
        GameApp::playSound(kButtonSound, SoundKind::Effect);
        goTo(Route::BubbleGame);
    }));
    addChild(next, kDialogButtonZ, kDialogNextTag);

    growInEndButtons(*menu, *next, s, kDialogGrow, kNextButtonDelay);
}

void BubbleGameScene::onKeyReleased(Key key) {
    if (!isBackKey(key)) return;
    if (AudioEngine* audio = services().audio) {
        audio->stopAll();
        audio->stopMusic();
    }
    leaveToChooser();
}

void BubbleGameScene::leaveToChooser() {
    goTo(Route::GameSelect);
    GameApp::playSound(kButtonSound, SoundKind::Effect);
}

}  // namespace wl
