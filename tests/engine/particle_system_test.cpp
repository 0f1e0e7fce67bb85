/*
 * Runs particle systems as nodes of a live scene and checks how they load, end and draw. The
 * fixture puts an empty scene on the harness's stage and steps one frame, so a test has just to
 * add nodes and step time. Outcomes are read from the node, from the harness's trace lines, or
 * from a draw list filled by visiting the scene.
 */
#include "engine/animation/particle_system.h"

#include <gtest/gtest.h>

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

class ParticleNode : public ::testing::Test {
  protected:
    // Declared before scene, so it is built first and destroyed last.
    test::GameHarness harness{fixtures()};
    Ref<Scene> scene = Scene::create("ParticleScene");
    void SetUp() override {
        harness.stage().runScene(scene);
        harness.stepFrames(1);
    }
};

TEST_F(ParticleNode, LoadedSystemHasTheFilesValuesAndItsTexture) {
    auto sparkle = ParticleSystem::createFromFile("sparkle.plist");
    EXPECT_EQ(sparkle->settings().totalParticles, 200);
    EXPECT_FLOAT_EQ(sparkle->settings().speed, 150.0f);
    EXPECT_EQ(sparkle->settings().texture, "sign1.png");
    ASSERT_NE(sparkle->texture(), nullptr);
    EXPECT_EQ(sparkle->texture()->pixelsWide(), 8);
    EXPECT_TRUE(harness.lines("missing").empty());
}

TEST_F(ParticleNode, MissingOrBrokenFilesGiveAnEmptySystemAndATraceLine) {
    for (const char* name : {"nowhere.plist", "crab.json"}) {
        harness.clearTrace();
        auto empty = ParticleSystem::createFromFile(name);
        scene->addChild(empty);
        harness.stepFrames(30);
        EXPECT_EQ(empty->emitter().emittedCount(), 0) << name;
        // Read after the 30 frames, so a size of one also shows that stepping does not report the
        // file again.
        auto missing = harness.lines("missing");
        ASSERT_EQ(missing.size(), 1u) << name;
        EXPECT_EQ(missing[0]["name"], name);
    }
}

TEST_F(ParticleNode, RemovesItselfWhenFinishedOnlyWhenAskedTo) {
    EmitterDesc d = flowerPreset(300);
    // Emission stops at 0.1 s and a particle lives 0.2 s, so the last dies near 0.3 s: the check
    // at 0.2 s finds some alive, the one at 0.5 s none.
    d.duration = 0.1f;
    d.life = 0.2f;
    d.lifeVar = 0.0f;
    auto stays = ParticleSystem::create(d);
    // Set between the two creates: stays must keep the earlier value.
    d.removeWhenFinished = true;
    auto leaves = ParticleSystem::create(d);
    scene->addChild(stays);
    scene->addChild(leaves);
    harness.stepSeconds(0.2f);
    EXPECT_EQ(leaves->parent(), scene.get());  // particles still alive
    harness.stepSeconds(0.3f);
    EXPECT_EQ(leaves->parent(), nullptr);
    EXPECT_EQ(stays->parent(), scene.get());
    EXPECT_TRUE(stays->emitter().finished());
}

TEST_F(ParticleNode, DrawsEveryParticleInOneBatchThroughTheNodesTransform) {
    auto burst = ParticleSystem::createFlower(3000);
    burst->setTextureFile("sign1.png");
    burst->setBlend(BlendMode::Premultiplied);
    burst->setDuration(0.1f);
    burst->setPosition(400, 300);
    burst->setScale(0.5f);
    scene->addChild(burst);
    // Held by value, so stepping the harness cannot advance it.
    SeededRandom gameSource = harness.random();
    harness.stepSeconds(0.1f);
    // The effect took none of the game's own random numbers.
    EXPECT_EQ(harness.random().uniform32(), gameSource.uniform32());
    DrawList out;
    scene->visit(out);
    EXPECT_EQ(out.quadCount(), burst->emitter().particles().size());
    // Without this, zero quads matching zero particles would pass.
    EXPECT_GT(out.quadCount(), 60u);
    ASSERT_EQ(out.commands().size(), 1u);
    EXPECT_EQ(out.commands()[0].texture, burst->texture());
    EXPECT_EQ(out.commands()[0].blend, BlendMode::Premultiplied);
    // Speeds of 80 +- 10 for a tenth of a second at half scale: every corner stays near the source.
    for (const Vertex& v : out.vertices())
        EXPECT_LT(Vec2(v.x, v.y).distance({400, 300}), 20.0f);
}

}  // namespace
}  // namespace wl
