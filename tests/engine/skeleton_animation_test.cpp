#include "engine/animation/skeleton_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/animation/skeleton_pose.h"
#include "engine/scene/draw_list.h"

namespace wl {
namespace {

std::string fixture(const std::string& name) {
    std::ifstream in(std::string(WAVELORN_SOURCE_DIR) + "/tests/fixtures/media/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

constexpr float kDeg = 3.14159265f / 180.0f;

class SkeletonAnimation : public ::testing::Test {
  protected:
    std::shared_ptr<const SkeletonData> data =
        SkeletonData::parse(fixture("crab.json"), SkeletonAtlas::parse(fixture("crab.atlas")), 1.0f);
    AnimationState state{data};
    SkeletonPose pose{data};

    // Steps in frames of 1/60 s up to the given total, then poses.
    Vec2 boneAfter(const char* bone, float seconds) {
        int frames = static_cast<int>(std::lround(seconds * 60.0f));
        for (int i = 0; i < frames; ++i)
            state.update(1.0f / 60.0f);
        state.apply(pose);
        return pose.bonePosition(bone);
    }
};

void expectNear(Vec2 got, Vec2 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
}

TEST_F(SkeletonAnimation, LoopingMotionPlacesBonesAndWraps) {
    ASSERT_TRUE(state.setAnimation(0, "walk", true));
    struct Case {
        float time;
        Vec2 tip;
    };
    // The body rises 4 over a second and back; the arm turns 90 degrees over the 2 s loop.
    const Case cases[] = {
        {0.5f, {10 + 10 * std::cos(22.5f * kDeg), 12 + 10 * std::sin(22.5f * kDeg)}},
        {0.5f, {10 + 10 * std::cos(45 * kDeg), 14 + 10 * std::sin(45 * kDeg)}},        // t = 1
        {1.5f, {10 + 10 * std::cos(22.5f * kDeg), 12 + 10 * std::sin(22.5f * kDeg)}},  // t = 2.5, wrapped
    };
    for (const Case& c : cases)
        expectNear(boneAfter("tip", c.time), c.tip);
    expectNear(pose.bonePosition("arm"), {10, 12});
}

TEST_F(SkeletonAnimation, OneShotMotionStepsThenHoldsItsLastPose) {
    ASSERT_TRUE(state.setAnimation(0, "wave", false));
    struct Case {
        float step;
        Vec2 tip;
    };
    const Case cases[] = {
        {0.25f, {10 + 12.5f * std::cos(45 * kDeg), 10 + 12.5f * std::sin(45 * kDeg)}},  // linear half-way
        {0.5f, {10, 10 + 17.5f}},  // t = 0.75: the stepped key holds 90 degrees
        {0.75f, {10 + 20 * std::cos(45 * kDeg), 10 + 20 * std::sin(45 * kDeg)}},  // t = 1.5: past the end
    };
    for (const Case& c : cases)
        expectNear(boneAfter("tip", c.step), c.tip);
    EXPECT_EQ(state.current(0), "wave");
}

TEST_F(SkeletonAnimation, QueuedMotionStartsAfterTheEndPlusItsDelayAndThenLoops) {
    ASSERT_TRUE(state.setAnimation(0, "wave", false));
    ASSERT_TRUE(state.queueAnimation(0, "walk", true, 0.5f));
    boneAfter("tip", 1.25f);
    EXPECT_EQ(state.current(0), "wave");  // ended at 1 s, waiting out the delay in its last pose
    boneAfter("tip", 0.35f);
    EXPECT_EQ(state.current(0), "walk");
    EXPECT_NEAR(state.trackTime(0), 0.1, 1e-4);
    // 2.5 s into the walk it has looped once: same pose as at 0.5 s.
    expectNear(boneAfter("tip", 2.4f), {10 + 10 * std::cos(22.5f * kDeg), 12 + 10 * std::sin(22.5f * kDeg)});
}

TEST_F(SkeletonAnimation, QueueBehindALoopWaitsForTheEndOfTheCurrentLoop) {
    ASSERT_TRUE(state.setAnimation(0, "walk", true));
    boneAfter("tip", 2.5f);
    ASSERT_TRUE(state.queueAnimation(0, "wave", false, 0.0f));
    boneAfter("tip", 1.4f);  // t = 3.9: still in the loop that ends at 4
    EXPECT_EQ(state.current(0), "walk");
    boneAfter("tip", 0.2f);
    EXPECT_EQ(state.current(0), "wave");

    // One long frame runs through a whole chain with the leftover carried.
    state.setAnimation(1, "wave", false);
    state.queueAnimation(1, "walk", false, 0.0f);
    state.queueAnimation(1, "wave", false, 0.25f);
    state.update(3.5f);
    EXPECT_EQ(state.current(1), "wave");
    EXPECT_NEAR(state.trackTime(1), 0.25, 1e-4);
}

TEST_F(SkeletonAnimation, UnknownNameLeavesTheTrackAsItWas) {
    ASSERT_TRUE(state.setAnimation(0, "walk", true));
    boneAfter("tip", 0.5f);
    EXPECT_FALSE(state.setAnimation(0, "dance", true));
    EXPECT_FALSE(state.queueAnimation(0, "dance", true, 0.0f));
    EXPECT_EQ(state.current(0), "walk");
    EXPECT_NEAR(state.trackTime(0), 0.5, 1e-4);
    EXPECT_FALSE(state.setAnimation(-1, "walk", true));
    EXPECT_FALSE(state.setAnimation(1 << 30, "walk", true));
}

TEST_F(SkeletonAnimation, QuadsFollowLayersInOrderWithTintAndOpacity) {
    ASSERT_TRUE(state.setAnimation(0, "wave", false));
    boneAfter("tip", 0.5f);
    DrawList out;
    pose.appendQuads(out, nullptr, BlendMode::Alpha, Affine::identity(), 0.5f);
    // The eye appears half-way through the wave: body, claw, eye, in layer order, one batch.
    ASSERT_EQ(out.quadCount(), 3u);
    EXPECT_EQ(out.commands().size(), 1u);
    const auto& v = out.vertices();
    // Body image: 32 x 16 centred on the body bone at (0, 10).
    EXPECT_FLOAT_EQ(v[0].x, -16);
    EXPECT_FLOAT_EQ(v[0].y, 2);
    EXPECT_FLOAT_EQ(v[2].x, 16);
    EXPECT_FLOAT_EQ(v[2].y, 18);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_EQ(v[0].a, 128);  // opacity 0.5
    // The claw's tint moves from white towards (0, 0, 0, 0.5) over the wave: half-way.
    EXPECT_EQ(v[4].r, 128);
    EXPECT_EQ(v[4].a, 96);

    // The skeleton is drawn through the node's transform: a mirrored one flips every x.
    DrawList mirrored;
    pose.appendQuads(mirrored, nullptr, BlendMode::Alpha, Affine{-1, 0, 0, 1, 0, 0}, 0.5f);
    for (size_t i = 0; i < v.size(); ++i)
        EXPECT_FLOAT_EQ(mirrored.vertices()[i].x, -v[i].x);
}

}  // namespace
}  // namespace wl
