// The whole explorer on the real pack: a swim across the world and back that asks for no missing
// asset, and pictures taken in the middle of the big reactions (written under the build folder's
// screens/ for a look).

#include "tests/game/ocean/ocean_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/graphics/image.h"

namespace wl {
namespace {

// Keeps a finger down at one screen point for about `seconds`. The point is sent again before each
// frame, so the scene sees a steady stream of moves. The frame count is cut to a whole number, and
// the press and the release take one frame each on top.
void holdFor(test::GameHarness& h, Vec2 screenPoint, float seconds) {
    h.stage().touchDown(screenPoint);
    h.stepFrames(1);
    for (int i = 0; i < static_cast<int>(seconds / test::kFrameDt); ++i) {
        h.stage().touchMove(screenPoint);
        h.stepFrames(1);
    }
    h.stage().touchUp(screenPoint);
    h.stepFrames(1);
}

TEST_F(OceanTest, ASwimAcrossTheWorldAndBackAsksForNothingMissing) {
    const float w = W(), ht = H();
    const float startX = fish().x();
    float furthest = 0;
    holdFor(h(), {w - 40, ht / 2}, 7);
    furthest = std::max(furthest, scene().fishTarget().x);
    holdFor(h(), {w / 2, ht - 40}, 3);
    holdFor(h(), {40, ht / 2}, 7);
    holdFor(h(), {w / 2, 40}, 3);
    h().stepSeconds(10);
    // Every reaction, so that every frame and sound it names is asked for.
    placeFish({2.5f * w, 2 * ht});
    scene().whaleAnimation();
    h().stepSeconds(4.5f);
    for (auto start :
         {&GamePlayScene::sharkAnimation, &GamePlayScene::cuttleAnimation, &GamePlayScene::submarineAnimation,
          &GamePlayScene::eelAnimation, &GamePlayScene::jellyfishAnimation, &GamePlayScene::octopusAnimation,
          &GamePlayScene::seahorseAnimation, &GamePlayScene::turtleAnimation,
          static_cast<void (GamePlayScene::*)()>(&GamePlayScene::lobsterAnimation)}) {
        (scene().*start)();
    }
    for (int i = 0; i < GamePlayScene::kShells; ++i) {
        scene().musselAnimation(i);
        scene().starfishAnimation(i);
    }
    h().stepSeconds(10);
    EXPECT_NE(startX, furthest);
    for (const auto& line : h().lines("missing"))
        ADD_FAILURE() << line.dump();
    for (const AudioCall& call : audio().calls()) {
        if (call.op == AudioCall::Op::Play) {
            EXPECT_TRUE(std::filesystem::exists(std::string(oceanPack()) + "/" + call.path)) << call.path;
        }
    }
}

TEST_F(OceanTest, PicturesInTheMiddleOfTheBigReactions) {
    struct Case {
        const char* name;
        Vec2 fishAt;  // world points; the view is centred there
        void (GamePlayScene::*start)();
        float at;  // seconds into the reaction
    };
    const float w = W();
    const Case cases[] = {
        {"whale",
         {4 * w + 350, 2500},
         static_cast<void (GamePlayScene::*)()>(&GamePlayScene::whaleAnimation),
         2.2f},
        {"cuttlefish", {3 * w + 395, 335}, &GamePlayScene::cuttleAnimation, 4.3f},
        {"submarine", {3200, 2400}, &GamePlayScene::submarineAnimation, 3.5f},
        {"eel", {3750, 1470}, &GamePlayScene::eelAnimation, 2.5f},
        {"turtle", {4000 - 200, 3000 - 150}, &GamePlayScene::turtleAnimation, 4.0f},
    };
    const std::string folder = WAVELORN_BINARY_DIR "/screens";
    std::filesystem::create_directories(folder);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open({1024, 768});
        placeFish(c.fishAt);
        h().stepFrames(1);
        const Image before = h().snapshot();
        (scene().*c.start)();
        h().stepSeconds(c.at);
        const Image during = h().snapshot();
        ASSERT_GT(during.width(), 0);
        EXPECT_TRUE(during.savePng(folder + "/ocean_" + c.name + ".png"));
        int differing = 0;
        for (int y = 0; y < during.height(); y += 4) {
            for (int x = 0; x < during.width(); x += 4)
                differing += during.pixel(x, y) != before.pixel(x, y);
        }
        EXPECT_GT(differing, 500);
    }
}

// The overlay rock in front of the octopus stands on the rock base of the background: along its foot,
// just above the top of the first row of screens, it must show the same rock as the tile just below,
// so the two read as one drawing. Pictures of both views over it go to the build folder's screens/.
TEST_F(OceanTest, TheOverlayRockMeetsTheRockBelowItAsOneDrawing) {
    const std::string folder = WAVELORN_BINARY_DIR "/screens";
    std::filesystem::create_directories(folder);
    for (Size size : {Size{1280, 720}, Size{1024, 768}, Size{480, 320}}) {
        open(size);
        const float w = W(), ht = H();
        // Its left end, its middle over the octopus, its right end over the cave's wall.
        for (float x : {1.6f * w, 2.5f * w, 3.4f * w}) {
            SCOPED_TRACE(testing::Message() << x / w << " at " << w << "x" << ht);
            // The view's lower edge a little below the top of the first row.
            placeFish({x, 1.4f * ht});
            h().stepFrames(1);
            const Image shot = h().snapshot();
            const std::string name =
                std::to_string(static_cast<int>(w)) + "_" + std::to_string(static_cast<int>(x / w * 10));
            EXPECT_TRUE(shot.savePng(folder + "/ocean_rock_" + name + ".png"));
            // The screen row of world y = H, counted from the top; the rows a few pixels either side.
            const int seam = static_cast<int>(std::lround(ht - (ht + world().y())));
            const int off = std::max(2, static_cast<int>(ht / 240));
            int unlike = 0;
            for (int px = 0; px < shot.width(); px += 4) {
                const uint32_t above = shot.pixel(px, seam - off), below = shot.pixel(px, seam + off);
                int worst = 0;
                for (int k = 8; k < 32; k += 8)
                    worst = std::max(worst, std::abs(static_cast<int>((above >> k) & 0xFF) -
                                                     static_cast<int>((below >> k) & 0xFF)));
                unlike += worst > 40;
            }
            // Only where an outline turns the corner at the foot may a sample or two differ.
            EXPECT_LE(unlike, 2) << "a line across the rock at its foot";
            // And the whole rock from its foot down to the sand, for a look.
            placeFish({x, 0.5f * ht});
            h().stepFrames(1);
            EXPECT_TRUE(h().snapshot().savePng(folder + "/ocean_rock_" + name + "_floor.png"));
        }
    }
}

// The desktop host plays swim_across.replay from the main menu: the explorer opens from the first
// activity card and the swim asks for no missing asset on the way.
TEST(OceanReplay, TheHostSwimsAcrossTheWorldAndBackWithNothingMissing) {
    const std::string exe = WAVELORN_BINARY_DIR "/hosts/desktop/wavelorn";
    if (!oceanPackBuilt() || !std::filesystem::exists(exe))
        GTEST_SKIP() << "the host or the pack is not built";
    const std::filesystem::path out = std::filesystem::path(WAVELORN_BINARY_DIR) / "screens";
    std::filesystem::create_directories(out);
    const std::filesystem::path trace = out / "swim_across.jsonl";
    const std::filesystem::path store = out / "swim_across_store.json";
    std::filesystem::remove(trace);
    std::filesystem::remove(store);
    const std::string command = "cd '" + out.string() + "' && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" +
                                exe + "' --headless --draw --size 1024x768 --seed 3 --assets '" +
                                oceanPack() + "' --store '" + store.string() +
                                "' --script '" WAVELORN_SOURCE_DIR
                                "/tests/game/ocean/swim_across.replay' --trace '" +
                                trace.string() + "' > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(trace);
    std::string line;
    bool explorer = false;
    int passed = 0;
    while (std::getline(in, line)) {
        explorer |= line.find("\"name\":\"GamePlayScene\"") != std::string::npos;
        passed += line.find("res/snd/star1.wav") != std::string::npos;
        EXPECT_EQ(line.find("\"missing\""), std::string::npos) << line;
    }
    EXPECT_TRUE(explorer);
    // Starfish 0 heard twice: once on the way out and once after a lap past the seam.
    EXPECT_GE(passed, 2);
}

}  // namespace
}  // namespace wl
