// The ocean explorer's play from frame to frame: a touch becomes the fish's target, the fish swims
// there and turns towards it, the view follows it and the world wraps around, and the creature the
// fish reaches reacts.

#include <algorithm>
#include <cmath>

#include "engine/graphics/sprite.h"
#include "game/ocean/game_play_scene.h"
#include "game/ocean/ocean_layout.h"

namespace wl {

using namespace ocean;

// --- Touches ----------------------------------------------------------------------------------------

bool GamePlayScene::touchesBlocked() const {
    return busy_.eel || busy_.submarine || busy_.cuttle || busy_.shark || busy_.whale;
}

void GamePlayScene::recordTouch(const Touch& touch) {
    if (!touchesBlocked()) touch_ = touch.location;
}

bool GamePlayScene::onTouchBegan(const Touch& touch) {
    recordTouch(touch);
    return true;
}

void GamePlayScene::onTouchMoved(const Touch& touch) {
    recordTouch(touch);
}

void GamePlayScene::onTouchEnded(const Touch& touch) {
    endTouch(touch);
}

void GamePlayScene::onTouchCancelled(const Touch& touch) {
    endTouch(touch);
}

// The seahorse answers a tap whatever else is running.
void GamePlayScene::endTouch(const Touch& touch) {
    touch_ = {-1.0f, -1.0f};
    Ref<Node> seahorse = creature(kSeahorseTag);
    if (seahorse == nullptr) return;
    const Vec2 p = touch.location - world_->position();
    if (seahorse->boundingBox().contains(p)) seahorseAnimation();
}

// --- The frame --------------------------------------------------------------------------------------

void GamePlayScene::update(float dt) {
    showBubble();
    if (busy_.whale) return;

    if (touch_.x >= 0 || touch_.y >= 0) target_ = touch_ - world_->position();

    Ref<Node> fish = creature(kFishTag);
    if (fish != nullptr && !(fish->x() == target_.x && fish->y() == target_.y)) {
        const Vec2 from = fish->position();
        const float d = std::hypot(from.x - target_.x, from.y - target_.y);
        const float s = stepLength(d, dt);
        headTowardsTarget(*fish, d);
        if (s >= d) {
            arrive(*fish);
        } else {
            stepTowardsTarget(*fish, s);
        }
        passingTests(*fish);
        wrapAround(*fish);
        followWithCamera(*fish);
    }

    // The submarine moves the view itself.
    if (busy_.submarine) return;
    keepInsideWorld();
    if (fish != nullptr) screenEdges(*fish);
}

float GamePlayScene::stepLength(float distance, float dt) const {
    const float h = visible_.height;
    if (speedMode_ > kFastFrom) return h * dt / (speedMode_ - kFastFrom);
    // Proportional to the distance far away, a third of the screen height per second near.
    const float k = std::min(h / (2 * distance), 3.0f);
    return h * dt / k;
}

// 0 degrees looks left, and a target on the right flips the art upright.
void GamePlayScene::headTowardsTarget(Node& fish, float distance) {
    const Vec2 from = fish.position();
    float a = std::acos(std::clamp((from.x - target_.x) / distance, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
    if (from.y > target_.y) a = 360 - a;
    const bool flipped = a > 90 && a < 270;
    if (Sprite* sprite = asSprite(&fish)) sprite->setFlipY(flipped);
    fish.setRotation(a);
}

void GamePlayScene::arrive(Node& fish) {
    fish.setPosition(target_);
    const Sprite* sprite = asSprite(&fish);
    fish.setRotation(sprite != nullptr && sprite->flipY() ? 180 : 0);

    const Vec2 p = fish.position();
    const Rect eel = {design(kEelArea.origin.x, kEelArea.origin.y),
                      Size{sx_ * kEelArea.size.width, sy_ * kEelArea.size.height}};
    if (eel.contains(p)) {
        eelAnimation();
        return;
    }
    const float w = visible_.width;
    if (Ref<Node> turtle = creature(kTurtleTag); turtle && turtle->boundingBox().contains(p))
        turtleAnimation();
    if (Ref<Node> octopus = creature(kOctopusTag); octopus && octopus->boundingBox().contains(p)) {
        octopusAnimation();
    }
    if (Ref<Node> sub = creature(kSubmarineTag); sub && sub->boundingBox().contains(p)) submarineAnimation();
    if (Rect{3 * w + 270 * sx_, 210 * sy_, 250 * sx_, 250 * sy_}.contains(p)) cuttleAnimation();
    if (Ref<Node> shark = creature(kSharkTag)) {
        const Rect b = shark->boundingBox();
        const float bw = b.size.width, bh = b.size.height;
        if (Rect{b.origin.x - bw / 6, b.origin.y, bw / 2.5f, bh}.contains(p)) sharkAnimation();
    }
    // The whales' mouths; whale 2's area is twice as tall.
    for (int tag : {kWhale1Tag, kWhale2Tag}) {
        Ref<Node> whale = creature(tag);
        if (whale == nullptr) continue;
        const Rect b = whale->boundingBox();
        const float bw = b.size.width, bh = b.size.height;
        const float areaHeight = tag == kWhale1Tag ? bh / 2 : bh;
        if (Rect{b.origin.x - bw / 6, b.origin.y - bh / 4, bw / 4, areaHeight}.contains(p)) whaleAnimation();
    }
}

// The point of the line through fish and target at distance s from the fish, on the target's side.
void GamePlayScene::stepTowardsTarget(Node& fish, float s) {
    const float fx = fish.x(), fy = fish.y();
    const float tx = target_.x, ty = target_.y;
    if (std::fabs(tx - fx) < 1) {
        fish.setPosition(tx, ty < fy ? fy - s : fy + s);
        return;
    }
    // Solved in double: in float the squares of world coordinates swamp a short step's square.
    const double k = (static_cast<double>(fy) - ty) / (static_cast<double>(fx) - tx);
    const double m = fy - k * fx;
    const double a2 = 1 + k * k;
    const double a1 = 2 * k * (m - fy) - 2.0 * fx;
    const double a0 = static_cast<double>(fx) * fx + (m - fy) * (m - fy) - static_cast<double>(s) * s;
    const double disc = a1 * a1 - 4 * a2 * a0;
    if (disc >= 0) {
        const double root = std::sqrt(disc);
        double x = (-a1 - root) / (2 * a2);
        const bool rightwards = tx > fx;
        if ((rightwards && x < fx) || (!rightwards && x > fx)) x = (-a1 + root) / (2 * a2);
        fish.setPosition(static_cast<float>(x), static_cast<float>(m + k * x));
    } else {
        // Only rounding gets here (large coordinates, a short step): go halfway.
        fish.setPosition((tx + fx) / 2, ty < fy ? fy - s / 2 : fy + s / 2);
    }
}

void GamePlayScene::passingTests(const Node& fish) {
    const Vec2 p = fish.position();
    if (Ref<Node> jelly = creature(kJellyfishTag)) {
        const Rect b = jelly->boundingBox();
        const float jw = b.size.width, jh = b.size.height;
        // A band a quarter of its height tall, a quarter of its width above its centre.
        if (Rect{jelly->x() - jw / 2, jelly->y() + jw / 4, jw, jh / 4}.contains(p)) jellyfishAnimation();
    }
    for (int tag : {kLobster1Tag, kLobster2Tag}) {
        if (Ref<Node> lobster = creature(tag); lobster && lobster->boundingBox().contains(p))
            lobsterAnimation();
    }
    for (int i = 0; i < kShells; ++i) {
        if (Ref<Node> mussel = creature(kMusselTag + i); mussel && mussel->boundingBox().contains(p)) {
            musselAnimation(i);
            break;
        }
        if (Ref<Node> star = creature(kStarfishTag + i); star && star->boundingBox().contains(p)) {
            starfishAnimation(i);
            break;
        }
    }
}

// The fifth column repeats the first, so the jump cannot be seen.
void GamePlayScene::wrapAround(Node& fish) {
    const float w = visible_.width;
    if (fish.x() > 4.5f * w) {
        fish.setPosition(fish.x() - kWrapWidths * w, fish.y());
        target_.x -= kWrapWidths * w;
    }
    if (fish.x() < 0.5f * w) {
        fish.setPosition(fish.x() + kWrapWidths * w, fish.y());
        target_.x += kWrapWidths * w;
    }
}

// At once, no easing: the fish in the middle of the screen as far as the world reaches.
void GamePlayScene::followWithCamera(const Node& fish) {
    const float w = visible_.width, h = visible_.height;
    cameraGoal_ = {w / 2 - fish.x(), h / 2 - fish.y()};
    if (world_->x() == cameraGoal_.x && world_->y() == cameraGoal_.y) return;
    world_->setPosition(std::clamp(cameraGoal_.x, -kWrapWidths * w, 0.0f),
                        std::clamp(cameraGoal_.y, -3 * h, 0.0f));
}

void GamePlayScene::keepInsideWorld() {
    const float w = visible_.width, h = visible_.height;
    Vec2 p = world_->position();
    if (p.x > 0) p.x = 0;
    if (p.x < -kWrapWidths * w) p.x = -kWrapWidths * w;
    if (p.y > 0) p.y = 0;
    if (p.y < -3 * h) p.y = -3 * h;
    world_->setPosition(p);
}

// A fish that leaves the screen is put back in its middle.
void GamePlayScene::screenEdges(Node& fish) {
    const float w = visible_.width, h = visible_.height;
    const float cx = world_->x(), cy = world_->y();
    if (fish.x() + cx >= w) {
        fish.setPosition(w / 2 - cx, fish.y());
    } else if (fish.x() + cx <= 0) {
        fish.setPosition(w / 2 - cx, fish.y());
        target_ = fish.position();
    }
    if (fish.y() + cy >= h) {
        fish.setPosition(fish.x(), h / 2 - cy);
        target_ = fish.position();
    } else if (fish.y() + cy <= 0) {
        fish.setPosition(fish.x(), h / 2 - cy);
        target_ = fish.position();
    }
}

}  // namespace wl
