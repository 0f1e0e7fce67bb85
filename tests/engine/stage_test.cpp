#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/sdl_renderer.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture.h"
#include "engine/scene/actions.h"
#include "engine/scene/stage.h"
#include "support/harness.h"

namespace wl::test {
namespace {

TEST(Stage, FadeTimingAndTheOutgoingSceneIsReleased) {
    GameHarness h({{400, 300}});
    auto out = Scene::create("MainMenuScene");
    h.stage().runScene(out);
    auto in = Scene::create("GameSelectScene");
    WeakRef<Scene> weakOut = out;
    int outTicks = 0, inTicks = 0;
    out->schedule([&](float) { ++outTicks; }, 0.0f);
    in->schedule([&](float) { ++inTicks; }, 0.0f);
    h.stage().replaceScene(in, 0.5f);
    out.reset();

    struct Probe {
        float at;           // seconds after the request
        const char* shown;  // the scene drawn
        bool fading;
        bool outgoingAlive;
    };
    const Probe probes[] = {
        {0.1f, "MainMenuScene", true, true},
        {0.3f, "GameSelectScene", true, true},
        {0.6f, "GameSelectScene", false, false},
    };
    float done = 0.0f;
    for (const auto& p : probes) {
        SCOPED_TRACE(p.at);
        h.stepSeconds(p.at - done);
        done = p.at;
        EXPECT_EQ(h.stage().runningScene()->screenName(), p.shown);
        EXPECT_EQ(h.stage().inTransition(), p.fading);
        EXPECT_EQ(!weakOut.expired(), p.outgoingAlive);
        DrawList list;
        h.stage().draw(list);
        EXPECT_EQ(list.quadCount(), p.fading ? 1u : 0u);  // the black cover, untextured
        if (p.fading) {
            EXPECT_EQ(list.commands().front().texture, nullptr);
            EXPECT_EQ(list.vertices()[2].x, 400);
            EXPECT_EQ(list.vertices()[2].y, 300);
        }
    }
    // Both ran during the fade; the incoming one goes on.
    EXPECT_GE(outTicks, 29);
    EXPECT_EQ(inTicks, 36 - 1);
    auto scenes = h.lines("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "MainMenuScene");
    EXPECT_EQ(scenes[1]["name"], "GameSelectScene");
}

// Over a fade's first half the incoming screen's pictures on the target come with the frame as
// upcoming, so that a renderer copies them ahead of the frame that first shows them; off the target,
// before the fade starts, or once the incoming screen is shown, they do not.
TEST(Stage, TheIncomingScreensPicturesAreUpcomingWhileTheOutgoingOneIsShown) {
    GameHarness h({{400, 300}});
    h.stage().runScene(Scene::create("MainMenuScene"));
    auto in = Scene::create("GameSelectScene");
    auto shown = Texture::create(Image::filled(4, 4, 255, 0, 0, 255));
    auto offTarget = Texture::create(Image::filled(4, 4, 0, 255, 0, 255));
    auto onTarget = Sprite::createWithTexture(shown);
    onTarget->setPosition(200, 150);
    auto farAway = Sprite::createWithTexture(offTarget);
    farAway->setPosition(5000, 150);
    in->addChild(onTarget);
    in->addChild(farAway);
    h.stage().replaceScene(in, 0.5f);
    const struct {
        float at;  // seconds after the request
        bool upcoming;
    } probes[] = {
        {0.0f, false}, {0.02f, true}, {0.2f, true}, {0.3f, false}, {0.6f, false}};  // it starts with a step
    float done = 0.0f;
    for (const auto& p : probes) {
        SCOPED_TRACE(p.at);
        h.stepSeconds(p.at - done);
        done = p.at;
        DrawList list;
        h.stage().draw(list);
        EXPECT_EQ(list.upcoming(),
                  p.upcoming ? std::vector<const Texture*>{shown.get()} : std::vector<const Texture*>{});
        if (!p.upcoming) continue;
        // A renderer given the frame holds the picture before the incoming screen is shown.
        auto target = SdlRenderer::createOffscreen(400, 300);
        target->render(list, {400, 300}, {0, 0, 0, 255});
        EXPECT_EQ(target->uploadedTextures(), 1u);
        EXPECT_EQ(target->stats().uploads, 1u);
    }
}

TEST(Stage, FadeCoverDarkensThenLightens) {
    GameHarness h;
    h.stage().runScene(Scene::create());
    h.stage().replaceScene(Scene::create(), 1.0f);
    h.stage().step(0.0f);  // the fade starts
    std::vector<int> alphas;
    for (int i = 0; i < 4; ++i) {
        h.stage().step(0.25f);
        DrawList list;
        h.stage().draw(list);
        alphas.push_back(list.vertices().empty() ? 0 : list.vertices()[0].a);
    }
    EXPECT_EQ(alphas, (std::vector<int>{128, 255, 128, 0}));
}

TEST(Stage, ReplaceDuringAFadeWaitsForItAndNeverRunsTwoScenes) {
    GameHarness h;
    auto a = Scene::create("A");
    h.stage().runScene(a);
    auto b = Scene::create("B");
    auto c = Scene::create("C");
    h.stage().replaceScene(b, 0.5f);
    h.stepSeconds(0.2f);
    h.stage().replaceScene(c, 0.5f);
    h.stepSeconds(0.4f);  // A -> B ends, B -> C starts
    EXPECT_FALSE(a->running());
    EXPECT_TRUE(b->running());
    EXPECT_TRUE(c->running());
    EXPECT_TRUE(h.stage().inTransition());
    h.stepSeconds(0.6f);
    EXPECT_EQ(h.stage().runningScene(), c);
    EXPECT_FALSE(b->running());
    EXPECT_FALSE(h.stage().inTransition());
    std::vector<std::string> names;
    for (auto& l : h.lines("scene"))
        names.push_back(l["name"]);
    EXPECT_EQ(names, (std::vector<std::string>{"A", "B", "C"}));
}

TEST(Stage, NoInputDuringAFade) {
    GameHarness h;
    auto a = Scene::create();
    int aTouches = 0, aKeys = 0, bTouches = 0;
    auto la = TouchListener::create();
    la->began = [&](const Touch&) { return ++aTouches, true; };
    a->addListener(la);
    a->addListener(KeyListener::create([&](Key) { ++aKeys; }));
    h.stage().runScene(a);
    auto b = Scene::create();
    auto lb = TouchListener::create();
    lb->began = [&](const Touch&) { return ++bTouches, true; };
    b->addListener(lb);

    h.stage().replaceScene(b, 0.5f);
    h.stepFrames(1);
    for (int i = 0; i < 5; ++i) {
        h.tap(10, 10);
        h.back();
        h.stepSeconds(0.05f);
    }
    EXPECT_EQ(aTouches, 0);
    EXPECT_EQ(aKeys, 0);
    EXPECT_EQ(bTouches, 0);
    h.stepSeconds(0.5f);
    h.tap(10, 10);
    EXPECT_EQ(bTouches, 1);
}

TEST(Stage, OneStepRunsInputThenSchedulesThenActionsThenTransition) {
    GameHarness h;
    auto scene = Scene::create();
    h.stage().runScene(scene);
    std::vector<std::string> log;
    struct Updater : Node {
        std::vector<std::string>* log = nullptr;
        void update(float) override { log->push_back("update"); }
    };
    auto node = makeRef<Updater>();
    node->log = &log;
    node->startUpdates();
    scene->addChild(node);
    auto touch = TouchListener::create();
    touch->began = [&](const Touch&) {
        log.push_back("input");
        return true;
    };
    node->addListener(touch);
    node->schedule([&](float) { log.push_back("timer"); }, 0.0f);
    h.stage().scheduler().everyFrame([&](float) { log.push_back("frame"); });
    node->run(act::call([&] {
        log.push_back("action");
        h.stage().replaceScene(Scene::create("Next"), 0.5f);
    }));
    h.stage().touchDown({1, 1});
    h.stage().step(kFrameDt);
    EXPECT_EQ(log, (std::vector<std::string>{"input", "update", "timer", "frame", "action"}));
    // The replacement asked by an action starts in the same step's transition phase.
    EXPECT_TRUE(h.stage().inTransition());
    EXPECT_EQ(h.lines("scene").back()["name"], "Next");
    EXPECT_EQ(h.lines("scene").back()["t"], 0);
    h.stage().step(kFrameDt);
    EXPECT_EQ(h.trace().millis(), 33);
}

TEST(Stage, StoppedFrameLoopFreezesEverything) {
    GameHarness h;
    auto a = Scene::create();
    h.stage().runScene(a);
    auto n = Node::create();
    a->addChild(n);
    n->run(act::moveBy(1.0f, {10, 0}));
    h.stage().replaceScene(Scene::create(), 0.5f);
    h.stepFrames(6);
    h.stage().stopFrames();
    float x = n->x();
    h.tap(1, 1);
    h.stepSeconds(2.0f);
    EXPECT_EQ(n->x(), x);
    EXPECT_TRUE(h.stage().inTransition());
    EXPECT_EQ(h.stage().frames(), 6u);
    h.stage().startFrames();
    h.stepSeconds(0.5f);
    EXPECT_FALSE(h.stage().inTransition());
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// Call-backs that tear down what is running around them; the sanitizer build checks nothing dangles.
TEST(Stage, CallBacksMayRemoveAnythingWhileTheFrameRuns) {
    GameHarness h;
    auto scene = Scene::create("Old");
    h.stage().runScene(scene);
    auto a = Node::create();
    auto b = Node::create();
    auto c = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    b->addChild(c);
    int bSteps = 0, cTicks = 0;
    Node* raw = b.get();
    a->run(act::call([raw] { raw->removeFromParent(); }));
    b->run(act::repeatForever(act::call([&] { ++bSteps; })));
    c->schedule([&](float) { ++cTicks; }, 0.0f);
    b.reset();
    c.reset();
    h.stepFrames(1);
    EXPECT_EQ(bSteps, 0);  // removed before its turn
    EXPECT_EQ(scene->childCount(), 1u);

    // A timer replaces the whole scene at once; an action removes its node's parent and the updater.
    struct Updater : Node {
        void update(float) override { removeFromParent(); }
    };
    auto u = makeRef<Updater>();
    u->startUpdates();
    scene->addChild(u);
    auto holder = Node::create();
    scene->addChild(holder);
    auto leaf = Node::create();
    holder->addChild(leaf);
    Node* rawHolder = holder.get();
    int afterRemoval = 0;
    leaf->run(act::sequence(
        {act::call([rawHolder] { rawHolder->removeFromParent(); }), act::call([&] { ++afterRemoval; })}));
    holder.reset();
    leaf.reset();
    u.reset();
    h.stepFrames(1);
    EXPECT_EQ(scene->childCount(), 1u);  // only a is left
    EXPECT_EQ(afterRemoval, 0);          // cleanup stopped the rest of the sequence
    scene->scheduleOnce([&](float) { h.stage().runScene(Scene::create("New")); }, 0.0f);
    WeakRef<Scene> old = scene;
    scene.reset();
    h.stepFrames(3);
    EXPECT_TRUE(old.expired());
    EXPECT_EQ(h.stage().runningScene()->screenName(), "New");
    EXPECT_EQ(cTicks, 1);  // its timer ran in the first frame, before the actions removed its parent
}

TEST(Stage, TouchHandlerThatRemovesItsNode) {
    GameHarness h;
    auto scene = Scene::create();
    h.stage().runScene(scene);
    auto button = Node::create();
    scene->addChild(button);
    auto l = TouchListener::create();
    l->began = [](const Touch&) { return true; };
    Node* raw = button.get();
    int ends = 0;
    l->ended = [raw, &ends](const Touch&) {
        ++ends;
        raw->removeFromParent();
    };
    button->addListener(l);
    l.reset();
    button.reset();
    h.tap(1, 1);
    h.tap(1, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(scene->childCount(), 0u);
}

}  // namespace
}  // namespace wl::test

namespace wl::test {
namespace {

// Two stages in one process (two hosts, two harnesses) step only their own nodes, whichever is
// installed, and one may go while the other plays on.
TEST(Stage, TwoStagesStepOnlyTheirOwnNodes) {
    const Services saved = services();
    constexpr float kDt = 1.0f / 60.0f;
    struct Played {
        Ref<Scene> scene = Scene::create();
        Ref<Node> mover = Node::create();
        int ticks = 0;
    };
    auto start = [](Stage& stage, Played& p) {
        services().stage = &stage;
        p.scene->addChild(p.mover);
        p.mover->run(act::moveBy(1.0f, {60, 0}));
        p.mover->schedule([&p](float) { ++p.ticks; }, 0.0f);
        stage.runScene(p.scene);
    };
    auto a = std::make_unique<Stage>();
    Stage b;
    Played pa, pb;
    start(*a, pa);
    start(b, pb);  // b is installed from here on

    for (int i = 0; i < 30; ++i)
        a->step(kDt);
    EXPECT_NEAR(pa.mover->x(), 30.0f, 1.5f);
    EXPECT_EQ(pb.mover->x(), 0.0f);
    EXPECT_EQ(pb.ticks, 0);
    const int ticksA = pa.ticks;
    EXPECT_GT(ticksA, 0);

    // Work given to a node of a's running scene goes with a, though b is installed.
    auto late = Node::create();
    pa.scene->addChild(late);
    late->run(act::moveBy(0.5f, {0, 30}));
    for (int i = 0; i < 60; ++i)
        b.step(kDt);
    EXPECT_EQ(late->y(), 0.0f);
    EXPECT_EQ(pa.ticks, ticksA);
    EXPECT_FLOAT_EQ(pb.mover->x(), 60.0f);

    // A node made with no stage installed starts working once it enters a running scene.
    services().stage = nullptr;
    auto orphan = Node::create();
    orphan->run(act::moveBy(0.5f, {10, 0}));
    pb.scene->addChild(orphan);
    for (int i = 0; i < 40; ++i)
        b.step(kDt);
    EXPECT_FLOAT_EQ(orphan->x(), 10.0f);

    // a goes while its nodes are still held; b plays on, and a's nodes can go later.
    services().stage = &b;
    a.reset();
    pb.mover->run(act::moveBy(0.5f, {-60, 0}));
    for (int i = 0; i < 40; ++i)
        b.step(kDt);
    EXPECT_FLOAT_EQ(pb.mover->x(), 0.0f);
    pa = Played{};
    late = nullptr;
    b.step(kDt);
    services() = saved;
}

}  // namespace
}  // namespace wl::test
