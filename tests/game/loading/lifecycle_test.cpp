// GameApp as the application object: the launch, the background and the native entry.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../menus/menu_fixture.h"
#include "engine/scene/view.h"
#include "game/app/game_app.h"
#include "game/shell/native_entry.h"

namespace wl {
namespace {

using test::MenuHarness;

TEST(GameAppLifecycleAsync, LaunchOpensOrReusesTheViewAndRunsTheSplash) {
    for (bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "existing view" : "no view yet");
        MenuHarness menu({1024, 768});
        std::shared_ptr<View> before;
        if (existing) {
            before = std::make_shared<View>("Earlier", Size{800, 480});
            before->setFrameStatsShown(true);
            menu.game.stage().setView(before);
        }
        menu.game.stage().setFrameInterval(0.1f);
        GameApp app;
        app.contextAttributes();
        EXPECT_TRUE(app.launchFinished());
        std::shared_ptr<View> view = menu.game.stage().view();
        ASSERT_NE(view, nullptr);
        if (existing) {
            EXPECT_EQ(view, before);
            EXPECT_EQ(view->title(), "Earlier");
        } else {
            EXPECT_EQ(view->title(), "Wavelorn");
        }
        EXPECT_FALSE(view->frameStatsShown());
        EXPECT_EQ(menu.game.stage().visibleSize(), view->visibleSize());
        EXPECT_EQ(menu.game.stage().frameInterval(), 0.016666668f);
        EXPECT_EQ(menu.game.files().searchPaths().back(), "res");
        ASSERT_NE(menu.game.scene(), nullptr);
        EXPECT_EQ(menu.game.scene()->screenName(), "SplashScreen");
        EXPECT_FALSE(menu.game.stage().inTransition());

        const ContextAttributes& a = menu.game.stage().contextAttributes();
        EXPECT_EQ(std::vector<int>({a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.samples}),
                  std::vector<int>({8, 8, 8, 8, 24, 8, 0}));
    }
}

TEST(GameAppLifecycleAsync, BackgroundStopsTheFramesAndPausesTheSoundUntilTheForeground) {
    MenuHarness menu({1280, 720});
    GameApp app;
    app.launchFinished();
    GameApp::playSound("res/snd/bg.wav", false);
    app.enteredBackground();
    menu.game.stepSeconds(5);
    EXPECT_EQ(menu.game.stage().time(), 0.0);  // no frame ran, so the 3.5 s timer did not either
    EXPECT_TRUE(menu.audio.paused());
    EXPECT_TRUE(menu.audio.musicPaused());
    EXPECT_EQ(menu.audio.music(), "res/snd/bg.wav");  // held, not stopped: it goes on from there
    app.enteringForeground();
    EXPECT_FALSE(menu.audio.paused());
    EXPECT_FALSE(menu.audio.musicPaused());
    EXPECT_EQ(menu.audio.musicStarts(), 1);
    for (int i = 0; i < 60; ++i) {  // a second in step with a real clock, for the sheet loader's worker
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        menu.game.stepFrames(1);
    }
    menu.game.stepSeconds(3.0f);
    EXPECT_TRUE(menu.game.stage().inTransition() || menu.screen() == "MainMenuScene");
}

// A re-created activity makes a new application before the old one goes: the old one's going leaves
// the new one whole, and nothing of the old one's quit carries over.
TEST(GameAppLifecycleAsync, NativeEntryMakesAnApplicationOfItsOwnEachTime) {
    MenuHarness menu({1280, 720});
    std::unique_ptr<GameApp> first = createGameApp();
    std::unique_ptr<GameApp> second = createGameApp();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    first->requestQuit();
    first.reset();
    EXPECT_FALSE(second->quitRequested());
    EXPECT_TRUE(second->launchFinished());
    ASSERT_NE(menu.game.scene(), nullptr);
    EXPECT_EQ(menu.game.scene()->screenName(), "SplashScreen");
}

}  // namespace
}  // namespace wl
