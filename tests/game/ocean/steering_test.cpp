// Steering the fish: step lengths, heading, touches, arrival and passing hit tests, the wrap-around,
// the camera and the screen-edge rules. On this screen the design scale is 1, so design pixels are
// world points.

#include "tests/game/ocean/ocean_fixture.h"

#include <filesystem>

#include "engine/graphics/image.h"

namespace wl {
namespace {

// Open water in the middle of the world: no creature's area near it.
Vec2 openWater(float w, float h) {
    return {2.5f * w, 2.0f * h};
}

TEST_F(OceanTest, StepLengthFollowsTheDistanceAndTheSpeedMode) {
    struct Case {
        const char* name;
        float distance;  // in screen heights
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
        {"left", {-300, 0}, 0, false},          {"right", {300, 0}, 180, true},
        {"above", {0, 300}, 90, false},         {"below", {0, -300}, 270, false},
        {"up right", {212, 212}, 135, true},    {"down left", {-212, -212}, 315, false},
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
    for (const TimedSound& s : sounds())
        played.push_back(s.path);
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

// A pixel a child could tell apart: a twin drawn four widths along lands a hair off the original in
// floats, which moves its colours by a step or two and may flip a pixel of its outline.
bool plainlyDiffers(uint32_t a, uint32_t b) {
    for (int shift = 8; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF), cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > 48) return true;
    }
    return false;
}

// Whatever shows just before the fish is carried across the seam shows just after it: the frame after
// the jump against the same moment drawn as if the fish had not been carried back. Starfish 0 sits on
// the first column's right edge, the turtle reaches past the fifth column's left edge; both must be in
// both pictures. Pictures of the pairs go to the build folder's screens/.
TEST_F(OceanTest, TheJumpAcrossTheSeamCannotBeSeen) {
    const std::string folder = std::string(WAVELORN_BINARY_DIR) + "/screens";
    std::filesystem::create_directories(folder);
    for (Size size : {Size{1024, 768}, Size{1280, 720}}) {
        open(size);
        const float w = W(), ht = H();
        struct Case {
            const char* name;
            float from, to;  // fish x, world points
            float y;
            int shown;  // the creature that straddles the seam in this view
        } cases[] = {
            {"right-starfish", 4.5f * w - 5, 4.5f * w + 300, 1.6f * ht, GamePlayScene::kStarfishTag},
            {"left-starfish", 0.5f * w + 5, 0.5f * w - 300, 1.6f * ht, GamePlayScene::kStarfishTag},
            {"right-turtle", 4.5f * w - 5, 4.5f * w + 300, 3.5f * ht, GamePlayScene::kTurtleTag},
            {"left-turtle", 0.5f * w + 5, 0.5f * w - 300, 3.5f * ht, GamePlayScene::kTurtleTag},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << w << "x" << ht);
            placeFish({c.from, c.y});
            scene().setFishTarget({c.to, c.y});
            h().stepFrames(1);
            const float shift = c.to > c.from ? -4 * w : 4 * w;
            ASSERT_NEAR(fish().x(), c.from + shift, 20.0f) << "carried across";
            // The ambient bubbles drift on their own, and the whales have twins of their own whose
            // outlines the software target may draw a pixel apart at some sizes: leave them out.
            auto leftOut = [](const Node& n) {
                return n.zOrder() == 100 || n.tag() == GamePlayScene::kWhale1Tag ||
                       n.tag() == GamePlayScene::kWhale2Tag;
            };
            for (const Ref<Node>& child : world().children())
                if (leftOut(*child)) child->setVisible(false);
            const Vec2 fishAfter = fish().position(), viewAfter = world().position();
            // The straddling creature is in the view of this side of the seam or the other.
            const Rect seen = node(c.shown)->boundingBox();
            const auto inView = [&](Vec2 view) {
                return seen.maxX() + view.x > 0 && seen.minX() + view.x < w && seen.maxY() + view.y > 0 &&
                       seen.minY() + view.y < ht;
            };
            EXPECT_TRUE(inView(viewAfter) || inView(viewAfter + Vec2{shift, 0}));
            Image after = h().snapshot();
            fish().setPosition(fishAfter - Vec2{shift, 0});
            world().setPosition(viewAfter + Vec2{shift, 0});
            Image before = h().snapshot();
            ASSERT_EQ(after.width(), before.width());
            EXPECT_TRUE(
                after.savePng(folder + "/seam_" + c.name + "_" + std::to_string(int(w)) + "_after.png"));
            EXPECT_TRUE(
                before.savePng(folder + "/seam_" + c.name + "_" + std::to_string(int(w)) + "_before.png"));
            // Only the sliver the "before" view shows past the world's own end differs.
            const float beforeX = viewAfter.x + shift;
            const int lo = std::max(0, static_cast<int>(std::ceil(beforeX)));
            const int hi = std::min(after.width(), static_cast<int>(std::floor(beforeX + 5 * w)));
            int differing = 0;
            for (int py = 0; py < after.height(); ++py)
                for (int px = lo; px < hi; ++px)
                    differing += plainlyDiffers(after.pixel(px, py), before.pixel(px, py));
            EXPECT_EQ(differing, 0);
            EXPECT_GT(hi - lo, after.width() - 12);
            for (const Ref<Node>& child : world().children())
                if (leftOut(*child)) child->setVisible(true);
        }
    }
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
        {"top of the world",
         {2.5f * w, 4 * ht - 5},
         {2.5f * w, 4 * ht + 100},
         {2.5f * w, 3.5f * ht},
         -3 * ht},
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
