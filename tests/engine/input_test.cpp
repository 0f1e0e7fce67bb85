/*
 * Sends touches and keys through the stage and checks which listeners hear them, in what order and
 * with what positions. Most touch tests attach listeners through the fixture's helper, which write
 * a name and phase to a shared log and keep the latest moved or ended touch. The harness gestures
 * step frames themselves, while touches sent straight to the stage are followed by an explicit
 * frame before anything is checked. The last test replaces the listeners with a layer that
 * overrides the handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/input.h"
#include "support/harness.h"

namespace wl::test {
namespace {

// Listeners on three stacked nodes; each notes what it heard.
class InputTest : public ::testing::Test {
  protected:
    InputTest() {
        scene = Scene::create();
        h.stage().runScene(scene);
    }

    // Claim is what began returns, and swallow is set on the listener itself. Both lambdas and log
    // entries use their own copy of the name, and the listener is returned so that a test can
    // change it after it is attached.
    Ref<TouchListener> listen(const Ref<Node>& node, const std::string& name, bool claim, bool swallow) {
        auto l = TouchListener::create();
        l->swallow = swallow;
        l->began = [this, name, claim](const Touch& t) {
            log.push_back(name + ".began");
            return claim;
        };
        l->moved = [this, name](const Touch& t) {
            log.push_back(name + ".moved");
            lastTouch = t;
        };
        l->ended = [this, name](const Touch& t) {
            log.push_back(name + ".ended");
            lastTouch = t;
        };
        l->cancelled = [this, name](const Touch&) { log.push_back(name + ".cancelled"); };
        node->addListener(l);
        return l;
    }

    GameHarness h;
    Ref<Scene> scene;
    std::vector<std::string> log;
    Touch lastTouch;
};

TEST_F(InputTest, FrontMostFirstClaimAndSwallow) {
    struct Case {
        const char* name;
        bool frontClaims, frontSwallows, middleClaims, middleSwallows;
        std::vector<std::string> expected;
    };
    // Swallowing counts only together with a claim. In the last row the front swallows without
    // claiming, so the middle is still asked; the middle does both, so the back hears nothing.
    const Case cases[] = {
        {"only the back claims: all are asked, only the back hears the end",
         false,
         false,
         false,
         false,
         {"front.began", "middle.began", "back.began", "back.ended"}},
        {"claims without swallowing: those behind are asked too",
         true,
         false,
         true,
         false,
         {"front.began", "middle.began", "back.began", "front.ended", "middle.ended", "back.ended"}},
        {"front swallows", true, true, true, false, {"front.began", "front.ended"}},
        {"a swallow that does not claim hides nothing",
         false,
         true,
         true,
         true,
         {"front.began", "middle.began", "middle.ended"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the nodes of the previous row, whose listeners would otherwise add to this row's
        // log.
        scene->removeAllChildren();
        log.clear();
        // Drawing order: back (z 1), then middle (z 2, added first), front (z 2, added later).
        auto back = Node::create();
        auto middle = Node::create();
        auto front = Node::create();
        scene->addChild(middle, 2);
        scene->addChild(back, 1);
        scene->addChild(front, 2);
        listen(front, "front", c.frontClaims, c.frontSwallows);
        listen(middle, "middle", c.middleClaims, c.middleSwallows);
        listen(back, "back", true, false);
        h.tap(10, 10);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(InputTest, TouchCarriesStartPreviousAndDelta) {
    auto layer = Layer::create();
    scene->addChild(layer);
    listen(layer, "layer", true, true);
    h.stage().touchDown({10, 20});
    // Both moves are sent before a single frame is stepped, yet neither is merged away: previous
    // is (15, 22) rather than the start, so the delta is (25 - 15, 30 - 22) = (10, 8).
    h.stage().touchMove({15, 22});
    h.stage().touchMove({25, 30});
    h.stepFrames(1);
    EXPECT_EQ(lastTouch.start, Vec2(10, 20));
    EXPECT_EQ(lastTouch.location, Vec2(25, 30));
    EXPECT_EQ(lastTouch.previous, Vec2(15, 22));
    EXPECT_EQ(lastTouch.delta(), Vec2(10, 8));
    h.stage().touchCancel({25, 30});
    h.stepFrames(1);
    EXPECT_EQ(log.back(), "layer.cancelled");
}

TEST_F(InputTest, OnlyRunningVisibleNodesWithLiveListenersHear) {
    auto hidden = Node::create();
    auto parent = Node::create();
    auto underHidden = Node::create();
    auto loose = Node::create();
    scene->addChild(hidden);
    scene->addChild(parent);
    parent->addChild(underHidden);
    hidden->setVisible(false);
    // Hiding the parent is enough to silence underHidden, which is itself still visible. The node
    // called loose is never added to the scene, so it is not running.
    parent->setVisible(false);
    listen(hidden, "hidden", true, false);
    listen(underHidden, "underHidden", true, false);
    listen(loose, "loose", true, false);
    auto disabled = Node::create();
    scene->addChild(disabled);
    listen(disabled, "disabled", true, false)->enabled = false;
    h.tap(1, 1);
    EXPECT_TRUE(log.empty());

    // A claimer removed in the middle of its touch hears nothing more.
    auto victim = Node::create();
    scene->addChild(victim);
    listen(victim, "victim", true, false);
    h.stage().touchDown({1, 1});
    // This frame delivers the touch, so the node has already claimed it when it is removed. The
    // later touchUp then finds a claimer that has left the scene.
    h.stepFrames(1);
    victim->removeFromParent();
    h.stage().touchUp({1, 1});
    h.stepFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"victim.began"}));
}

TEST_F(InputTest, KeyReleasesReachEveryKeyListener) {
    std::vector<Key> front, back;
    auto a = Node::create();
    auto b = Node::create();
    scene->addChild(a, 0);
    scene->addChild(b, 1);
    a->addListener(KeyListener::create([&](Key k) { back.push_back(k); }));
    // This node has the higher z, so it hears each key before the other one does: at that moment
    // its list is one longer. Keys have no claim, and both lists end up equal.
    b->addListener(KeyListener::create([&](Key k) {
        front.push_back(k);
        EXPECT_TRUE(back.size() < front.size());  // front-most first
    }));
    h.back();
    h.key(Key::Backspace);
    h.key(Key::Other);
    EXPECT_EQ(front, (std::vector<Key>{Key::Back, Key::Backspace, Key::Other}));
    EXPECT_EQ(back, front);
    // The front list stays at three keys, and the fourth reaches the back listener alone.
    b->removeAllListeners();
    h.back();
    EXPECT_EQ(front.size(), 3u);
    EXPECT_EQ(back.size(), 4u);
}

// A screen in the way the game writes them: a layer with handlers.
class TouchLayer : public Layer {
  public:
    // Returning true claims the touch, which is what lets the layer hear where it ended.
    bool onTouchBegan(const Touch&) override {
        ++began;
        return true;
    }
    void onTouchEnded(const Touch& t) override { endedAt = t.location; }
    void onKeyReleased(Key k) override { keys.push_back(k); }
    int began = 0;
    Vec2 endedAt;
    std::vector<Key> keys;
};

TEST_F(InputTest, LayerHandlersAndHarnessGestures) {
    auto layer = makeRef<TouchLayer>();
    layer->enableTouch();
    layer->enableKeys();
    scene->addChild(layer);
    h.drag({0, 0}, {100, 50}, 0.5f);
    EXPECT_EQ(layer->began, 1);
    // Checked before the hold below, whose own end would overwrite the position with (5, 5).
    EXPECT_EQ(layer->endedAt, Vec2(100, 50));
    double before = h.stage().time();
    h.hold(5, 5, 1.0f);
    // The hold takes its full second plus two frames. The tolerance is far smaller than a frame,
    // so a single frame more or fewer would fail.
    EXPECT_NEAR(h.stage().time() - before, 1.0 + 2 * kFrameDt, 1e-4);
    EXPECT_EQ(layer->began, 2);
    h.back();
    EXPECT_EQ(layer->keys, (std::vector<Key>{Key::Back}));
}

}  // namespace
}  // namespace wl::test
