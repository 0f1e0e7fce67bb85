// The reward effect: the burst's settings and its scale by screen height, the sparkle's sign and sound
// by type, where each is added and whether it leaves, and the sound switch.
#include "game/creatures/reward_effect.h"

#include <gtest/gtest.h>

#include "bubble_fixture.h"
#include "engine/animation/particle_system.h"
#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"
#include "game/app/setting_keys.h"

namespace wl {
namespace {

using test::BubbleHarness;

// The running scene for each test. A sparkle goes into gameLayer and a burst into layer, and
// gameLayer is itself a child of layer, which matters wherever layer's children are counted.
struct Stagehand {
    BubbleHarness bubble;
    Ref<Scene> scene = Scene::create("RewardScene");
    Ref<Layer> layer = Layer::create();
    Ref<Node> gameLayer = Node::create();

    explicit Stagehand(Size visible) : bubble(visible) {
        scene->addChild(layer);
        layer->addChild(gameLayer, 10);
        bubble.run(scene);
    }
};

TEST(RewardEffect, BurstSettingsScaleAndSound) {
    // Height 800 gives a scale of 1 and 400 gives 0.5, so a burst that ignored the height would
    // fail the second pass.
    for (float h : {800.0f, 400.0f}) {
        SCOPED_TRACE(h);
        Stagehand s({h * 16 / 9, h});
        Ref<ParticleSystem> burst = showRewardBurst(*s.layer, {120, 80}, h);
        EXPECT_EQ(burst->parent(), s.layer.get());
        EXPECT_EQ(burst->zOrder(), kRewardBurstZ);
        EXPECT_FLOAT_EQ(burst->scale(), h / 800);
        EXPECT_FLOAT_EQ(burst->scaleY(), h / 800);
        EXPECT_EQ(burst->position(), Vec2(120, 80));
        const EmitterDesc& d = burst->settings();
        EXPECT_EQ(d.totalParticles, 3000);
        // 3000 particles over a life of 4 s make 750 a second; dividing by the 0.4 s expected
        // below would make 7500.
        EXPECT_FLOAT_EQ(d.emissionRate, 750.0f);  // from the preset's own life, not the shorter one
        EXPECT_FLOAT_EQ(d.duration, 0.1f);
        EXPECT_FLOAT_EQ(d.life, 0.4f);
        EXPECT_FLOAT_EQ(d.speed, 220.0f);
        EXPECT_EQ(d.gravity, Vec2(0, -300));
        EXPECT_EQ(d.blend, BlendMode::Premultiplied);
        EXPECT_FLOAT_EQ(d.startColor.r, 50.0f);
        EXPECT_FLOAT_EQ(d.startColorVar.a, 255.0f);
        EXPECT_FLOAT_EQ(d.endColor.a, 0.0f);
        EXPECT_FLOAT_EQ(d.endColorVar.a, 100.0f);
        ASSERT_NE(burst->texture(), nullptr);
        EXPECT_EQ(burst->texture()->pixelsWide(), static_cast<int>(test::kSignSide[2]));
        EXPECT_EQ(s.bubble.played(), std::vector<std::string>{"res/snd/magic.mp3"});
    }
}

TEST(RewardEffect, BurstsStayInTheSceneOnceSpent) {
    Stagehand s({1280, 720});
    for (int i = 0; i < 3; ++i)
        showRewardBurst(*s.layer, {100.0f * i, 100}, 720);
    // Half a second is past the 0.1 s of emission, so the counts below no longer grow.
    s.bubble.game.stepSeconds(0.5f);
    int emitted = 0;
    // The layer also holds gameLayer, which the cast skips.
    for (const Ref<Node>& child : s.layer->children())
        if (auto p = std::dynamic_pointer_cast<ParticleSystem>(child)) emitted += p->emitter().emittedCount();
    // Each burst emits 750 a second for 0.1 s, so 75, and three make 225; the margin of 3 leaves
    // one particle per burst for frame rounding.
    EXPECT_NEAR(emitted, 3 * 75, 3);
    s.bubble.game.stepSeconds(3);
    int spent = 0;
    for (const Ref<Node>& child : s.layer->children())
        if (auto p = std::dynamic_pointer_cast<ParticleSystem>(child))
            spent += p->emitter().finished() ? 1 : 0;
    // Finished bursts are still found among the layer's children: unlike the sparkle, a burst does
    // not remove itself.
    EXPECT_EQ(spent, 3);
}

TEST(RewardEffect, SparkleSignAndSoundByType) {
    struct Case {
        int type;
        int sign;  // 1..3
        const char* sound;
    };
    // Types 0 to 2 take their own sign and sound. Types 3 and -1 lie outside that range: they
    // share sign 1 with type 0 but play shine0, so the sound tells them apart.
    for (const Case& c : {Case{0, 1, "res/effect/shine1.mp3"}, Case{1, 2, "res/effect/shine2.mp3"},
                          Case{2, 3, "res/effect/shine3.mp3"}, Case{3, 1, "res/effect/shine0.mp3"},
                          Case{-1, 1, "res/effect/shine0.mp3"}}) {
        SCOPED_TRACE(c.type);
        Stagehand s({1280, 720});
        Ref<ParticleSystem> sparkle = showRewardSparkle(*s.gameLayer, {300, 200}, c.type);
        EXPECT_EQ(sparkle->parent(), s.gameLayer.get());
        EXPECT_EQ(sparkle->zOrder(), kRewardSparkleZ);
        EXPECT_FLOAT_EQ(sparkle->scale(), 0.7f);
        EXPECT_EQ(sparkle->position(), Vec2(300, 200));
        const EmitterDesc& d = sparkle->settings();
        EXPECT_FLOAT_EQ(d.duration, 0.5f);
        EXPECT_EQ(d.totalParticles, 200);  // the rest comes from the file
        EXPECT_EQ(d.blend, BlendMode::Premultiplied);
        EXPECT_FLOAT_EQ(d.startColor.g, 50.0f);
        ASSERT_NE(sparkle->texture(), nullptr);
        // The sign counts from 1 and the array from 0: type 1 has sign 2 and so the width at index
        // 1.
        EXPECT_EQ(sparkle->texture()->pixelsWide(), static_cast<int>(test::kSignSide[c.sign - 1]));
        EXPECT_EQ(s.bubble.played(), std::vector<std::string>{c.sound});
        EXPECT_TRUE(s.bubble.game.lines("missing").empty());
    }
}

TEST(RewardEffect, SparkleLeavesWhenItHasFinished) {
    Stagehand s({1280, 720});
    showRewardSparkle(*s.gameLayer, {300, 200}, 0);
    // Still inside the 0.5 s of emission, so the sparkle must be there.
    s.bubble.game.stepSeconds(0.3f);
    ASSERT_EQ(s.gameLayer->childCount(), 1u);
    // Half a second of emission, then the file's particles live at most a second.
    s.bubble.game.stepSeconds(1.5f);
    // 1.8 s have passed in total, more than 0.5 s of emission plus 1 s of life.
    EXPECT_EQ(s.gameLayer->childCount(), 0u);
}

TEST(RewardEffect, SoundSwitchOffShowsTheEffectSilently) {
    Stagehand s({1280, 720});
    s.bubble.game.settings().setBool(keys::kSoundFxEnable, false);
    showRewardBurst(*s.layer, {10, 10}, 720);
    showRewardSparkle(*s.gameLayer, {10, 10}, 2);
    s.bubble.game.stepSeconds(0.2f);
    EXPECT_TRUE(s.bubble.played().empty());
    EXPECT_EQ(s.gameLayer->childCount(), 1u);
    // Two children: gameLayer, added by Stagehand, and the burst.
    EXPECT_EQ(s.layer->childCount(), 2u);
}

}  // namespace
}  // namespace wl
