// The activity chooser: which card it opens on, what it asks of the host, taps, home and back.
#include <gtest/gtest.h>

#include "game/kit/card_strip.h"
#include "game/menus/game_select_scene.h"
#include "menu_fixture.h"

namespace wl {
namespace {

using test::MenuHarness;
constexpr Size kScreen{1280, 720};
// The two ratios are 3.52 for the width and 2.925 for the height; the smaller one wins, so a card
// fits both ways.
constexpr float kBase = 2.925f;  // min(0.55 * 1280 / 200, 0.65 * 720 / 160)
// One day in microseconds, the unit of the harness's start time.
constexpr int64_t kDay = 86400LL * 1000000;

Ref<Node> strip(const MenuHarness& menu) {
    return menu.layer()->childWithTag(ChooserScene::kStripTag);
}
// Cards carry consecutive tags, so index 0 to 3 is added to the first one. The chooser must be the
// running screen, as the strip is looked up in the current layer.
Ref<Node> card(const MenuHarness& menu, int i) {
    return strip(menu)->childWithTag(kFirstCardTag + i);
}

TEST(GameSelect, OpensOnTheStoredActivity) {
    struct Case {
        int stored;  // -1: nothing stored
        int centred;
    };
    // The cards run from 0 to 3, so 4 and -7 are out of range and fall back to card 0, just as
    // when nothing is stored.
    for (const Case& c : {Case{-1, 0}, Case{2, 2}, Case{3, 3}, Case{4, 0}, Case{-7, 0}}) {
        SCOPED_TRACE(c.stored);
        MenuHarness menu(kScreen);
        if (c.stored != -1) menu.game.settings().setInt("curr_game_select", c.stored);
        menu.run(GameSelectScene::createScene());
        // Cards stand 640 apart, half the screen width, and the strip moves left to centre one:
        // card 2 gives x = -1280.
        EXPECT_FLOAT_EQ(strip(menu)->x(), -640.0f * static_cast<float>(c.centred));
        EXPECT_EQ(strip(menu)->zOrder(), 11);
        Ref<Node> middle = card(menu, c.centred);
        EXPECT_FLOAT_EQ(middle->scale(), kBase);
        // Card 3 is the last and has no right-hand neighbour to measure.
        if (c.centred < 3) {
            EXPECT_FLOAT_EQ(card(menu, c.centred + 1)->scale(), kBase * 2 / 3);
        }
        EXPECT_FLOAT_EQ(middle->y(), 0.48f * 720);
    }
}

TEST(GameSelect, ScreenEventAndTheAdStep) {
    struct Case {
        const char* name;
        bool adDue;
        bool adReady;
        std::vector<HostCall> calls;
    };
    const Case cases[] = {
        {"first day: no ad, no Chartboost call", false, false, {{"sendEventScreen2", {"MENU", "Select"}}}},
        {"ad due and ready",
         true,
         true,
         {{"sendEventScreen2", {"MENU", "Select"}}, {"isChartboostReady", {"1"}}, {"showChartBoost", {"1"}}}},
        {"ad due, none ready",
         true,
         false,
         {{"sendEventScreen2", {"MENU", "Select"}}, {"isChartboostReady", {"1"}}, {"loadChartBoost", {"1"}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first ad question was asked on 1 January 2017 (day 0); a due ad comes a day later.
        MenuHarness menu(kScreen, 1483228800LL * 1000000 + (c.adDue ? kDay : 0));
        // Day 0 is stored as the first day while the clock starts one day later, so a full day has
        // passed when the chooser opens.
        if (c.adDue) menu.game.settings().setInt("first_day_game", 0);
        if (c.adReady) menu.host.ready.insert(1);
        menu.run(GameSelectScene::createScene());
        // The whole list is compared, so an additional call or a changed order fails too.
        EXPECT_EQ(menu.host.calls(), c.calls);
    }
}

TEST(GameSelect, TappedCardStoresItsIndexAfterHalfASecond) {
    MenuHarness menu(kScreen);
    menu.run(GameSelectScene::createScene());
    // Card 1 stands at 1280 on the screen; drag it to the middle, then tap it.
    menu.game.drag({1000, 300}, {360, 300}, 0.5f);
    // Gives the strip time to come to rest on card 1 after the drag; the tap below relies on that
    // card being in the middle.
    menu.game.stepSeconds(1);
    ASSERT_NEAR(strip(menu)->x(), -640, 0.01);
    // The middle card's centre is at 0.48 * 720 = 345.6, so this point lies on it.
    menu.game.tap(640, 345);
    // A single sound in the list also shows that the drag before the tap was silent.
    EXPECT_EQ(menu.played(), std::vector<std::string>{"res/effect/tap_particle.mp3"});
    Ref<Node> effect = strip(menu)->children().back();  // the tap's particle, in front of the cards
    EXPECT_EQ(effect->zOrder(), 100);
    EXPECT_EQ(effect->position(), card(menu, 1)->position());
    menu.game.stepSeconds(0.4f);
    // Still the fallback -1 at 0.4 s; the index is there at 0.6 s. The two checks bracket the
    // half-second delay.
    EXPECT_EQ(menu.game.settings().getInt("curr_game_select", -1), -1);
    menu.game.stepSeconds(0.2f);
    EXPECT_EQ(menu.game.settings().getInt("curr_game_select", -1), 1);
    EXPECT_EQ(menu.screenAfterFade(), "PuzzleSelectScene");
}

TEST(GameSelect, HomeAndBackLeadToTheMainMenu) {
    for (bool useBack : {false, true}) {
        SCOPED_TRACE(useBack ? "back key" : "home button");
        MenuHarness menu(kScreen);
        menu.run(GameSelectScene::createScene());
        Ref<Node> home = menu.layer()->childWithTag(GameSelectScene::kHomeTag);
        ASSERT_NE(home, nullptr);
        // The button is a tenth of the screen height, 72. Its centre is 0.55 of that, 39.6, from
        // the left and top edges, so it stands at (39.6, 680.4).
        EXPECT_NEAR(home->boundingBox().size.height, 72, 0.01);
        EXPECT_NEAR(home->x(), 0.55f * 72, 0.01);
        EXPECT_NEAR(home->y(), 720 - 0.55f * 72, 0.01);
        if (useBack) {
            menu.game.back();
        } else {
            menu.game.tap(home->position());
        }
        EXPECT_EQ(menu.played(), std::vector<std::string>{"res/snd/button.mp3"});
        EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
    }
}

}  // namespace
}  // namespace wl
