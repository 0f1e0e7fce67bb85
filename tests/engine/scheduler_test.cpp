/*
 * Steps timers by hand-fed frame times and checks when and how often their call-backs fire. The
 * first two tests drive a bare Scheduler, where the steps are the only clock. The last two go
 * through a GameHarness stage, whose step also decides whether a node's own timers advance: the
 * node must be in the running scene and frames must not be stopped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/scheduler.h"
#include "support/harness.h"

namespace wl::test {
namespace {

TEST(Scheduler, IntervalsRepeatsAndDelays) {
    struct Case {
        const char* name;
        TimerDesc desc;
        int frames;  // of 0.1 s
        std::vector<int> firingFrames;
    };
    // A delay replaces the first interval: with 0.2 s delay and 0.3 s interval the firings fall at
    // 0.2, 0.5 and 0.8 s, frames 2, 5 and 8. The repeat count excludes the first firing, so 2
    // gives three. A time between frames waits for the next one: 0.35 s fires on frame 4.
    const Case cases[] = {
        {"every 0.3 s", {0.3f, kRepeatForever, 0.0f}, 10, {3, 6, 9}},
        {"once after 0.35 s", {0.35f, 0, 0.0f}, 10, {4}},
        {"twice more after a 0.2 s delay", {0.3f, 2, 0.2f}, 20, {2, 5, 8}},
        {"every frame", {0.0f, kRepeatForever, 0.0f}, 3, {1, 2, 3}},
        {"every frame, three times", {0.0f, 2, 0.0f}, 6, {1, 2, 3}},
        {"a delay then every frame", {0.0f, kRepeatForever, 0.25f}, 5, {3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Scheduler s;
        std::vector<int> fired;
        int frame = 0;
        // Captures the loop's counter by reference, so each firing records the frame being
        // stepped.
        TimerId id = s.schedule([&](float) { fired.push_back(frame); }, c.desc);
        for (frame = 1; frame <= c.frames; ++frame)
            s.step(0.1f);
        EXPECT_EQ(fired, c.firingFrames);
        // Each finite case runs past its last firing, after which the timer must have dropped out
        // by itself.
        bool endless = c.desc.repeat == kRepeatForever;
        EXPECT_EQ(s.scheduled(id), endless);
    }
}

TEST(Scheduler, LongFrameCatchesUpAndCancelWorksFromInside) {
    Scheduler s;
    int n = 0;
    s.schedule([&](float) { ++n; }, {1.0f, kRepeatForever, 0.0f});
    // Fires at 1, 2 and 3 s within one step and carries 0.5 s over, which the next half second
    // completes.
    s.step(3.5f);
    EXPECT_EQ(n, 3);
    s.step(0.5f);
    EXPECT_EQ(n, 4);

    // A call-back that cancels itself, and one added meanwhile that waits for the next step.
    Scheduler t;
    int a = 0, b = 0;
    // Declared ahead of the call-back, which reads the id only when it fires, after the
    // assignment.
    TimerId self = kNoTimer;
    self = t.everyFrame([&](float) {
        ++a;
        t.unschedule(self);
        t.everyFrame([&](float) { ++b; });
    });
    t.step(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    t.step(0.1f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(t.count(), 1u);
}

class Ticker : public Node {
  public:
    void update(float dt) override { seconds += dt; }
    float seconds = 0.0f;
};

TEST(Scheduler, NodeSchedulesRunOnlyInTheRunningSceneAndWhileFramesRun) {
    GameHarness h;
    auto scene = Scene::create();
    h.stage().runScene(scene);
    auto ticker = makeRef<Ticker>();
    ticker->startUpdates();
    int timer = 0, frameCalls = 0;
    ticker->schedule([&](float) { ++timer; }, 0.5f);
    h.stage().scheduler().everyFrame([&](float) { ++frameCalls; });

    // The stage's own timer counts this step; the node's update and timer do not.
    h.stage().step(0.5f);  // not yet in the scene
    EXPECT_EQ(ticker->seconds, 0.0f);
    EXPECT_EQ(timer, 0);
    EXPECT_EQ(frameCalls, 1);

    scene->addChild(ticker);
    h.stage().step(0.5f);
    EXPECT_FLOAT_EQ(ticker->seconds, 0.5f);
    EXPECT_EQ(timer, 1);

    // Stopped frames hold back the stage's own timer too, so frameCalls stays at 2.
    h.stage().stopFrames();  // the app went to the background
    h.stage().step(0.5f);
    EXPECT_FLOAT_EQ(ticker->seconds, 0.5f);
    EXPECT_EQ(timer, 1);
    EXPECT_EQ(frameCalls, 2);
    h.stage().startFrames();
    h.stage().step(0.5f);
    EXPECT_EQ(timer, 2);

    // Removed without cleanup it pauses; with cleanup its update and timers are gone for good.
    ticker->removeFromParent(false);
    h.stage().step(0.5f);
    EXPECT_EQ(timer, 2);
    scene->addChild(ticker);
    h.stage().step(0.5f);
    EXPECT_EQ(timer, 3);
    ticker->removeFromParent(true);
    scene->addChild(ticker);
    h.stage().step(0.5f);
    EXPECT_EQ(timer, 3);
    // Three steps of 0.5 s reached the node: after the first adding, after the restart and after
    // the second adding.
    EXPECT_FLOAT_EQ(ticker->seconds, 1.5f);
    EXPECT_FALSE(ticker->updatesEnabled());
}

TEST(Scheduler, NodeTimerOnceAndUnschedule) {
    GameHarness h;
    auto scene = Scene::create();
    h.stage().runScene(scene);
    int once = 0, every = 0;
    scene->scheduleOnce([&](float) { ++once; }, 3.5f);
    TimerId id = scene->schedule([&](float) { ++every; }, 1.0f);
    // The repeating timer has fired at 1, 2 and 3 s; the single one is due at 3.5 s, inside the
    // next 0.2 s.
    h.stepSeconds(3.4f);
    EXPECT_EQ(once, 0);
    h.stepSeconds(0.2f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);
    scene->unschedule(id);
    EXPECT_FALSE(scene->scheduled(id));
    h.stepSeconds(5.0f);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);
}

}  // namespace
}  // namespace wl::test
