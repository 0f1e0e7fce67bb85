/*
 * Checks that particle settings are read from plist text into an emitter description. The reader
 * takes the text, a folder for the picture and the description to fill, and tells whether the text
 * was readable. The tests cover a complete file, the choice of blend mode, and damaged text, where
 * the description left behind is run through an emitter to show that it stays silent.
 */
#include "engine/animation/particle_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/system/random.h"

namespace wl {
namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string.
std::string fixture(const std::string& name) {
    std::ifstream in(std::string(WAVELORN_SOURCE_DIR) + "/tests/fixtures/media/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(ParticleFile, ReadsTheFilesValues) {
    EmitterDesc d;
    ASSERT_TRUE(readParticleFile(fixture("sparkle.plist"), "res/effect/", d));
    EXPECT_EQ(d.totalParticles, 200);
    EXPECT_EQ(d.duration, EmitterDesc::kEndless);
    EXPECT_FLOAT_EQ(d.emissionRate, 250.0f);  // 200 over a life of 0.8 s
    EXPECT_FLOAT_EQ(d.life, 0.8f);
    EXPECT_FLOAT_EQ(d.lifeVar, 0.2f);
    EXPECT_FLOAT_EQ(d.angle, 45.0f);
    EXPECT_FLOAT_EQ(d.angleVar, 30.0f);
    EXPECT_FLOAT_EQ(d.speed, 150.0f);
    EXPECT_FLOAT_EQ(d.speedVar, 20.0f);
    EXPECT_EQ(d.gravity, Vec2(5, -120));
    EXPECT_FLOAT_EQ(d.radialAccel, -10.0f);
    EXPECT_FLOAT_EQ(d.radialAccelVar, 3.0f);
    EXPECT_FLOAT_EQ(d.tangentialAccel, 7.0f);
    EXPECT_FLOAT_EQ(d.tangentialAccelVar, 2.0f);
    EXPECT_FLOAT_EQ(d.startSize, 24.0f);
    EXPECT_FLOAT_EQ(d.startSizeVar, 6.0f);
    EXPECT_EQ(d.endSize, EmitterDesc::kSameAsStart);
    EXPECT_FLOAT_EQ(d.startSpinVar, 5.0f);
    EXPECT_FLOAT_EQ(d.endSpin, 180.0f);
    EXPECT_FLOAT_EQ(d.endSpinVar, 10.0f);
    EXPECT_EQ(d.sourceVar, Vec2(12, 8));  // a number written as a string still counts
    EXPECT_FLOAT_EQ(d.startColor.r, 0.25f);
    EXPECT_FLOAT_EQ(d.startColor.b, 0.75f);
    EXPECT_FLOAT_EQ(d.startColorVar.r, 0.3f);
    EXPECT_FLOAT_EQ(d.endColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d.endColorVar.a, 0.1f);
    EXPECT_EQ(d.blend, BlendMode::Additive);
    // The folder passed to the reader ends up in front of the picture's name.
    EXPECT_EQ(d.texture, "res/effect/sign1.png");
}

TEST(ParticleFile, BlendFactorsMapToTheNearestMode) {
    struct Case {
        int source, destination;
        BlendMode mode;
    };
    // Both factors count: source 1 gives three different modes with destinations 771, 1 and 0.
    const Case cases[] = {{1, 771, BlendMode::Premultiplied}, {770, 771, BlendMode::Alpha},
                          {770, 1, BlendMode::Additive},      {1, 1, BlendMode::Additive},
                          {1, 0, BlendMode::Opaque},          {774, 0, BlendMode::Alpha}};
    for (const Case& c : cases) {
        // The text holds only the two blend keys, so a file lacking the other settings must still
        // be readable.
        std::string text = "<plist><dict><key>blendFuncSource</key><integer>" + std::to_string(c.source) +
                           "</integer><key>blendFuncDestination</key><integer>" +
                           std::to_string(c.destination) + "</integer></dict></plist>";
        EmitterDesc d;
        ASSERT_TRUE(readParticleFile(text, "", d));
        EXPECT_EQ(d.blend, c.mode) << c.source << " " << c.destination;
    }
}

TEST(ParticleFile, BrokenFilesGiveAnEmitterThatEmitsNothing) {
    const std::string good = fixture("sparkle.plist");
    std::vector<std::string> cases = {"", "<plist><array/></plist>", "not xml at all",
                                      good.substr(0, good.size() / 2)};
    for (size_t n = 0; n < good.size(); n += 37)
        cases.push_back(good.substr(0, n));
    // A fixed seed makes the noise the same on every run, so a failure can be repeated. The
    // unsigned arithmetic wraps by definition.
    uint32_t state = 99;
    for (int round = 0; round < 100; ++round) {
        std::string noisy = good;
        for (int k = 0; k < 6; ++k) {
            state = state * 1664525u + 1013904223u;
            // The remainder picks the position and the top byte the new value. Positions may
            // repeat, so up to six bytes change.
            noisy[state % noisy.size()] = static_cast<char>(state >> 24);
        }
        cases.push_back(noisy);
    }
    for (const std::string& text : cases) {
        EmitterDesc d;
        if (readParticleFile(text, "", d)) continue;  // some noise leaves a readable file
        ParticleEmitter e(d);
        // Constant zeros keep chance out of the emitter's behaviour.
        struct Fixed : Random {
            uint32_t uniform32() override { return 0; }
            long nonNegative() override { return 0; }
        } random;
        // A full second is long enough for a working rate to show: the intact file's 250 per
        // second would emit at once.
        e.update(1.0f, random);
        EXPECT_EQ(e.emittedCount(), 0);
    }
    // Values that do not fit keep the defaults rather than overflow.
    EmitterDesc d;
    // A number too large for the count and a word in place of a number are skipped one by one, and
    // the read still succeeds.
    ASSERT_TRUE(
        readParticleFile("<plist><dict><key>maxParticles</key><real>1e300</real><key>speed</key>"
                         "<string>fast</string></dict></plist>",
                         "", d));
    EXPECT_EQ(d.totalParticles, EmitterDesc{}.totalParticles);
    EXPECT_FLOAT_EQ(d.speed, EmitterDesc{}.speed);
}

}  // namespace
}  // namespace wl
