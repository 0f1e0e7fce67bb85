/*
 * Runs Skeleton nodes inside a game harness and checks what they draw, share and report. Every
 * test starts with a running, empty scene; a node is created from fixture names, then either added
 * to the scene and stepped in time or visited directly to collect its quads. Failures are observed
 * through the "missing" lines of the harness trace, which some tests clear first so that only
 * later lines count.
 */
#include "engine/animation/skeleton.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl {
namespace {

test::HarnessDesc fixtures() {
    test::HarnessDesc d;
    d.assetRoot = std::string(WAVELORN_SOURCE_DIR) + "/tests/fixtures/media";
    return d;
}

// The harness is declared before the scene, so it is built first and destroyed last.
class SkeletonNode : public ::testing::Test {
  protected:
    test::GameHarness harness{fixtures()};
    Ref<Scene> scene = Scene::create("SkeletonScene");

    // The one frame stepped here lets the scene start before a test adds nodes to it.
    void SetUp() override {
        harness.stage().runScene(scene);
        harness.stepFrames(1);
    }

    // Visits the node straight into a fresh list, so it also works for nodes that were never added
    // to the scene and sees nothing drawn by others.
    DrawList drawn(const Ref<Node>& node) {
        DrawList out;
        node->visit(out);
        return out;
    }
};

TEST_F(SkeletonNode, PlaysOnTheStageAndDrawsItsPageInOneBatch) {
    auto crab = Skeleton::create("crab.json", "crab.atlas", 1.0f);
    ASSERT_FALSE(crab->empty());
    ASSERT_NE(crab->page(), nullptr);
    EXPECT_EQ(crab->page()->pixelsWide(), 64);
    ASSERT_TRUE(crab->setAnimation(0, "walk", true));
    crab->setPosition(100, 50);
    scene->addChild(crab);
    harness.stepSeconds(0.5f);
    EXPECT_NEAR(crab->bonePosition("arm").y, 12.0f, 0.05f);  // node space: the body has risen 2
    DrawList out = drawn(scene);
    ASSERT_EQ(out.quadCount(), 2u);  // body and claw; the eye shows nothing at rest
    ASSERT_EQ(out.commands().size(), 1u);
    EXPECT_EQ(out.commands()[0].texture, crab->page());
    // The body image is 32 wide and centred on a bone at x = 0, so its left edge is 16 to the left
    // of the node at x = 100.
    EXPECT_NEAR(out.vertices()[0].x, 100 - 16, 1e-3f);
}

TEST_F(SkeletonNode, EachFileIsParsedOnceARunAndAnOversizedOneIsMissing) {
    // A weak pointer watches the data without owning it. A shared one would keep the data alive by
    // itself and the check below would prove nothing.
    std::weak_ptr<const SkeletonData> first;
    {
        auto crab = Skeleton::create("crab.json", "crab.atlas", 3.0f);
        ASSERT_FALSE(crab->empty());
        first = crab->sharedData();
    }
    // No node holds the data now; the next crab still shares the first read.
    ASSERT_FALSE(first.expired());
    // Compares addresses, not contents: a second read of the same file would give equal data at
    // another address.
    EXPECT_EQ(Skeleton::create("crab.json", "crab.atlas", 3.0f)->data(), first.lock().get());

    // 2,000 chained bones, past what a file may declare.
    const std::string dir = harness.storeFolder();
    {
        // The inner block closes the stream, which flushes the text to disk before
        // Skeleton::create opens the file. The atlas is written through a temporary that closes at
        // the end of its statement.
        std::ofstream out(dir + "/long.json");
        out << R"({"bones":[{"id":"b0"})";
        for (int i = 1; i < 2000; ++i)
            out << R"(,{"id":"b)" << i << R"(","parent":"b)" << i - 1 << "\"}";
        out << "]}";
        std::ofstream(dir + "/long.atlas") << "page crab.png 64 32\nregion body 0 0 32 16\n";
    }
    // Asking twice covers both the first failure and a repeated request. Both give an empty node,
    // and the two visits together leave two lines.
    for (int visit = 0; visit < 2; ++visit)
        EXPECT_TRUE(Skeleton::create(dir + "/long.json", dir + "/long.atlas", 1.0f)->empty());
    auto missing = harness.lines("missing");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]["kind"], "skeleton");
    EXPECT_EQ(missing[0]["name"], dir + "/long.json");
}

