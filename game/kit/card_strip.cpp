/*
 * Keeps the cards as children of one node and moves only that node, so dragging, gliding and
 * centring all come down to the strip's X. build() has to run first: it places the cards,
 * registers the touches and starts the updates that rescale the cards. A touch then stops whatever
 * the strip is running, its moves record the latest step and time, and its end either taps a card
 * or glides the strip to rest. The delayed choice and the glide are both actions of the strip
 * itself.
 */
#include "game/kit/card_strip.h"

#include <cmath>

#include "engine/animation/particle_system.h"
#include "engine/scene/actions.h"
#include "engine/system/clock.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "game/app/game_app.h"
#include "game/kit/card_strip_math.h"

namespace wl {

namespace {
constexpr int kCardZ = 1;
constexpr int kEffectZ = 100;
constexpr float kCardY = 0.48f;    // of the screen height
constexpr float kTapSlop = 10.0f;  // points of X travel below which a touch is a tap
constexpr float kSqueeze = 0.8f;   // of the card's scale at the tap
constexpr float kSqueezeSeconds = 0.3f;
constexpr float kReleaseSeconds = 0.2f;
constexpr float kChooseDelay = 0.5f;  // seconds from the tap to the choice
const char* const kTapSound = "res/effect/tap_particle.mp3";
const char* const kTapEffect = "res/effect/tap_particle.plist";
}  // namespace

Ref<CardStrip> CardStrip::create(Size visible, CardStripDesc desc) {
    return makeRef<CardStrip>(visible, std::move(desc));
}

CardStrip::CardStrip(Size visible, CardStripDesc desc) : visible_(visible), desc_(std::move(desc)) {}

void CardStrip::build() {
    setPosition(0.0f, 0.0f);
    int stored = 0;
    if (Settings* store = services().settings; store != nullptr && !desc_.storedKey.empty())
        stored = store->getInt(desc_.storedKey, 0);
    for (int i = 0; i < desc_.count; ++i) {
        Ref<Node> card = desc_.makeCard ? desc_.makeCard(i) : nullptr;
        // An empty node takes the place and tag of a card whose builder is unset or returns null.
        if (card == nullptr) card = Node::create();
        card->setScale(baseScale(*card));
        // A card is in the middle when its X plus the strip's X is half the width. On a screen
        // 1280 points wide card 2 stands at 640 + 2 * 640 = 1920, so centring it puts the strip at
        // 640 - 1920 = -1280.
        card->setPosition(visible_.width * 0.5f + static_cast<float>(i) * visible_.width * 0.5f,
                          kCardY * visible_.height);
        addChild(card, kCardZ, kFirstCardTag + i);
        // A stored index outside the strip leaves it at 0, which centres the first card.
        if (stored == i) setPosition(visible_.width * 0.5f - card->x(), y());
    }

    auto listener = TouchListener::create();
    listener->began = [this](const Touch& t) { return touchBegan(t); };
    listener->moved = [this](const Touch& t) { touchMoved(t); };
    listener->ended = [this](const Touch& t) { touchEnded(t); };
    listener->cancelled = [this](const Touch& t) { touchEnded(t); };
    addListener(listener);
    startUpdates();
    ready_ = true;
}

float CardStrip::baseScale(const Node& card) const {
    Size size = card.contentSize();
    return cardBaseScale(size.width, size.height, visible_.width, visible_.height);
}

void CardStrip::scaleCards() {
    for (int i = 0; i < desc_.count; ++i) {
        Ref<Node> card = childWithTag(kFirstCardTag + i);
        if (card == nullptr) continue;
        // With a width of 1280 and the strip at -640, card 1 (X 1280) has offset 0 and card 2 (X
        // 1920) has 640.
        float offset = card->x() + x() - visible_.width * 0.5f;
        card->setScale(cardScaleAt(baseScale(*card), offset, visible_.width));
    }
}

void CardStrip::update(float dt) {
    scaleCards();
    if (desc_.everyFrame) desc_.everyFrame();
}

// Without a clock each reading is 0, so no rest is ever noticed and the last step always counts as
// a flick.
int CardStrip::nowMinuteSecond() const {
    Clock* clock = services().clock;
    return clock != nullptr ? minuteSecond(clock->localTime()) : 0;
}

bool CardStrip::touchBegan(const Touch& touch) {
    if (!ready_) return false;
    // Halts a running glide and a pending choice alike.
    stopAllActions();
    // Otherwise a touch that ends without moving would glide with the step of the previous drag.
    lastStep_ = 0.0f;
    return true;
}

void CardStrip::touchMoved(const Touch& touch) {
    if (!ready_) return;
    float step = touch.delta().x;
    setPosition(x() + step, y());
    lastStep_ = step;
    lastStepTime_ = nowMinuteSecond();
}

void CardStrip::touchEnded(const Touch& touch) {
    if (!ready_) return;
    // The readings are whole seconds, so a difference of 1 may be a mere instant. A last step at
    // 59:59 (3599) and a lift at 00:01 (1) count as 2 and drop the flick.
    int now = nowMinuteSecond();
    // A finger that rested before lifting does not flick.
    if (secondsSince(lastStepTime_, now) > 1) lastStep_ = 0.0f;
    lastStepTime_ = now;
    stopAllActions();
    // Only the end points are compared, so a drag that returns to within 10 points of its start is
    // a tap as well. A tap that hits no card falls through to the glide.
    if (std::fabs(touch.start.x - touch.location.x) < kTapSlop && tapCard(touch)) return;
    glide(touch);
}

bool CardStrip::tapCard(const Touch& touch) {
    // Card boxes are in strip coordinates: with the strip at -640, a touch at X 700 is at 1340 in
    // the strip. Where boxes overlap, the lowest index wins.
    Vec2 inStrip = touch.location - position();
    for (int i = 0; i < desc_.count; ++i) {
        Ref<Node> card = childWithTag(kFirstCardTag + i);
        if (card == nullptr || !card->boundingBox().contains(inStrip)) continue;

        Ref<ParticleSystem> effect = ParticleSystem::createFromFile(kTapEffect);
        effect->setPosition(card->position());
        effect->setRemoveWhenFinished(true);
        addChild(effect, kEffectZ);
        GameApp::playSound(kTapSound, SoundKind::Effect);
        // The scales freeze where they are, so the squeeze is not undone by the next frame.
        stopUpdates();
        float scale = card->scale();
        card->run(act::sequence(
            {act::scaleTo(kSqueezeSeconds, kSqueeze * scale), act::scaleTo(kReleaseSeconds, scale)}));
        if (desc_.tapped) desc_.tapped(i);
        // Run on the strip, not the card, so that stopAllActions() at the next touch drops the
        // choice. The delay equals the squeeze and release together, 0.3 + 0.2 s.
        run(act::sequence({act::delay(kChooseDelay), act::call([this, i] {
                               if (desc_.choose) desc_.choose(i);
                           })}));
        return true;
    }
    return false;
}

void CardStrip::glide(const Touch& touch) {
    std::vector<float> cardXs;
    for (int i = 0; i < desc_.count; ++i) {
        if (Ref<Node> card = childWithTag(kFirstCardTag + i)) cardXs.push_back(card->x());
    }
    // For example, with a width of 1280, the strip at -500 and a last step of -20, the projection
    // is -700. Card 1 (X 1280) would then be 60 points off the middle, the nearest, so the strip
    // rests at 640 - 1280 = -640.
    float target = stripRestX(cardXs, x(), lastStep_, visible_.width, touch.start.x, touch.location.x);
    run(act::backOut(act::moveTo(glideSeconds(x(), target, visible_.width), {target, y()})));
}

}  // namespace wl
