#include "engine/animation/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/system/random.h"

namespace wl {
namespace {

// Many particles at once: a huge rate over a tiny step, so colours have barely moved from their start.
ParticleEmitter emitAtOnce(EmitterDesc d, int count, Random& random) {
    d.totalParticles = count;
    d.emissionRate = 1e9f;
    d.life = 10.0f;
    ParticleEmitter e(d);
    e.update(1e-5f, random);
    return e;
}

EmitterDesc rewardColours(EmitterDesc d) {
    d.startColor = {50, 50, 50, 250};
    d.startColorVar = {255, 255, 255, 255};
    d.endColor = {255, 255, 255, 0};
    d.endColorVar = {255, 255, 255, 100};
    return d;
}

TEST(ParticleEmitter, FlowerBurstEmitsItsShareOfTheRateAndNothingAfter) {
    SeededRandom random(7);
    EmitterDesc d = flowerPreset(3000);
    EXPECT_FLOAT_EQ(d.emissionRate, 750.0f);
    d.duration = 0.1f;
    d.life = 0.4f;  // the rate stays that of the preset's 4 s life
    d.speed = 220.0f;
    d.gravity = {0.0f, -300.0f};
    ParticleEmitter e(d);
    for (int frame = 0; frame < 12; ++frame)
        e.update(1.0f / 60.0f, random);
    EXPECT_EQ(e.emittedCount(), 75);
    EXPECT_FALSE(e.active());
    for (int frame = 0; frame < 120; ++frame)
        e.update(1.0f / 60.0f, random);
    EXPECT_EQ(e.emittedCount(), 75);
    // Life 0.4 +- 1 s: none outlives 1.4 s.
    EXPECT_TRUE(e.finished());

    // One long frame emits the same count.
    ParticleEmitter once(d);
    once.update(0.5f, random);
    EXPECT_EQ(once.emittedCount(), 75);
}

TEST(ParticleEmitter, RewardColoursAreSaturatedOnInThreeCasesOfFive) {
    SeededRandom random(11);
    ParticleEmitter e = emitAtOnce(rewardColours(flowerPreset(4000)), 4000, random);
    ASSERT_EQ(e.particles().size(), 4000u);
    int on[3] = {0, 0, 0}, fullStart = 0, endClear = 0, saturated = 0;
    for (const Particle& p : e.particles()) {
        const float c[3] = {p.color.r, p.color.g, p.color.b};
        for (int k = 0; k < 3; ++k) {
            if (c[k] > 0.999f) ++on[k];
            if (c[k] > 0.999f || c[k] < 0.001f) ++saturated;
        }
        if (p.color.a > 0.999f) ++fullStart;
        float endAlpha = p.color.a + p.colorStep.a * p.lifeLeft;
        if (endAlpha < 0.001f) ++endClear;
    }
    for (int k : on)
        EXPECT_NEAR(k / 4000.0, 0.6, 0.03);
    EXPECT_GT(saturated, 3 * 4000 * 99 / 100);  // almost never between off and on
    EXPECT_GT(fullStart, 4000 * 97 / 100);
    EXPECT_NEAR(endClear / 4000.0, 0.5, 0.03);
}

TEST(ParticleEmitter, ParticlesMoveAgeAndDieByTheirSettings) {
    SeededRandom random(3);
    EmitterDesc d;
    d.totalParticles = 1;
    d.emissionRate = 1e6f;
    d.life = 1.0f;
    d.angle = 90.0f;
    d.speed = 100.0f;
    d.gravity = {0.0f, -100.0f};
    d.startSize = 20.0f;
    d.endSize = 0.0f;
    d.startSpin = 0.0f;
    d.endSpin = 90.0f;
    ParticleEmitter e(d);
    for (int i = 0; i < 500; ++i)
        e.update(0.001f, random);
    ASSERT_EQ(e.particles().size(), 1u);
    const Particle& p = e.particles()[0];
    EXPECT_NEAR(p.pos.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.pos.y, 100 * 0.5f - 50 * 0.25f, 0.2f);  // v t - g t^2 / 2
    EXPECT_NEAR(p.size, 10.0f, 0.1f);
    EXPECT_NEAR(p.spin, 45.0f, 0.2f);
    EXPECT_EQ(e.emittedCount(), 1);  // the pool is full: nothing more is due-and-kept

    // A life that comes out negative counts as zero: emitted, never alive.
    EmitterDesc dead = d;
    dead.life = -2.0f;
    dead.totalParticles = 10;
    dead.emissionRate = 100.0f;
    ParticleEmitter e2(dead);
    e2.update(0.1f, random);
    EXPECT_EQ(e2.emittedCount(), 10);
    EXPECT_TRUE(e2.particles().empty());
}

TEST(ParticleEmitter, RadialAndTangentialAccelerationActAroundTheSource) {
    SeededRandom random(5);
    EmitterDesc d;
    d.totalParticles = 1;
    d.emissionRate = 1e6f;
    d.life = 10.0f;
    d.angle = 0.0f;
    d.speed = 10.0f;
    d.radialAccel = -50.0f;     // pulled back towards the source
    d.tangentialAccel = 50.0f;  // pushed counter-clockwise
    ParticleEmitter e(d);
    // A tenth of a second, before the pull brings it back through the source.
    for (int i = 0; i < 10; ++i)
        e.update(0.01f, random);
    const Particle& p = e.particles()[0];
    // About 50 x 0.09 taken off the outward speed and given sideways (less as the directions turn).
    EXPECT_NEAR(p.velocity.x, 10.0f - 50 * 0.09f, 1.0f);
    EXPECT_NEAR(p.velocity.y, 50 * 0.09f, 1.0f);
    EXPECT_GT(p.pos.y, 0.0f);
}

TEST(ParticleEmitter, EndlessEmissionRunsUntilStoppedAndStaysWithinItsCount) {
    SeededRandom random(9);
    EmitterDesc d;
    d.totalParticles = 30;
    d.emissionRate = 100.0f;
    d.life = 1.0f;
    ParticleEmitter e(d);
    for (int i = 0; i < 600; ++i) {
        e.update(1.0f / 60.0f, random);
        ASSERT_LE(e.particles().size(), 30u);
    }
    EXPECT_TRUE(e.active());
    e.stop();
    for (int i = 0; i < 70; ++i)
        e.update(1.0f / 60.0f, random);
    EXPECT_TRUE(e.finished());
    e.restart();
    EXPECT_TRUE(e.active());
    EXPECT_EQ(e.emittedCount(), 0);
}

TEST(ParticleEmitter, WildSettingsStayWithinThePool) {
    SeededRandom random(2);
    struct Case {
        float rate, life;
    };
    const Case cases[] = {{1e30f, 1.0f}, {std::nanf(""), 1.0f}, {1e38f * 10, 1.0f}, {100.0f, 1e38f * 10}};
    for (const Case& c : cases) {
        EmitterDesc d;
        d.totalParticles = 50;
        d.emissionRate = c.rate;
        d.life = c.life;
        ParticleEmitter e(d);
        for (int i = 0; i < 10; ++i)
            e.update(0.1f, random);
        EXPECT_LE(e.particles().size(), 50u) << c.rate << " " << c.life;
    }
}

TEST(ParticleEmitter, DrawsOneBatchOfSpunSquares) {
    SeededRandom random(1);
    EmitterDesc d;
    d.totalParticles = 5;
    d.emissionRate = 1e6f;
    d.life = 10.0f;
    d.speed = 0.0f;
    d.startSize = 10.0f;
    d.startSpin = 90.0f;
    d.endSpin = 90.0f;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {1, 0, 0, 1};
    d.blend = BlendMode::Premultiplied;
    ParticleEmitter e(d);
    e.update(0.01f, random);
    DrawList out;
    Affine scaleByTwo{2, 0, 0, 2, 100, 50};
    e.appendQuads(out, nullptr, scaleByTwo, 0.5f);
    ASSERT_EQ(out.quadCount(), 5u);
    ASSERT_EQ(out.commands().size(), 1u);
    EXPECT_EQ(out.commands()[0].blend, BlendMode::Premultiplied);
    // A quarter turn clockwise takes the bottom-left corner to the top-left.
    const Vertex& v = out.vertices()[0];
    EXPECT_NEAR(v.x, 100 - 10, 1e-3f);
    EXPECT_NEAR(v.y, 50 + 10, 1e-3f);
    // Premultiplied: the colour carries the opacity as well as the alpha.
    EXPECT_EQ(v.r, 128);
    EXPECT_EQ(v.g, 0);
    EXPECT_EQ(v.a, 128);
    DrawList straight;
    e.settings().blend = BlendMode::Alpha;
    e.appendQuads(straight, nullptr, scaleByTwo, 0.5f);
    EXPECT_EQ(straight.vertices()[0].r, 255);
}

}  // namespace
}  // namespace wl
