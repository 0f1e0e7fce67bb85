#pragma once
// A sprite whose position and rotation follow a Chipmunk2D body. The body and its space belong to
// whoever made them (the bubble game's scene); the sprite only reads the body and, when the sprite
// is moved, moves the body. Body coordinates are the sprite's parent's.
//
// The body must outlive its use by the sprite: before freeing it, detach it with setBody(nullptr)
// (or remove the sprite). Actions that move or turn the sprite hold only until the next frame,
// when the body takes over again: move the body instead.

#include <string>

#include "engine/graphics/sprite.h"

struct cpBody;

namespace wl {

class PhysicsSprite : public Sprite {
  public:
    static Ref<PhysicsSprite> create();
    // The picture as Sprite::createFromFile and createFromFrame load it.
    static Ref<PhysicsSprite> createFromFile(const std::string& path);
    static Ref<PhysicsSprite> createFromFrame(const std::string& frameName);

    PhysicsSprite();

    // Not owned; null detaches (the sprite keeps where it was).
    void setBody(cpBody* body);
    cpBody* body() const { return body_; }

    // Read from the body, so they are current right after a space step.
    Vec2 position() const;
    float x() const { return position().x; }
    float y() const { return position().y; }
    // Degrees, clockwise: the body's counter-clockwise radians turned round.
    float rotation() const;
    Rect boundingBox() const;

    // Move and turn the body (and the sprite with it).
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2{x, y}); }
    void setRotation(float degrees);

    // Copies the body's position and rotation into the node, as drawing reads them.
    void syncFromBody();

    void update(float dt) override;

  private:
    cpBody* body_ = nullptr;
};

// Chipmunk's counter-clockwise radians as the engine's clockwise degrees, and back.
float bodyAngleToRotation(double radians);
double rotationToBodyAngle(float degrees);

}  // namespace wl
