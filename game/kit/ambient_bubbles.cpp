#include "game/kit/ambient_bubbles.h"

#include "engine/graphics/sprite.h"
#include "engine/scene/actions.h"
#include "engine/system/random.h"
#include "engine/system/services.h"

namespace wl {

namespace {
constexpr float kStartY = -100.0f;    // points: below the bottom edge
constexpr float kWorldWidths = 4.0f;  // the ocean world's repeat, in screen widths
constexpr float kRiseHeights = 4.5f;  // screen heights travelled
constexpr long kSizes = 10;           // visible height / 10 down to / 100
constexpr long kDurations = 10;       // 15 s down to 6 s
constexpr float kSlowestSeconds = 15.0f;
const char* const kBubbleFrame = "bubble.png";

long draw(Random* random) {
    return random != nullptr ? random->nonNegative() : 0;
}

// Straight up at constant speed, then gone.
void rise(Node& parent, int z, float scale, float x, const BubblePlan& plan) {
    Ref<Sprite> bubble = Sprite::createFromFrame(kBubbleFrame);
    bubble->setScale(scale);
    parent.addChild(bubble, z);
    bubble->setPosition(x, plan.startY);
    bubble->run(act::sequence({act::moveTo(plan.duration, {x, plan.endY}), act::removeSelf()}));
}

}  // namespace

BubblePlan planBubble(long r1, long r2, long r3, Size visible, float frameHeight) {
    BubblePlan plan;
    plan.duration = kSlowestSeconds - static_cast<float>(r1 % kDurations);
    plan.height = visible.height / 10.0f / static_cast<float>(r2 % kSizes + 1);
    plan.scale = frameHeight > 0.0f ? plan.height / frameHeight : 1.0f;
    // A screen narrower than a quarter point would make the modulus zero; keep every bubble at 0.
    long span = static_cast<long>(visible.width * kWorldWidths);
    plan.x = span > 0 ? static_cast<float>(r3 % span) : 0.0f;
    plan.startY = kStartY;
    plan.endY = kRiseHeights * visible.height;
    plan.twin = plan.x < visible.width;
    plan.twinX = plan.x + kWorldWidths * visible.width;
    return plan;
}

void launchAmbientBubble(Node& bubbleParent, int bubbleZ, Node& twinParent, int twinZ, Size visible) {
    Random* random = services().random;
    long r1 = draw(random);
    Ref<Sprite> bubble = Sprite::createFromFrame(kBubbleFrame);
    long r2 = draw(random);
    long r3 = draw(random);
    BubblePlan plan = planBubble(r1, r2, r3, visible, bubble->contentSize().height);
    bubble->setScale(plan.scale);
    bubbleParent.addChild(bubble, bubbleZ);
    bubble->setPosition(plan.x, plan.startY);
    bubble->run(act::sequence({act::moveTo(plan.duration, {plan.x, plan.endY}), act::removeSelf()}));
    if (plan.twin) rise(twinParent, twinZ, plan.scale, plan.twinX, plan);
}

}  // namespace wl