TEST_F(SkeletonNode, OpacityScaleAndMirroringApplyToTheWholePose) {
    auto plain = Skeleton::create("crab.json", "crab.atlas", 2.0f);
    auto mirrored = Skeleton::create("crab.json", "crab.atlas", 2.0f);
    EXPECT_EQ(plain->data(), mirrored->data());  // one read shared by both
    for (auto& s : {plain, mirrored}) {
        s->setPosition(200, 100);
        s->setScale(0.5f);
        s->setAnimation(0, "walk", true);
    }
    mirrored->setRotationY(180.0f);
    mirrored->setOpacity(128);
    DrawList a = drawn(plain), b = drawn(mirrored);
    ASSERT_EQ(a.vertices().size(), b.vertices().size());
    ASSERT_FALSE(a.vertices().empty());
    // Load scale 2 and node scale 0.5 cancel: the body is 32 wide around x = 200.
    EXPECT_NEAR(a.vertices()[0].x, 200 - 16, 1e-3f);
    // Mirroring happens about the node's own x, so offsets from 200 change sign while y stays. The
    // left edge at 184 is matched by one at 216.
    for (size_t i = 0; i < a.vertices().size(); ++i) {
        EXPECT_NEAR(b.vertices()[i].x - 200, -(a.vertices()[i].x - 200), 1e-3f);
        EXPECT_NEAR(b.vertices()[i].y, a.vertices()[i].y, 1e-3f);
    }
    // The node's opacity reaches the vertex alpha, and only on the node it was set on, although
    // both share one set of data.
    EXPECT_EQ(a.vertices()[0].a, 255);
    EXPECT_EQ(b.vertices()[0].a, 128);
}

TEST_F(SkeletonNode, MissingFilesGiveAnEmptyNodeAndATraceLine) {
    auto ghost = Skeleton::create("ghost.json", "ghost.atlas", 1.0f);
    EXPECT_TRUE(ghost->empty());
    // An empty node must accept calls, updates and drawing without special handling by its owner;
    // it just reports false and adds no quads.
    EXPECT_FALSE(ghost->setAnimation(0, "idle", true));
    scene->addChild(ghost);
    harness.stepFrames(2);
    EXPECT_EQ(drawn(ghost).quadCount(), 0u);
    // Searches all lines instead of counting them, because this check does not depend on whether
    // the absent atlas is reported too.
    bool reported = false;
    for (const auto& line : harness.lines("missing"))
        reported = reported || (line["kind"] == "skeleton" && line["name"] == "ghost.json");
    EXPECT_TRUE(reported);

    // Without its page image the skeleton still plays but draws nothing, like a sprite without one.
    harness.clearTrace();
    // The skeleton itself loads here, so the animation starts; only the picture is absent, and
    // that alone must leave a line.
    auto pale = Skeleton::create("crab.json", "no_page.atlas", 1.0f);
    EXPECT_FALSE(pale->empty());
    EXPECT_TRUE(pale->setAnimation(0, "walk", true));
    EXPECT_EQ(drawn(pale).quadCount(), 0u);
    EXPECT_FALSE(harness.lines("missing").empty());

    // A file that is there but broken is reported the same way.
    harness.clearTrace();
    // Passes the atlas as the skeleton file: it exists but is not JSON. Exactly one line is
    // expected, so the failure is not reported twice.
    EXPECT_TRUE(Skeleton::create("crab.atlas", "crab.atlas", 1.0f)->empty());
    ASSERT_EQ(harness.lines("missing").size(), 1u);
    EXPECT_EQ(harness.lines("missing")[0]["kind"], "skeleton");
}

TEST_F(SkeletonNode, UnknownAnimationLeavesTheTrackAndIsReported) {
    auto crab = Skeleton::create("crab.json", "crab.atlas", 1.0f);
    ASSERT_TRUE(crab->setAnimation(0, "walk", true));
    // Cleared after the valid call, so the two lines below can only come from the two rejected
    // names, in the order of the calls.
    harness.clearTrace();
    EXPECT_FALSE(crab->setAnimation(0, "Idle", true));
    EXPECT_FALSE(crab->queueAnimation(0, "dance", false, 0.5f));
    EXPECT_EQ(crab->animation().current(0), "walk");
    auto missing = harness.lines("missing");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0]["kind"], "animation");
    EXPECT_EQ(missing[0]["name"], "Idle");
    EXPECT_EQ(missing[1]["name"], "dance");
}

}  // namespace
}  // namespace wl
