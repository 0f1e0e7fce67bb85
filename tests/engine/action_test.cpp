#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/graphics/sprite_frame.h"
#include "engine/scene/actions.h"
#include "support/harness.h"

namespace wl::test {
namespace {

// A running scene with one node on it; frames of exactly 0.1 s keep the expected values readable.
class ActionTest : public ::testing::Test {
  protected:
    ActionTest() {
        scene = Scene::create("ActionScene");
        h.stage().runScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            h.stage().step(dt);
    }

    GameHarness h;
    Ref<Scene> scene;
    Ref<Node> node;
};

struct ValueCase {
    std::string name;
    std::function<void(Node&)> setup;
    std::function<Ref<Action>()> make;
    std::function<float(const Node&)> read;
    // (frames of 0.1 s, expected value)
    std::vector<std::pair<int, float>> at;
};

TEST_F(ActionTest, ValuesAtChosenTimes) {
    auto none = [](Node&) {};
    const std::vector<ValueCase> cases = {
        {"moveTo x",
         [](Node& n) { n.setPosition(10, 0); },
         [] {
             return act::moveTo(1.0f, {110, 50});
         },
         [](const Node& n) { return n.x(); },
         {{0, 10}, {1, 20}, {5, 60}, {10, 110}, {12, 110}}},
        {"moveBy y",
         [](Node& n) { n.setPosition(0, 5); },
         [] {
             return act::moveBy(0.5f, {0, -10});
         },
         [](const Node& n) { return n.y(); },
         {{1, 3}, {4, -3}, {5, -5}, {9, -5}}},
        {"rotateBy",
         none,
         [] { return act::rotateBy(2.0f, 360); },
         [](const Node& n) { return n.rotation(); },
         {{5, 90}, {10, 180}, {20, 360}, {21, 360}}},
        {"rotateTo",
         [](Node& n) { n.setRotation(10); },
         [] { return act::rotateTo(1.0f, 50); },
         [](const Node& n) { return n.rotation(); },
         {{5, 30}, {10, 50}}},
        {"scaleTo uniform",
         none,
         [] { return act::scaleTo(1.0f, 3.0f); },
         [](const Node& n) { return n.scaleY(); },
         {{5, 2}, {10, 3}}},
        {"scaleTo per axis x",
         none,
         [] { return act::scaleTo(1.0f, 0.0f, 2.0f); },
         [](const Node& n) { return n.scaleX(); },
         {{2, 0.8f}, {10, 0}}},
        {"scaleTo per axis y",
         none,
         [] { return act::scaleTo(1.0f, 0.0f, 2.0f); },
         [](const Node& n) { return n.scaleY(); },
         {{2, 1.2f}, {10, 2}}},
        {"fadeIn",
         [](Node& n) { n.setOpacity(0); },
         [] { return act::fadeIn(1.0f); },
         [](const Node& n) { return float(n.opacity()); },
         {{0, 0}, {5, 128}, {10, 255}}},
        {"fadeOut",
         none,
         [] { return act::fadeOut(0.5f); },
         [](const Node& n) { return float(n.opacity()); },
         {{1, 204}, {5, 0}}},
        {"fadeTo",
         none,
         [] { return act::fadeTo(1.0f, 55); },
         [](const Node& n) { return float(n.opacity()); },
         {{5, 155}, {10, 55}}},
        {"backOut overshoots then settles",
         none,
         [] {
             return act::backOut(act::moveTo(1.0f, {100, 0}));
         },
         [](const Node& n) { return n.x(); },
         // backOut(0.5) = 1.0877, backOut(0.8) = 1.0465
         {{5, 108.77f}, {8, 104.65f}, {10, 100}}},
        {"sequence of moves",
         none,
         [] {
             return act::sequence(
                 {act::moveBy(0.5f, {10, 0}), act::delay(0.5f), act::moveBy(0.5f, {-20, 0})});
         },
         [](const Node& n) { return n.x(); },
         {{5, 10}, {8, 10}, {10, 10}, {15, -10}}},
        {"spawn ends with the longest",
         none,
         [] {
             return act::spawn({act::moveBy(0.2f, {10, 0}), act::rotateBy(1.0f, 100)});
         },
         [](const Node& n) { return n.x() + n.rotation(); },
         {{1, 15}, {2, 30}, {5, 60}, {10, 110}}},
        {"repeat 3 of a move",
         none,
         [] {
             return act::repeat(act::moveBy(0.2f, {1, 0}), 3);
         },
         [](const Node& n) { return n.x(); },
         {{2, 1}, {4, 2}, {6, 3}, {20, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        node->stopAllActions();
        node->setPosition(0, 0);
        node->setRotation(0);
        node->setScale(1);
        node->setOpacity(255);
        c.setup(*node);
        node->run(c.make());
        int done = 0;
        for (auto [frame, expected] : c.at) {
            frames(frame - done);
            done = frame;
            EXPECT_NEAR(c.read(*node), expected, 0.02f) << "after " << frame << " frames";
        }
    }
}

TEST_F(ActionTest, StartsInTheNextFrameAndEndsOnTime) {
    // Started before a frame: the first frame already counts.
    node->run(act::moveTo(0.5f, {100, 0}));
    frames(1);
    EXPECT_NEAR(node->x(), 20, 1e-3);
    // Started during a frame (from a call-back): that frame does not count.
    Ref<Node> other = Node::create();
    scene->addChild(other);
    node->run(act::call([&] { other->run(act::moveBy(1.0f, {10, 0})); }));
    frames(1);
    EXPECT_EQ(other->x(), 0);
    frames(1);
    EXPECT_NEAR(other->x(), 1, 1e-3);
    // Likewise for a node stepped later in the same frame, already busy with something else.
    node->run(act::call([&] {
        other->run(act::moveBy(1.0f, {0, 10}));
        other->run(act::repeatForever(act::rotateBy(1.0f, 20)));
    }));
    frames(1);
    EXPECT_NEAR(other->x(), 2, 1e-3);
    EXPECT_EQ(other->y(), 0);
    EXPECT_EQ(other->rotation(), 0);
    frames(1);
    EXPECT_NEAR(other->y(), 1, 1e-3);
    EXPECT_NEAR(other->rotation(), 2, 1e-3);
    // 60 frames of the game's 1/60 s finish a one-second action exactly.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->run(act::moveTo(1.0f, {60, 0}));
    for (int i = 0; i < 59; ++i)
        h.stage().step(kFrameDt);
    EXPECT_LT(node->x(), 60);
    EXPECT_EQ(node->runningActions(), 1u);
    h.stage().step(kFrameDt);
    EXPECT_EQ(node->x(), 60);
    EXPECT_EQ(node->runningActions(), 0u);
}

TEST_F(ActionTest, StackedMovesAdd) {
    // A bobbing up and down with a dart to the right on top of it.
    node->run(act::repeatForever(act::sequence({act::moveBy(0.5f, {0, 10}), act::moveBy(0.5f, {0, -10})})));
    frames(2);
    node->run(act::moveTo(1.0f, {100, 4}));  // level, from where the bob is now
    frames(5);
    EXPECT_NEAR(node->x(), 50, 1e-3);
    EXPECT_NEAR(node->y(), 6, 1e-3);  // 0.7 s into the bob: on its way down
    frames(5);
    EXPECT_NEAR(node->x(), 100, 1e-3);
    EXPECT_NEAR(node->y(), 4, 1e-3);  // 1.2 s: 0.2 s into the second rise
    // Two moves by at once sum.
    node->stopAllActions();
    node->setPosition(0, 0);
    node->run(act::moveBy(1.0f, {10, 0}));
    node->run(act::moveBy(1.0f, {0, 20}));
    node->run(act::moveBy(1.0f, {5, 0}));
    frames(10);
    EXPECT_NEAR(node->x(), 15, 1e-3);
    EXPECT_NEAR(node->y(), 20, 1e-3);
}

TEST_F(ActionTest, SequenceCallBacksRunInOrderOnceAcrossALongFrame) {
    std::vector<std::string> log;
    node->run(act::sequence({act::call([&] { log.push_back("a"); }), act::moveBy(0.3f, {3, 0}),
                             act::call([&] { log.push_back("b:" + std::to_string(int(node->x()))); }),
                             act::delay(0.4f), act::call([&] { log.push_back("c"); }),
                             act::moveBy(0.5f, {1, 0}), act::call([&] { log.push_back("d"); })}));
    frames(1, 0.5f);  // spans a, the move, b
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b:3"}));
    frames(1, 5.0f);  // spans everything left
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b:3", "c", "d"}));
    EXPECT_NEAR(node->x(), 4, 1e-3);
    frames(3);
    EXPECT_EQ(log.size(), 4u);
}

TEST_F(ActionTest, RepeatCounts) {
    int calls = 0;
    node->run(act::repeat(act::sequence({act::delay(0.2f), act::call([&] { ++calls; })}), 4));
    frames(3);
    EXPECT_EQ(calls, 1);
    frames(1, 10.0f);  // one long frame finishes the rest, no more
    EXPECT_EQ(calls, 4);
    frames(10);
    EXPECT_EQ(calls, 4);

    int forever = 0;
    node->run(act::repeatForever(act::sequence({act::delay(0.25f), act::call([&] { ++forever; })})));
    frames(10);  // 1.0 s
    EXPECT_EQ(forever, 4);
    frames(1, 1.0f);
    EXPECT_EQ(forever, 8);
    // An instant body repeats once per frame rather than spinning.
    int instant = 0;
    node->stopAllActions();
    node->run(act::repeatForever(act::call([&] { ++instant; })));
    frames(3);
    EXPECT_EQ(instant, 3);
}

TEST_F(ActionTest, RotateToTakesTheShortWay) {
    struct Case {
        float from, to, midway;
    };
    const Case cases[] = {
        {350, 10, 360},  // through 0 going clockwise: 350 -> 360 (= 0) -> 10
        {10, 350, 0},    // the other way round
        {0, 270, -45},   // anticlockwise 90 is shorter than clockwise 270
        {720, 90, 765},  // whole turns in the start do not matter
        {-170, 170, -180}, {30, 30, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        node->stopAllActions();
        node->setRotation(c.from);
        node->run(act::rotateTo(1.0f, c.to));
        frames(5);
        float mid = node->rotation();
        // Compare modulo 360: only the drawn angle matters midway.
        float d = std::fmod(mid - c.midway + 720.0f, 360.0f);
        EXPECT_TRUE(d < 0.01f || d > 359.99f) << mid;
        frames(5);
        EXPECT_FLOAT_EQ(node->rotation(), c.to);
    }
}

TEST_F(ActionTest, StoppingAndRemoval) {
    int after = 0;
    // Stopping all actions from a call-back ends the sequence there.
    node->run(act::sequence({act::call([&] { node->stopAllActions(); }), act::call([&] { ++after; })}));
    node->run(act::repeatForever(
        act::sequence({act::call([&] { node->stopAllActions(); }), act::call([&] { ++after; })})));
    frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->runningActions(), 0u);

    // Stop one by pointer and one by tag.
    Action* keep = node->run(act::moveBy(1.0f, {10, 0}));
    Action* gone = node->run(act::moveBy(1.0f, {0, 10}));
    auto tagged = act::rotateBy(1.0f, 90);
    tagged->setTag(7);
    node->run(tagged);
    EXPECT_EQ(node->actionWithTag(7), tagged.get());
    node->stop(gone);
    node->stopWithTag(7);
    frames(10);
    EXPECT_NEAR(node->x(), 10, 1e-3);
    EXPECT_EQ(node->y(), 0);
    EXPECT_EQ(node->rotation(), 0);
    (void)keep;

    // removeSelf takes the node out of its parent and ends what runs on it.
    WeakRef<Node> weak = node;
    int later = 0;
    node->run(act::sequence({act::delay(0.2f), act::removeSelf(), act::call([&] { ++later; })}));
    node->run(act::repeatForever(act::rotateBy(1.0f, 10)));
    node.reset();
    frames(3);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(later, 0);
}

TEST_F(ActionTest, ShowHideAndOffStageNodes) {
    node->run(act::sequence({act::hide(), act::delay(0.2f), act::show()}));
    frames(1);
    EXPECT_FALSE(node->visible());
    frames(2);
    EXPECT_TRUE(node->visible());

    // A node outside the running scene does not advance; it resumes when added.
    auto loose = Node::create();
    loose->run(act::moveBy(1.0f, {10, 0}));
    frames(5);
    EXPECT_EQ(loose->x(), 0);
    scene->addChild(loose);
    frames(5);
    EXPECT_NEAR(loose->x(), 5, 1e-3);
    loose->removeFromParent(false);
    frames(5);
    EXPECT_NEAR(loose->x(), 5, 1e-3);
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// A frame target records the frames it was given, by name.
class FrameNode : public Node, public FrameTarget {
  public:
    void setFrame(std::shared_ptr<const SpriteFrame> frame) override {
        shown.push_back(std::stoi(frame->name()));
    }
    std::vector<int> shown;
};

TEST_F(ActionTest, FrameAnimationOnceAndLooped) {
    FrameList list;
    auto texture = Texture::create(Image::filled(4, 4, 255, 255, 255, 255));
    for (int i = 0; i < 4; ++i)
        list.push_back(SpriteFrame::whole(texture, std::to_string(i)));
    auto once = makeRef<FrameNode>();
    auto looped = makeRef<FrameNode>();
    scene->addChild(once);
    scene->addChild(looped);
    once->run(act::animate(list, 0.2f));
    looped->run(act::animateForever(list, 0.2f));
    frames(1);
    EXPECT_EQ(once->shown, (std::vector<int>{0}));
    frames(3);  // 0.4 s: the third frame
    EXPECT_EQ(once->shown.back(), 2);
    frames(6);
    EXPECT_EQ(once->shown, (std::vector<int>{0, 1, 2, 3}));  // rests on the last frame
    EXPECT_EQ(once->runningActions(), 0u);
    EXPECT_EQ(looped->shown, (std::vector<int>{0, 1, 2, 3, 0, 1}));  // 1.0 s: 0.2 s into round two
    frames(16);
    EXPECT_EQ(looped->shown.size(), 14u);  // a new frame every 0.2 s up to 2.6 s
    EXPECT_EQ(looped->runningActions(), 1u);
}

// Moves and turns made after others were stopped start from the node as it is, with nothing left over.
TEST_F(ActionTest, ActionsMadeAfterOthersEndedStartAfresh) {
    for (int round = 0; round < 3; ++round) {
        {
            auto gone = act::moveBy(1.0f, {99, 99});
            node->run(gone);
            frames(3);
            node->stopAllActions();
        }
        node->setPosition(0, 0);
        node->setRotation(0);
        node->run(act::moveBy(1.0f, {10, 0}));
        node->run(act::rotateBy(1.0f, 90));
        frames(5);
        EXPECT_NEAR(node->x(), 5, 1e-3);
        EXPECT_NEAR(node->rotation(), 45, 1e-3);
        frames(5);
        EXPECT_NEAR(node->x(), 10, 1e-3);
        EXPECT_EQ(node->runningActions(), 0u);
    }
}

}  // namespace
}  // namespace wl::test
