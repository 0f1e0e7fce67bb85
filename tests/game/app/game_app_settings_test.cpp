// Settings written through GameApp reach the disk before the call returns; reads have -1 for absent.

#include "engine/system/settings.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "tests/game/app/app_fixture.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

using GameAppSettingsTest = AppFixture;

TEST_F(GameAppSettingsTest, EveryWriteIsOnDiskWhenTheCallReturns) {
    GameApp::setIntByName(keys::kCurrPuzzleSelect, 12);
    GameApp::setBoolByName("sea_star.png", false);
    GameApp::setIntByName(keys::kCurrGameSelect, 3);
    GameApp::setIntByName(keys::kCurrGameSelect, -2);  // the last write wins

    // A second store opened on the same file, as the next start of the game would.
    Settings reopened(settings().path());
    EXPECT_EQ(reopened.getInt(keys::kCurrPuzzleSelect, 0), 12);
    EXPECT_EQ(reopened.getInt(keys::kCurrGameSelect, 0), -2);
    EXPECT_FALSE(reopened.getBool("sea_star.png", true));
}

TEST_F(GameAppSettingsTest, AbsentIntegersReadAsMinusOne) {
    EXPECT_EQ(GameApp::getIntByName(keys::kFirstDayGame), -1);
    EXPECT_EQ(GameApp::getIntByName(keys::kCurrGameSelect), -1);
    GameApp::setIntByName(keys::kFirstDayGame, 0);
    EXPECT_EQ(GameApp::getIntByName(keys::kFirstDayGame), 0);
}

TEST_F(GameAppSettingsTest, WithoutAStoreWritesAreDroppedAndReadsAreDefaults) {
    services().settings = nullptr;
    GameApp::setIntByName(keys::kCurrGameSelect, 2);
    GameApp::setBoolByName(keys::kIsFirstOpen, true);
    EXPECT_EQ(GameApp::getIntByName(keys::kCurrGameSelect), -1);
}

}  // namespace
}  // namespace wl
