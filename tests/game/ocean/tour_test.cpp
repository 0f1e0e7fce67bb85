// The whole explorer on the real pack: a swim across the world and back that asks for no missing
// asset, and pictures taken in the middle of the big reactions (written under the build folder's
// screens/ for a look).

#include "tests/game/ocean/ocean_fixture.h"

#include <filesystem>

#include "engine/image.h"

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
    // The holds make a loop: 7 s by the right edge, 3 s by one horizontal edge, 7 s by the left
    // edge and 3 s by the opposite one, each point 40 units inside the screen.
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
    // These nine start with no step between them, 4.5 s after the whale. The cast picks the form
    // of lobsterAnimation without arguments, as the braced list needs one type throughout.
    for (auto start : {&GamePlayScene::sharkAnimation, &GamePlayScene::cuttleAnimation,
                       &GamePlayScene::submarineAnimation, &GamePlayScene::eelAnimation,
                       &GamePlayScene::jellyfishAnimation, &GamePlayScene::octopusAnimation,
                       &GamePlayScene::seahorseAnimation, &GamePlayScene::turtleAnimation,
                       static_cast<void (GamePlayScene::*)()>(&GamePlayScene::lobsterAnimation)}) {
        (scene().*start)();
    }
    for (int i = 0; i < GamePlayScene::kShells; ++i) {
        scene().musselAnimation(i);
        scene().starfishAnimation(i);
    }
    // Lets the reactions run on, so that what they ask for late is also recorded before the
    // checks.
    h().stepSeconds(10);
    EXPECT_NE(startX, furthest);
    for (const auto& line : h().lines("missing")) ADD_FAILURE() << line.dump();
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
        {"whale", {4 * w + 350, 2500}, static_cast<void (GamePlayScene::*)()>(&GamePlayScene::whaleAnimation),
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
        // Opened again for each case, so that an earlier reaction is not in the `before` picture.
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
        // Every fourth pixel each way is compared, one in 16. A 1024 x 768 picture gives 256 x 192
        // = 49152 samples, so more than 500 means that about one percent changed.
        for (int y = 0; y < during.height(); y += 4) {
            for (int x = 0; x < during.width(); x += 4) differing += during.pixel(x, y) != before.pixel(x, y);
        }
        EXPECT_GT(differing, 500);
    }
}

}  // namespace
}  // namespace wl
