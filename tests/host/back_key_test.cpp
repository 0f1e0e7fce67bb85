// The back key at the game's first screen: the host asks whether the screen showing takes it, and on
// the desktop, where Escape always reaches the game, the main menu's back leaves the parents' area shut.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "game/app/game_app.h"
#include "game/kit/screen.h"
#include "game/menus/game_select_scene.h"
#include "game/menus/main_menu_scene.h"
#include "hosts/common/game_host.h"
#include "run_game.h"

namespace {

using namespace wavelorn_test;

TEST(BackKey, TheHostAsksTheGameWhetherTheScreenTakesIt) {
    wl::GameHostDesc desc;
    desc.assets = WAVELORN_ASSET_DIR;
    desc.store = (freshDir("back-host") / "store.json").string();
    desc.clockStartMicros = 0;
    desc.seed = 1;
    wl::GameHost host(desc);
    EXPECT_FALSE(host.handlesBack());  // no application yet
    ASSERT_TRUE(host.launch(std::make_unique<wl::GameApp>()));
    host.step(0.016f);
    EXPECT_TRUE(host.handlesBack());  // the splash: back does nothing there, but it is the game's
    host.stage().runScene(wl::createScene<wl::MainMenuScene>());
    EXPECT_FALSE(host.handlesBack());
    host.stage().runScene(wl::createScene<wl::GameSelectScene>());
    EXPECT_TRUE(host.handlesBack());
}

TEST(BackKey, OnTheMainMenuItLeavesTheParentsAreaClosed) {
    const fs::path dir = freshDir("back-menu");
    // Back and backspace, pressed again and again as a child would.
    ASSERT_EQ(runReplay(dir,
                        "7000 key back\n"
                        "7100 key back\n"
                        "7200 key backspace\n"
                        "9000 key back\n"
                        "11000 quit\n",
                        "--size 1280x720", dir / "err.txt"),
              0);
    std::vector<std::string> scenes;
    int menuAt = -1;
    for (const nlohmann::json& line : readTrace(dir / "trace.jsonl")) {
        if (line.value("ev", "") != "scene") continue;
        scenes.push_back(line.value("name", ""));
        if (scenes.back() == "MainMenuScene") menuAt = line.value("t", -1);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainMenuScene"}));
    EXPECT_GE(menuAt, 0);
    EXPECT_LT(menuAt, 7000) << "the main menu must be up before the first back";
    fs::remove_all(dir);
}

}  // namespace
