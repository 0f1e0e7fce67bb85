// The splash screen's timing: it leaves at 3.5 s when loading is quick, right after loading when not.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "../menus/menu_fixture.h"
#include "game/kit/screen.h"
#include "game/loading/splash_screen.h"
#include "game/ocean/game_play_scene.h"

namespace wl {
namespace {

using test::MenuHarness;

// Test frames take no real time; the sheet loader's worker needs moments of its own.
void letTheSheetWorkerRun() {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

// A frame in which the texture cache hands out nothing: the image loader waits.
void stalledFrame(MenuHarness& menu) {
    menu.game.clock().advance(test::kFrameDt);
    menu.game.stage().step(test::kFrameDt);
}

TEST(SplashScreenAsync, FadesAtThreeAndAHalfSecondsWhenLoadingIsQuick) {
    MenuHarness menu({1280, 720});
    menu.run(createScene<SplashScreen>());
    for (int i = 0; i < 60; ++i) {  // the first second, in step with a real clock
        letTheSheetWorkerRun();
        menu.game.stepFrames(1);
    }
    menu.game.stepSeconds(2.4f);
    EXPECT_FALSE(menu.game.stage().inTransition());
    EXPECT_EQ(menu.screen(), "SplashScreen");
    menu.game.stepSeconds(0.15f);
    EXPECT_TRUE(menu.game.stage().inTransition());
    EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
}

TEST(SplashScreenAsync, FadesRightAfterLoadingWhenLoadingIsSlow) {
    MenuHarness menu({1280, 720});
    menu.game.stage().runScene(createScene<SplashScreen>());
    for (int i = 0; i < 360; ++i)
        stalledFrame(menu);  // six seconds without a texture answer
    EXPECT_FALSE(menu.game.stage().inTransition());
    int frames = 0;
    while (!menu.game.stage().inTransition() && frames < 60) {
        menu.game.stepFrames(1);
        letTheSheetWorkerRun();
        ++frames;
    }
    EXPECT_TRUE(menu.game.stage().inTransition());
    // The image answer, one sheet a frame (the harness awaits decodes, so the sheets load in step as
    // in a replay), then the poll that ends the loading.
    EXPECT_LE(frames, static_cast<int>(splashSheetList().size()) + 3) << frames;
    EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
}

// The main menu's sounds are read while the splash waits, one a frame, so that the menu's build
// finds them read (its own preloads then cost nothing).
TEST(SplashScreenAsync, ReadsTheMenusSoundsOneAFrameBeforeTheMenu) {
    MenuHarness menu({1280, 720});
    menu.run(createScene<SplashScreen>());
    std::vector<std::string> read;
    std::vector<int> frameOf;
    int frame = 0;
    while (!menu.game.stage().inTransition() && frame < 600) {
        letTheSheetWorkerRun();
        menu.game.stepFrames(1);
        ++frame;
        for (size_t i = frameOf.size(); i < menu.audio.calls().size(); ++i) {
            const AudioCall& c = menu.audio.calls()[i];
            if (c.op == AudioCall::Op::Preload) read.push_back(c.path);
            frameOf.push_back(c.op == AudioCall::Op::Preload ? frame : -1);
        }
    }
    ASSERT_TRUE(menu.game.stage().inTransition());
    const std::vector<std::string> sounds = GamePlayScene::effects();
    ASSERT_GE(read.size(), sounds.size());
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.begin() + static_cast<long>(sounds.size())),
              sounds);
    frameOf.erase(std::remove(frameOf.begin(), frameOf.end(), -1), frameOf.end());
    for (size_t i = 1; i < sounds.size(); ++i)
        EXPECT_LT(frameOf[i - 1], frameOf[i]) << "two sounds read in one frame: " << sounds[i];
    EXPECT_LT(frameOf[sounds.size() - 1], frame) << "the last sound is read before the menu is built";
}

TEST(SplashScreenAsync, CoversTheScreenAndIgnoresTheBackKey) {
    MenuHarness menu({1280, 720});
    menu.run(createScene<SplashScreen>());
    Ref<Node> picture = menu.layer()->children().front();
    EXPECT_FLOAT_EQ(picture->scale(), 8.0f);  // 160 x 90 onto 1280 x 720: both ratios are 8
    EXPECT_EQ(picture->position(), Vec2(640, 360));
    menu.game.back();
    menu.game.stepSeconds(1);
    EXPECT_FALSE(menu.game.stage().inTransition());
    EXPECT_EQ(menu.screen(), "SplashScreen");
}

}  // namespace
}  // namespace wl
