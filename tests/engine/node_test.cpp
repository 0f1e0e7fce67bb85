/*
 * Checks the scene tree: drawing order, opacity, bounding boxes, coordinate conversion, moving and
 * removing children, and the release of nodes when scenes are replaced. A node that logs its draws
 * lets visit() be checked without a picture, and plain nodes serve for the geometry. Tests of
 * entering, leaving and cleanup run their scenes on a harness stage, because those depend on which
 * scene is running.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/actions.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "support/harness.h"

namespace wl::test {
namespace {

// Draws nothing but notes its name and the opacity it was drawn with.
class Marker : public Node {
  public:
    Marker(std::string n, std::vector<std::string>* log) : log_(log) { setName(std::move(n)); }
    void draw(DrawList&, const Affine&, float opacity) override {
        log_->push_back(name());
        lastOpacity = opacity;
    }
    // Starts outside the range 0 to 1, so a marker that was not drawn cannot pass for one drawn
    // fully transparent.
    float lastOpacity = -1.0f;

  private:
    // Not owned: the vector must outlive the last visit to this marker.
    std::vector<std::string>* log_;
};

// Children with a negative z are drawn before their parent, the others after it.
TEST(Node, DrawOrderByZWithEqualZInOrderOfArrival) {
    std::vector<std::string> log;
    auto root = makeRef<Marker>("root", &log);
    auto add = [&](const char* name, int z) {
        auto m = makeRef<Marker>(name, &log);
        root->addChild(m, z);
        return m;
    };
    add("a0", 0);
    add("b5", 5);
    auto c = add("c0", 0);
    add("d-1", -1);
    add("e5", 5);
    add("f-3", -3);
    auto g = add("g0", 0);
    // z orders siblings only. g0 sits at 0 under the root, so its child at 2 is still drawn before
    // b5, and its child at -1 comes just before g0 itself, not beside d-1.
    g->addChild(makeRef<Marker>("g.child-1", &log), -1);
    g->addChild(makeRef<Marker>("g.child2", &log), 2);
    DrawList out;
    root->visit(out);
    EXPECT_EQ(log, (std::vector<std::string>{"f-3", "d-1", "root", "a0", "c0", "g.child-1", "g0", "g.child2",
                                             "b5", "e5"}));
    // A changed z-order goes behind later arrivals of the same z; hidden subtrees are skipped.
    log.clear();
    c->setZOrder(5);
    g->setVisible(false);
    root->visit(out);
    EXPECT_EQ(log, (std::vector<std::string>{"f-3", "d-1", "root", "a0", "b5", "e5", "c0"}));
}

TEST(Node, OpacityDoesNotCascadeUnlessAsked) {
    std::vector<std::string> log;
    auto parent = makeRef<Marker>("p", &log);
    auto child = makeRef<Marker>("c", &log);
    auto grandchild = makeRef<Marker>("g", &log);
    parent->addChild(child);
    child->addChild(grandchild);
    parent->setOpacity(51);  // 0.2
    child->setOpacity(128);
    DrawList out;
    parent->visit(out);
    EXPECT_NEAR(parent->lastOpacity, 0.2f, 1e-4);
    EXPECT_NEAR(child->lastOpacity, 128 / 255.0f, 1e-4);
    EXPECT_NEAR(grandchild->lastOpacity, 1.0f, 1e-4);
    // The flag belongs to the node that hands its opacity down: the grandchild sets none and still
    // gets the product, 0.2 x 128 / 255, about 0.1. Its own opacity is full and changes nothing.
    parent->setCascadeOpacity(true);
    child->setCascadeOpacity(true);
    parent->visit(out);
    EXPECT_NEAR(child->lastOpacity, 0.2f * 128 / 255.0f, 1e-4);
    EXPECT_NEAR(grandchild->lastOpacity, 0.2f * 128 / 255.0f, 1e-4);
}

// Mirroring comes before the turn in the plane. In the case with both, the 40-long side first
// points left, then a clockwise quarter turn points it up, so the box spans x 100 to 120 and y 50
// to 90.
TEST(Node, BoundingBoxUnderScaleRotationAndMirroring) {
    struct Case {
        const char* name;
        Vec2 anchor;
        float sx, sy, rotation, rotationY;
        // The upright box in the parent's axes. At 45 degrees about the centre it reaches (20 +
        // 10) x 0.7071 = 21.2132 to every side of (100, 50).
        Rect expected;
        // Comes last with a default so that only the final case has to give it.
        float rotationX = 0;
    };
    // A 40 x 20 node at (100, 50).
    const Case cases[] = {
        {"plain, anchor at the corner", {0, 0}, 1, 1, 0, 0, {100, 50, 40, 20}},
        {"centred", {0.5f, 0.5f}, 1, 1, 0, 0, {80, 40, 40, 20}},
        {"uniform scale", {0.5f, 0.5f}, 2, 2, 0, 0, {60, 30, 80, 40}},
        {"per-axis scale", {0, 0}, 0.5f, 3, 0, 0, {100, 50, 20, 60}},
        {"rotated 90 clockwise about the centre", {0.5f, 0.5f}, 1, 1, 90, 0, {90, 30, 20, 40}},
        {"rotated 90 clockwise about the corner", {0, 0}, 1, 1, 90, 0, {100, 10, 20, 40}},
        {"rotated 45", {0.5f, 0.5f}, 1, 1, 45, 0, {100 - 21.2132f, 50 - 21.2132f, 42.4264f, 42.4264f}},
        {"mirrored about the corner", {0, 0}, 1, 1, 0, 180, {60, 50, 40, 20}},
        {"mirrored about the centre", {0.5f, 0.5f}, 2, 1, 0, 180, {60, 40, 80, 20}},
        {"negative x scale", {0, 0}, -1, 1, 0, 0, {60, 50, 40, 20}},
        {"mirrored, then rotated 90", {0, 0}, 1, 1, 90, 180, {100, 50, 20, 40}},
        {"upside down about the horizontal axis", {0, 0}, 1, 1, 0, 0, {100, 30, 40, 20}, 180},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto n = Node::create();
        n->setContentSize({40, 20});
        n->setPosition(100, 50);
        n->setAnchor(c.anchor);
        n->setScale(c.sx, c.sy);
        // The turn in the plane is the third argument here, though the cases list it before
        // rotationY.
        n->setRotation3D(c.rotationX, c.rotationY, c.rotation);
        Rect b = n->boundingBox();
        EXPECT_NEAR(b.minX(), c.expected.minX(), 1e-3);
        EXPECT_NEAR(b.minY(), c.expected.minY(), 1e-3);
        // Mirroring and negative scale must still give a positive size: an x scale of -1 moves the
        // left edge to 60 and keeps the width at 40.
        EXPECT_NEAR(b.size.width, c.expected.size.width, 1e-3);
        EXPECT_NEAR(b.size.height, c.expected.size.height, 1e-3);
    }
}

TEST(Node, ConversionsBetweenNodeParentAndWorld) {
    auto world = Node::create();
    world->setPosition(-300, -100);  // a camera layer moved left and down
    auto fish = Node::create();
    fish->setContentSize({10, 10});
    fish->setAnchor({0.5f, 0.5f});
    fish->setPosition(400, 200);
    fish->setScale(2);
    fish->setRotation(90);
    world->addChild(fish);
    // The centre of the fish is its position in the parent.
    Vec2 centre = fish->toWorld({5, 5});
    // 400 - 300 across and 200 - 100 up: the parent's offset is added to the node's position.
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 100, 1e-3);
    // Clockwise: the node's +x points down in the world.
    Vec2 tip = fish->toWorld({10, 5});
    // The tip lies 5 units right of the anchor. The scale makes that 10 and the turn points it
    // down, hence 100 - 10 = 90.
    EXPECT_NEAR(tip.x, 100, 1e-3);
    EXPECT_NEAR(tip.y, 90, 1e-3);
    Vec2 back = fish->toNode(tip);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 5, 1e-3);
    // This conversion stops at the parent, so it takes (400, 200) without the world's offset and
    // gives back the anchor point.
    Vec2 inParent = fish->parentToNode().apply({400, 200});
    EXPECT_NEAR(inParent.x, 5, 1e-3);
    EXPECT_NEAR(inParent.y, 5, 1e-3);
}

TEST(Node, LookupMovesAndRemoval) {
    auto root = Node::create();
    auto a = Node::create();
    auto b = Node::create();
    root->addChild(a, 0, 100);
    root->addChild(b, 0, "board");
    EXPECT_EQ(root->childWithTag(100), a);
    EXPECT_EQ(root->childWithName("board"), b);
    EXPECT_EQ(root->childWithTag(5), nullptr);
    EXPECT_EQ(a->parent(), root.get());

    // Adding to another parent moves it; adding an ancestor under its descendant is refused.
    b->addChild(a, 1);
    EXPECT_EQ(root->childCount(), 1u);
    EXPECT_EQ(a->parent(), b.get());
    a->addChild(root);
    // The root holds b and b holds a, so accepting the call would have closed a ring. The root
    // must stay without a parent.
    EXPECT_EQ(root->parent(), nullptr);

    root->removeChildWithTag(999);
    WeakRef<Node> weakA = a;
    // Drops the test's own reference, leaving b as the owner, so that the expiry below proves the
    // removal released the node.
    a.reset();
    b->removeAllChildren();
    EXPECT_TRUE(weakA.expired());
    EXPECT_EQ(b->childCount(), 0u);
}

TEST(Node, ReleasingASceneReleasesEverythingAndCleanupBreaksLoops) {
    GameHarness h;
    WeakRef<Node> weakChild;
    WeakRef<Scene> weakScene;
    {
        auto scene = Scene::create();
        auto child = Node::create();
        scene->addChild(child);
        // A call-back that owns its node would keep it alive forever without cleanup.
        child->run(
            act::repeatForever(act::sequence({act::delay(1), act::call([child] { child->setTag(1); })})));
        // The timer and the key listener close the same kind of loop as the action, so cleanup has
        // to clear three separate places.
        child->schedule([child](float) {}, 1.0f);
        child->addListener(KeyListener::create([child](Key) {}));
        h.stage().runScene(scene);
        // Weak references let the test watch both objects after the block has dropped its strong
        // ones.
        weakChild = child;
        weakScene = scene;
    }
    h.stepFrames(2);
    EXPECT_FALSE(weakChild.expired());
    EXPECT_TRUE(weakChild.lock()->running());
    // No frame is stepped before the checks, so the old scene must be cleaned up and released
    // within this call.
    h.stage().runScene(Scene::create());
    EXPECT_TRUE(weakScene.expired());
    EXPECT_TRUE(weakChild.expired());
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
    GameHarness h;
    // The overrides do not call the base versions, yet running() is expected to change, so it must
    // not depend on these hooks.
    struct Probe : Node {
        void onEnter() override { ++enters; }
        void onExit() override { ++exits; }
        int enters = 0, exits = 0;
    };
    auto scene = Scene::create();
    auto layer = Layer::create();
    auto probe = makeRef<Probe>();
    layer->addChild(probe);
    scene->addChild(layer);
    EXPECT_FALSE(probe->running());
    h.stage().runScene(scene);
    EXPECT_TRUE(probe->running());
    EXPECT_EQ(probe->enters, 1);
    EXPECT_EQ(layer->contentSize(), h.visibleSize());
    EXPECT_EQ(layer->anchor(), Vec2(0, 0));
    EXPECT_EQ(probe->scene(), scene.get());
    // The test still holds the probe, so its state can be read after it has left the tree.
    probe->removeFromParent();
    EXPECT_FALSE(probe->running());
    EXPECT_EQ(probe->exits, 1);
    EXPECT_EQ(probe->scene(), nullptr);
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// A node that outlives the engine's own statics (held by another static) must still be released
// quietly at exit.
Ref<Node> gLateNode;

TEST(Node, ANodeReleasedAtExitIsHarmless) {
    gLateNode = Node::create();
    // Leaves an endless action and updates active, so the release at exit has something to undo.
    gLateNode->run(act::repeatForever(act::rotateBy(1.0f, 90)));
    gLateNode->startUpdates();
    // The real result comes after this line: a crash while statics are destroyed would fail the
    // whole run.
    SUCCEED();
}

}  // namespace
}  // namespace wl::test
