// Steering the fish: step lengths, heading, touches, arrival and passing hit tests, the wrap-around,
// the camera and the screen-edge rules. On this screen the design scale is 1, so design pixels are
// world points.

#include "tests/game/ocean/ocean_fixture.h"

#include "engine/image.h"

namespace wl {
namespace {

// Open water in the middle of the world: no creature's area near it.
Vec2 openWater(float w, float h) { return {2.5f * w, 2.0f * h}; }

TEST_F(OceanTest, StepLengthFollowsTheDistanceAndTheSpeedMode) {
    struct Case {
        const char* name;
        float distance;   // in screen heights
        float speedMode;
        float perSecond;  // expected step, screen heights per second
    };
    const Case cases[] = {
        {"far: twice the distance per second", 1.0f, 1.0f, 2.0f},
        {"just beyond a sixth", 0.2f, 1.0f, 0.4f},
        {"near: a third of the height", 0.1f, 1.0f, 1.0f / 3},
        {"fast mode 1000.25", 1.0f, 1000.25f, 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec2 start = openWater(W(), H());
        placeFish(start);
        scene().setSpeedMode(c.speedMode);
        scene().setFishTarget(start - Vec2{c.distance * H(), 0});
        h().stepFrames(1);
        EXPECT_NEAR(start.x - fish().x(), c.perSecond * H() * kDt, 1e-2f);
        EXPECT_FLOAT_EQ(fish().y(), start.y);
    }
}

TEST_F(OceanTest, HeadingTurnsAndFlipsTheLeftFacingFish) {
    struct Case {
        const char* name;
        Vec2 offset;  // target minus fish
        float rotation;
        bool flipped;
    };
    const Case cases[] = {
        {"left", {-300, 0}, 0, false},        {"right", {300, 0}, 180, true},
        {"above", {0, 300}, 90, false},       {"below", {0, -300}, 270, false},
        {"up right", {212, 212}, 135, true},  {"down left", {-212, -212}, 315, false},
        {"down right", {212, -212}, 225, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeFish(openWater(W(), H()));
        scene().setFishTarget(fish().position() + c.offset);
        h().stepFrames(1);
        EXPECT_NEAR(fish().rotation(), c.rotation, 0.05f);
        EXPECT_EQ(fishSprite().flipY(), c.flipped);
    }
    // At rest it lies level, facing the way it swam.
    placeFish(openWater(W(), H()));
    scene().setFishTarget(fish().position() + Vec2{212, 212});
    h().stepSeconds(2);
    EXPECT_EQ(fish().position(), scene().fishTarget());
    EXPECT_FLOAT_EQ(fish().rotation(), 180);
    EXPECT_TRUE(fishSprite().flipY());
}

TEST_F(OceanTest, ATouchStraightAboveSwimsVerticallyAndLiftingDoesNotStopTheSwim) {
    const Vec2 start = fish().position();
    h().stage().touchDown({W() / 2 + 0.5f, H() / 2 + 200});
    h().stepFrames(1);
    EXPECT_FLOAT_EQ(fish().x(), start.x + 0.5f);
    EXPECT_GT(fish().y(), start.y);
    // The view follows, and the target held under the finger moves with it: still straight up.
    h().stepFrames(9);
    EXPECT_FLOAT_EQ(fish().x(), scene().fishTarget().x);
    EXPECT_GT(fish().y(), start.y + 20);
    h().stage().touchUp({W() / 2 + 0.5f, H() / 2 + 200});
    h().stepFrames(1);
    EXPECT_EQ(scene().touchPoint(), Vec2(-1, -1));
    const Vec2 target = scene().fishTarget();
    EXPECT_GT(target.y, fish().y());
    h().stepSeconds(3);
    EXPECT_EQ(fish().position(), target);
}

TEST_F(OceanTest, ArrivalStartsEveryReactionWhoseAreaHoldsTheFishButTheEelAlone) {
    Ref<Node> turtle = node(GamePlayScene::kTurtleTag);
    Ref<Node> octopus = node(GamePlayScene::kOctopusTag);

    // A resting fish runs no tests, even inside an area.
    placeFish(turtle->position());
    h().stepSeconds(0.5f);
    EXPECT_FALSE(scene().busy().turtle);

    // Turtle and octopus overlap: one arrival starts both.
    octopus->setPosition(turtle->position());
    placeFish(turtle->position() + Vec2{-10, 0});
    scene().setFishTarget(turtle->position());
    h().stepFrames(3);
    EXPECT_TRUE(scene().busy().turtle);
    EXPECT_TRUE(scene().busy().octopus);

    // Inside the eel's area only the eel reacts, whatever else is there.
    open({1024, 768});
    const Vec2 eel = {3750, 1470};
    node(GamePlayScene::kTurtleTag)->setPosition(eel);
    placeFish(eel + Vec2{-10, 0});
    scene().setFishTarget(eel);
    h().stepFrames(3);
    EXPECT_TRUE(scene().busy().eel);
    EXPECT_FALSE(scene().busy().turtle);
}

TEST_F(OceanTest, PassingStartsAtMostOneShellPerFrame) {
    // Starfish 2 laid over mussel 2: the mussel comes first and ends the frame's tests.
    Ref<Node> mussel = node(GamePlayScene::kMusselTag + 2);
    node(GamePlayScene::kStarfishTag + 2)->setPosition(mussel->position());
    placeFish(mussel->position() - Vec2{2, 0});
    scene().setFishTarget(mussel->position() + Vec2{50, 0});
    h().stepFrames(1);
    EXPECT_TRUE(scene().busy().mussel[2]);
    EXPECT_FALSE(scene().busy().starfish[2]);

    // Swimming along the row of starfish starts each of them in turn.
    open({1024, 768});
    placeFish({W() - 100, 1160});
    scene().setFishTarget({1.5f * W() + 100, 1160});
    mark();
    runFor(2);
    std::vector<std::string> played;
    for (const TimedSound& s : sounds()) played.push_back(s.path);
    EXPECT_EQ(played, (std::vector<std::string>{"res/snd/star1.wav", "res/snd/star2.wav", "res/snd/star3.wav",
                                                "res/snd/star4.wav", "res/snd/star5.wav"}));
}

TEST_F(OceanTest, SwimmingPastEitherSeamCarriesFishAndTargetFourWidths) {
    struct Case {
        const char* name;
        Vec2 start, target;
        float shift;  // in screen widths
    };
    const float w = W(), y = 2 * H();
    const Case cases[] = {
        {"right past 4.5 W", {4.5f * w - 5, y}, {4.5f * w + 300, y}, -4},
        {"left past 0.5 W", {0.5f * w + 5, y}, {0.5f * w - 300, y}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeFish(c.start);
        scene().setFishTarget(c.target);
        const float step = 2 * std::fabs(c.target.x - c.start.x) * kDt;
        const float direction = c.target.x > c.start.x ? 1.0f : -1.0f;
        h().stepFrames(1);
        EXPECT_NEAR(fish().x(), c.start.x + direction * step + c.shift * w, 1e-2f);
        EXPECT_FLOAT_EQ(scene().fishTarget().x, c.target.x + c.shift * w);
    }
}

TEST_F(OceanTest, TheJumpAcrossTheSeamCannotBeSeen) {
    const float w = W(), y = 2 * H();
    placeFish({4.5f * w - 5, y});
    scene().setFishTarget({4.5f * w + 300, y});
    h().stepFrames(1);
    ASSERT_LT(fish().x(), w);
    // The bubbles rising across the edges of the fifth column have no twins; leave them out.
    for (const Ref<Node>& child : world().children()) {
        if (child->zOrder() == 100) child->setVisible(false);
    }
    const Vec2 fishAfter = fish().position(), viewAfter = world().position();
    Image after = h().snapshot();
    // The same moment drawn as if the fish had not been carried back.
    fish().setPosition(fishAfter + Vec2{4 * w, 0});
    world().setPosition(viewAfter - Vec2{4 * w, 0});
    Image before = h().snapshot();
    ASSERT_EQ(after.width(), before.width());
    // The fifth column ends the world, so what straddles the first column's right edge (starfish 0,
    // the next tile's first pixels) has no copy there: compare all but that strip.
    const int compared = after.width() - after.width() / 8;
    int differing = 0;
    for (int py = 0; py < after.height(); ++py) {
        for (int px = 0; px < compared; ++px) differing += after.pixel(px, py) != before.pixel(px, py);
    }
    EXPECT_EQ(differing, 0);
}

TEST_F(OceanTest, TheCameraStaysInTheWorldAndTheFishOnTheScreen) {
    struct Case {
        const char* name;
        Vec2 start, target;
        Vec2 settled;  // where the fish is put back and stops
        float viewY;
    };
    const float w = W(), ht = H();
    const Case cases[] = {
        {"top of the world", {2.5f * w, 4 * ht - 5}, {2.5f * w, 4 * ht + 100}, {2.5f * w, 3.5f * ht}, -3 * ht},
        {"bottom of the world", {2.5f * w, 5}, {2.5f * w, -100}, {2.5f * w, 0.5f * ht}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placeFish(c.start);
        scene().setFishTarget(c.target);
        h().stepFrames(3);
        EXPECT_FLOAT_EQ(world().y(), c.viewY);
        EXPECT_FLOAT_EQ(fish().y(), c.settled.y);
        EXPECT_EQ(scene().fishTarget(), fish().position());
        h().stepSeconds(0.5f);
        EXPECT_FLOAT_EQ(fish().y(), c.settled.y);
    }
}

TEST_F(OceanTest, TouchesWaitWhileTheBigReactionsRunButTheSeahorseStillAnswers) {
    struct Case {
        const char* name;
        void (GamePlayScene::*start)();
    };
    const Case cases[] = {
        {"none", nullptr},
        {"eel", &GamePlayScene::eelAnimation},
        {"submarine", &GamePlayScene::submarineAnimation},
        {"cuttlefish", &GamePlayScene::cuttleAnimation},
        {"shark", &GamePlayScene::sharkAnimation},
        {"whale", static_cast<void (GamePlayScene::*)()>(&GamePlayScene::whaleAnimation)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open({1024, 768});
        Ref<Node> seahorse = node(GamePlayScene::kSeahorseTag);
        placeFish(seahorse->position() + Vec2{-300, 0});
        if (c.start != nullptr) (scene().*c.start)();
        h().stepFrames(2);
        const Vec2 target = scene().fishTarget();
        h().stage().touchDown({150, 200});
        h().stepFrames(1);
        if (c.start == nullptr) {
            EXPECT_EQ(scene().touchPoint(), Vec2(150, 200));
        } else {
            EXPECT_EQ(scene().touchPoint(), Vec2(-1, -1));
            EXPECT_EQ(scene().fishTarget(), target);
        }
        h().stage().touchUp({150, 200});
        h().stepFrames(1);
        EXPECT_EQ(scene().touchPoint(), Vec2(-1, -1));
        h().tap(seahorse->position() + world().position());
        EXPECT_TRUE(scene().busy().seahorse);
    }
}

}  // namespace
}  // namespace wl
