#include "engine/graphics/physics_sprite.h"

#include <chipmunk/chipmunk.h>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/system/services.h"

namespace wl {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float bodyAngleToRotation(double radians) {
    return static_cast<float>(-radians * 180.0 / kPi);
}
double rotationToBodyAngle(float degrees) {
    return -static_cast<double>(degrees) * kPi / 180.0;
}

Ref<PhysicsSprite> PhysicsSprite::create() {
    return makeRef<PhysicsSprite>();
}

Ref<PhysicsSprite> PhysicsSprite::createFromFile(const std::string& path) {
    auto sprite = create();
    if (TextureCache* textures = services().textures)
        sprite->setFrame(SpriteFrame::whole(textures->load(path), path));
    return sprite;
}

Ref<PhysicsSprite> PhysicsSprite::createFromFrame(const std::string& frameName) {
    auto sprite = create();
    if (SpriteFrameCache* frames = services().frames) sprite->setFrame(frames->frame(frameName));
    return sprite;
}

PhysicsSprite::PhysicsSprite() {
    // Drawing reads the node's own transform: keep it in step with the body every frame, after
    // the scene's update has stepped the space.
    startUpdates();
}

void PhysicsSprite::setBody(cpBody* body) {
    body_ = body;
    syncFromBody();
}

Vec2 PhysicsSprite::position() const {
    if (!body_) return Node::position();
    cpVect p = cpBodyGetPosition(body_);
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

float PhysicsSprite::rotation() const {
    if (!body_) return Node::rotation();
    return bodyAngleToRotation(cpBodyGetAngle(body_));
}

Rect PhysicsSprite::boundingBox() const {
    // The box is that of where the body is now, not of where the last frame left the node.
    const_cast<PhysicsSprite*>(this)->syncFromBody();
    return Node::boundingBox();
}

void PhysicsSprite::setPosition(Vec2 p) {
    if (body_) cpBodySetPosition(body_, cpv(p.x, p.y));
    Node::setPosition(p);
}

void PhysicsSprite::setRotation(float degrees) {
    if (body_) cpBodySetAngle(body_, rotationToBodyAngle(degrees));
    Node::setRotation(degrees);
}

void PhysicsSprite::syncFromBody() {
    if (!body_) return;
    Node::setPosition(position());
    Node::setRotation(rotation());
}

void PhysicsSprite::update(float dt) {
    syncFromBody();
}

}  // namespace wl
