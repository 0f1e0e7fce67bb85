/*
 * Checks the test harness itself: the services it installs for its lifetime, its tag lookup, its
 * clock and its trace filter.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace wl::test
