#include "support/harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "engine/animation/particle_system.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/view.h"

namespace wl::test {
namespace {

TEST(Harness, InstallsServicesAndRestoresThem) {
    // Held by value, so installing the harness's services cannot change what the end of the test
    // compares against.
    Services before = wl::services();
    {
        GameHarness h({{800, 600}});
        EXPECT_EQ(wl::services().stage, &h.stage());
        EXPECT_EQ(wl::services().trace, &h.trace());
        EXPECT_EQ(wl::services().settings, &h.settings());
        EXPECT_EQ(h.visibleSize(), Size(800, 600));
        EXPECT_EQ(Scene::create()->contentSize(), Size(800, 600));
    }
    EXPECT_EQ(wl::services().stage, before.stage);
    EXPECT_EQ(wl::services().trace, before.trace);
}

TEST(Harness, StepsFindsByTagPathsAndFiltersTheTrace) {
    GameHarness h;
    auto scene = Scene::create("S");
    auto layer = Layer::create();
    auto card = Node::create();
    auto part = Node::create();
    scene->addChild(layer, 0, 10);
    layer->addChild(card, 0, 100);
    card->addChild(part, 0, 3);
    h.stage().runScene(scene);
    EXPECT_EQ(h.findByTags({10, 100, 3}), part);
    EXPECT_EQ(GameHarness::findByTags(layer, {100}), card);
    // Each tag must match a child of the node before it. The layer has no child 7, so the search
    // ends in null and does not skip ahead to 3.
    EXPECT_EQ(h.findByTags({10, 7, 3}), nullptr);

    int64_t start = h.clock().wallMicros();
    h.stepSeconds(0.5f);
    // Half a second at 60 frames a second is 30 frames; the stage, wall clock and trace must all
    // agree on it.
    EXPECT_EQ(h.stage().frames(), 30u);
    EXPECT_NEAR(static_cast<double>(h.clock().wallMicros() - start), 500000.0, 10.0);
    EXPECT_EQ(h.trace().millis(), 500);

    h.trace().write("sound", {{"path", "a.mp3"}});
    EXPECT_EQ(h.lines("sound").size(), 1u);
    EXPECT_EQ(h.lines().size(), 2u);  // the scene line too
    h.clearTrace();
    EXPECT_TRUE(h.lines().empty());
}

// Two games in one process, as two hosts or two tests make: what each stage counts, keeps and draws
// from is its own, so the second changes nothing the first sees, and starts as the first did.
TEST(Harness, TwoInOneProcessKeepTheirCountsCachesViewsEffectsAndNotesApart) {
    HarnessDesc media;
    media.assetRoot = std::string(WAVELORN_SOURCE_DIR) + "/tests/fixtures/media";
    auto burstOf = [](GameHarness& h) {
        auto scene = Scene::create("Burst");
        auto burst = ParticleSystem::createFlower(40);
        scene->addChild(burst);
        h.stage().runScene(scene);
        h.stepFrames(20);
        return burst;
    };
    GameHarness first(media);
    const auto firstBurst = burstOf(first);
    const auto firstCrab = Skeleton::create("crab.json", "crab.atlas", 1.0f);
    ASSERT_FALSE(firstCrab->empty());
    first.stage().setView(std::make_shared<View>("First", Size{800, 600}));
    const size_t firstNodes = first.stage().nodeLists().liveNodes();
    ASSERT_GT(firstNodes, 0u);
    {
        GameHarness second(media);
        EXPECT_EQ(second.stage().nodeLists().liveNodes(), 0u);
        EXPECT_EQ(second.stage().view(), nullptr);
        EXPECT_EQ(second.skeletons().size(), 0u);

        // The same burst spreads the same way: no other stage has drawn from this one's source.
        const auto secondBurst = burstOf(second);
        const auto& a = firstBurst->emitter().particles();
        const auto& b = secondBurst->emitter().particles();
        ASSERT_FALSE(a.empty());
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].pos.x, b[i].pos.x);
            EXPECT_EQ(a[i].velocity.y, b[i].velocity.y);
        }
        EXPECT_FALSE(Skeleton::create("crab.json", "crab.atlas", 1.0f)->empty());
        EXPECT_EQ(second.skeletons().size(), 1u);
        EXPECT_GT(second.stage().nodeLists().liveNodes(), 0u);
        EXPECT_EQ(first.stage().nodeLists().liveNodes(), firstNodes);

        // A loader's worker notes a missing picture to the cache it works for: that cache's next
        // frame writes it, not another game's.
        std::thread([&] { second.textures().noteMissing("file", "lost.png"); }).join();
        first.stepFrames(1);
        EXPECT_TRUE(second.lines("missing").empty());
        second.stepFrames(1);
        ASSERT_EQ(second.lines("missing").size(), 1u);
        EXPECT_EQ(second.lines("missing")[0]["name"], "lost.png");
    }
    EXPECT_EQ(first.stage().nodeLists().liveNodes(), firstNodes);
    EXPECT_EQ(first.skeletons().size(), 1u);
    ASSERT_NE(first.stage().view(), nullptr);
    EXPECT_EQ(first.stage().view()->title(), "First");
}

}  // namespace
}  // namespace wl::test
