/*
 * Checks that a sprite tied to a Chipmunk body follows it and moves it in turn. The fixture owns a
 * space and one body, joins the body to the sprite in SetUp and undoes both links in TearDown.
 * Tests change one side and read the other, with angles crossing between counter-clockwise radians
 * and clockwise degrees.
 */
#include "engine/graphics/physics_sprite.h"

#include <chipmunk/chipmunk.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl {
namespace {

// cpSpaceFree does not free the bodies in the space, so the body has its own owner and deleter.
struct SpaceFree {
    void operator()(cpSpace* s) const { cpSpaceFree(s); }
};
struct BodyFree {
    void operator()(cpBody* b) const { cpBodyFree(b); }
};

class PhysicsSpriteTest : public ::testing::Test {
  protected:
    std::unique_ptr<cpSpace, SpaceFree> space{cpSpaceNew()};
    std::unique_ptr<cpBody, BodyFree> body{cpBodyNew(1.0, cpMomentForCircle(1.0, 0.0, 10.0, cpvzero))};
    Ref<PhysicsSprite> sprite = PhysicsSprite::create();

    void SetUp() override {
        // With no gravity the velocity stays constant, and each position can be worked out by
        // hand.
        cpSpaceSetGravity(space.get(), cpvzero);
        cpSpaceAddBody(space.get(), body.get());
        cpBodySetPosition(body.get(), cpv(100, 50));
        sprite->setContentSize({20, 20});
        sprite->setBody(body.get());
    }
    void TearDown() override {
        sprite->setBody(nullptr);
        // Members are destroyed in reverse order, so the body is freed before the space, which
        // must have let go of it by then.
        cpSpaceRemoveBody(space.get(), body.get());
    }
};

TEST_F(PhysicsSpriteTest, FollowsItsBodyOverSpaceSteps) {
    cpBodySetVelocity(body.get(), cpv(60, -30));
    cpBodySetAngularVelocity(body.get(),
                             3.14159265358979 / 2);  // a quarter turn per second, counter-clockwise
    // A step of 0.25 s moves the body by 60 * 0.25 = 15 and -30 * 0.25 = -7.5, and turns it 90 / 4
    // = 22.5 degrees. Four steps end at (160, 20).
    for (int step = 1; step <= 4; ++step) {
        cpSpaceStep(space.get(), 0.25);
        EXPECT_NEAR(sprite->position().x, 100 + 15 * step, 1e-3f);
        EXPECT_NEAR(sprite->position().y, 50 - 7.5f * step, 1e-3f);
        EXPECT_NEAR(sprite->rotation(), -22.5f * step, 1e-3f);  // clockwise degrees
    }
    // The box is where the body is now, without waiting for the next frame.
    Rect box = sprite->boundingBox();
    EXPECT_NEAR(box.midX(), 160, 1e-3f);
    EXPECT_NEAR(box.midY(), 20, 1e-3f);
}

TEST_F(PhysicsSpriteTest, MovingTheSpriteMovesTheBodyAndDrawingFollowsEachFrame) {
    sprite->setPosition(300, 200);
    sprite->setRotation(90);
    EXPECT_DOUBLE_EQ(cpBodyGetPosition(body.get()).x, 300);
    EXPECT_NEAR(cpBodyGetAngle(body.get()), -3.14159265358979 / 2, 1e-6);

    test::HarnessDesc desc;
    desc.assetRoot = std::string(WAVELORN_SOURCE_DIR) + "/tests/fixtures/media";
    test::GameHarness harness(desc);
    auto scene = Scene::create("PhysicsScene");
    scene->addChild(sprite);
    harness.stage().runScene(scene);
    harness.stepFrames(1);
    cpBodySetPosition(body.get(), cpv(10, 20));
    harness.stepFrames(1);
    // The node's own transform, which drawing reads, has caught up.
    EXPECT_EQ(sprite->Node::position(), Vec2(10, 20));
    // Naming Node bypasses the sprite's own version. The angle is still the 90 set above, as
    // cpBodySetPosition leaves it alone.
    EXPECT_NEAR(sprite->Node::rotation(), 90.0f, 1e-4f);

    // A picture on the body is drawn centred where the body is.
    auto picture = PhysicsSprite::createFromFile("sign1.png");
    ASSERT_FALSE(picture->empty());
    picture->setBody(body.get());
    DrawList out;
    // The picture is in no scene and no frame has run for it, so its place must come from setBody
    // or this visit.
    picture->visit(out);
    ASSERT_EQ(out.quadCount(), 1u);
    float cx = 0, cy = 0;
    for (const Vertex& v : out.vertices()) {
        cx += v.x / 4;
        cy += v.y / 4;
    }
    EXPECT_NEAR(cx, 10, 1e-3f);
    EXPECT_NEAR(cy, 20, 1e-3f);
    picture->setBody(nullptr);
}

TEST(PhysicsSprite, AnglesTurnBetweenChipmunkAndNodeConventions) {
    struct Case {
        double radians;
        float degrees;
    };
    // The sign flips and nothing wraps: a full turn of 2 pi gives -360, not 0.
    const Case cases[] = {
        {0, 0}, {3.14159265358979 / 2, -90}, {-3.14159265358979, 180}, {2 * 3.14159265358979, -360}};
    for (const Case& c : cases) {
        EXPECT_NEAR(bodyAngleToRotation(c.radians), c.degrees, 1e-4f);
        EXPECT_NEAR(rotationToBodyAngle(c.degrees), c.radians, 1e-6);
    }
}

}  // namespace
}  // namespace wl
