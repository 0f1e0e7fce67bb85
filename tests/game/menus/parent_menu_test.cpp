// The parents' area: which apps it offers, how a tap reaches the store, home, back and quit.
#include <gtest/gtest.h>

#include "engine/graphics/button.h"
#include "engine/graphics/label.h"
#include "game/app/game_app.h"
#include "game/menus/main_menu_scene.h"
#include "game/menus/parent_menu_scene.h"
#include "menu_fixture.h"

namespace wl {
namespace {

using test::MenuHarness;
constexpr Size kScreen{1280, 720};
// A cell's icon, badge and title are found by adding the cell number to these tags: the icon of
// cell 4 is kIcon + 4.
constexpr int kIcon = ParentMenuScene::kFirstIconTag;
constexpr int kBadge = ParentMenuScene::kFirstBadgeTag;
constexpr int kTitle = ParentMenuScene::kFirstTitleTag;

// Centre of grid cell j at 1280 x 720: g = 144, cw = 180, ch = 72.
Vec2 cellCentre(int j) {
    // Three columns to a row, with y growing by row. Cell 4 is column 1, row 1: x = 180 + 64 + 72
    // + 324 = 640, the middle of the screen, and y = 72 + 72 + 72 + 216 = 432.
    const float g = 144, cw = 180, ch = 72;
    return {cw + 64 + 0.5f * g + (g + cw) * static_cast<float>(j % 3),
            ch + 72 + 0.5f * g + (g + ch) * static_cast<float>(j / 3)};
}

std::string titleOf(const MenuHarness& menu, int cell) {
    // A missing title, or a node that is no label, reads as an empty string, so the comparison
    // fails with a message instead of crashing.
    auto label = std::dynamic_pointer_cast<Label>(menu.layer()->childWithTag(kTitle + cell));
    return label ? label->text() : std::string();
}

TEST(ParentMenu, InstalledAppsShapeTheGrid) {
    const std::vector<Promotion> all = promotionList();
    // Both int lists hold indices into the full promotion list, but shown and badge are read by
    // cell: badge[2] belongs to the entry shown[2], not to entry 2.
    struct Case {
        const char* name;
        std::vector<int> installed;
        std::vector<int> shown;
        std::vector<bool> badge;
    };
    // Seven entries compete for six cells. With entry 2 installed the later ones move up and entry
    // 6 fills the last cell. With 2 and 4 installed, entry 4 keeps its place but loses its badge,
    // so the grid stays full. Entry 3 has no badge in any case, installed or not.
    const Case cases[] = {
        {"none installed", {}, {0, 1, 2, 3, 4, 5}, {true, true, true, false, true, true}},
        {"entry 2 installed", {2}, {0, 1, 3, 4, 5, 6}, {true, true, false, true, true, true}},
        {"entries 2 and 4 installed", {2, 4}, {0, 1, 3, 4, 5, 6}, {true, true, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MenuHarness menu(kScreen);
        // The host must know the installed apps before the scene is created, since the screen asks
        // about them as it is built.
        for (int i : c.installed)
            menu.host.installed.insert(all[static_cast<size_t>(i)].packageId);
        menu.run(ParentMenuScene::createScene());
        for (int cell = 0; cell < 6; ++cell) {
            SCOPED_TRACE(cell);
            Ref<Node> icon = menu.layer()->childWithTag(kIcon + cell);
            ASSERT_NE(icon, nullptr);
            EXPECT_NEAR(icon->x(), cellCentre(cell).x, 0.01);
            EXPECT_NEAR(icon->y(), cellCentre(cell).y, 0.01);
            EXPECT_NEAR(icon->boundingBox().size.height, 144, 0.01);
            EXPECT_EQ(titleOf(menu, cell),
                      all[static_cast<size_t>(c.shown[static_cast<size_t>(cell)])].title);
            EXPECT_EQ(menu.layer()->childWithTag(kBadge + cell) != nullptr,
                      c.badge[static_cast<size_t>(cell)]);
        }
        // The grid ends at six cells, even while a seventh entry is left over.
        EXPECT_EQ(menu.layer()->childWithTag(kIcon + 6), nullptr);
    }
}

// A computer or a browser has no store a promotion could open: the grid and its heading stay away,
// and the host is not even asked what is installed. The rest of the screen is as ever.
TEST(ParentMenu, HostWithNoStoreOffersNoOtherApps) {
    // The second round removes the host altogether, so the screen must also cope with a null
    // service.
    for (bool hostGone : {false, true}) {
        SCOPED_TRACE(hostGone ? "no host at all" : "a host without a store");
        MenuHarness menu(kScreen);
        menu.host.store = false;
        if (hostGone) menu.game.services().host = nullptr;
        menu.run(ParentMenuScene::createScene());
        // Goes one past the six cells, so an extra one would be noticed too.
        for (int cell = 0; cell < 7; ++cell) {
            EXPECT_EQ(menu.layer()->childWithTag(kIcon + cell), nullptr);
            EXPECT_EQ(menu.layer()->childWithTag(kBadge + cell), nullptr);
            EXPECT_EQ(menu.layer()->childWithTag(kTitle + cell), nullptr);
        }
        EXPECT_EQ(menu.layer()->childWithTag(ParentMenuScene::kHeadingTag), nullptr);
        EXPECT_EQ(menu.host.count("isAppInstalled"), 0);
        for (int tag : {ParentMenuScene::kHomeTag, ParentMenuScene::kQuitTag, ParentMenuScene::kPanelTag,
                        ParentMenuScene::kMusicSwitchTag, ParentMenuScene::kEffectsSwitchTag})
            EXPECT_NE(menu.layer()->childWithTag(tag), nullptr) << tag;
    }
}

TEST(ParentMenu, TapOpensTheStoreEntryOfTheFullList) {
    const std::vector<Promotion> all = promotionList();
    MenuHarness menu(kScreen);
    // With entry 2 installed, cell 2 shows entry 3. Cell number and list index now differ, which
    // lets the test tell which of them reaches the store.
    menu.host.installed.insert(all[2].packageId);
    menu.run(ParentMenuScene::createScene());
    // Drops the calls made while the screen was built, so the whole list can be compared exactly
    // after the tap.
    menu.host.clear();
    menu.game.tap(cellCentre(2));
    const std::vector<HostCall> expected = {{"sendEventScreen2", {"FT_APP", all[3].title}},
                                            {"showMoreApp", {"3"}}};
    // The store call carries "3", the index in the full list; the cell number would have been "2".
    EXPECT_EQ(menu.host.calls(), expected);
    // The tap stores false under the icon's name. Reading with a default of true tells a stored
    // false from a key that was never written.
    EXPECT_FALSE(menu.game.settings().getBool(all[3].icon, true));
    EXPECT_TRUE(menu.played().empty());
    EXPECT_EQ(menu.screenAfterFade(), "ParentMenuScene");
}

TEST(ParentMenu, CreationEventBadgesAndLabels) {
    MenuHarness menu(kScreen);
    menu.run(ParentMenuScene::createScene());
    const std::vector<HostCall> calls = menu.host.calls();
    ASSERT_FALSE(calls.empty());
    // The screen event comes first, ahead of the questions about installed apps.
    EXPECT_EQ(calls.front(), (HostCall{"sendEventScreen", {"More Game"}}));
    // Each entry asked once for the filter and once for its badge (the catch-all only for the filter).
    EXPECT_EQ(menu.host.count("isAppInstalled"), 7 + 5);

    Ref<Node> badge = menu.layer()->childWithTag(kBadge);
    ASSERT_NE(badge, nullptr);
    // At 60 frames a second one frame of a 0.3 second fade gives 255 x 0.0167 / 0.3, about 14.
    EXPECT_LE(badge->opacity(), 14);  // transparent at first, one frame into its fade-in
    menu.game.stepSeconds(0.3f);
    EXPECT_EQ(badge->opacity(), 255);
    // One round lasts 3.8 seconds, and this step ends near its turn. The limit of 20 leaves room
    // on both sides: roughly the last 0.16 seconds of the fade-out and the first 0.02 of the next
    // fade-in.
    menu.game.stepSeconds(3.5f);  // fade in 0.3, wait 1.5, fade out 2.0, and round again
    EXPECT_LT(badge->opacity(), 20);

    // Titles share the scale that fits the placeholder into g + cw = 324 points.
    auto a = std::dynamic_pointer_cast<Label>(menu.layer()->childWithTag(kTitle));
    auto b = std::dynamic_pointer_cast<Label>(menu.layer()->childWithTag(kTitle + 4));
    ASSERT_TRUE(a && b);
    // Without this check two titles scaled to nothing would pass as equal.
    EXPECT_GT(a->scale(), 0);
    EXPECT_FLOAT_EQ(a->scale(), b->scale());
    // 72 is half the icon and 36 half the gap between rows, so the title is centred in the gap
    // below its icon.
    EXPECT_NEAR(a->y(), cellCentre(0).y - 72 - 36, 0.01);
    Ref<Node> heading = menu.layer()->childWithTag(ParentMenuScene::kHeadingTag);
    ASSERT_NE(heading, nullptr);
    // These are upper limits of 768 by 72 points, not exact sizes: the heading has to fit inside
    // both.
    EXPECT_LE(heading->boundingBox().size.width, 0.6f * 1280 + 0.01f);
    EXPECT_LE(heading->boundingBox().size.height, 0.1f * 720 + 0.01f);
}

// Each way out gets a fresh harness, because the first two end on another screen and recorded
// sounds would add up.
TEST(ParentMenu, HomeBackAndQuit) {
    {
        MenuHarness menu(kScreen);
        menu.run(ParentMenuScene::createScene());
        Ref<Node> home = menu.layer()->childWithTag(ParentMenuScene::kHomeTag);
        menu.game.tap(home->position());
        // Home silences running effects with one StopAll, yet its own click is still recorded.
        EXPECT_EQ(menu.effectsStopped(), 1);
        EXPECT_EQ(menu.played(), std::vector<std::string>{"snd/button.mp3"});
        EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
    }
    {
        MenuHarness menu(kScreen);
        menu.run(ParentMenuScene::createScene());
        menu.game.back();
        EXPECT_EQ(menu.played(), std::vector<std::string>{"snd/button.mp3"});
        EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
    }
    {
        MenuHarness menu(kScreen);
        menu.run(ParentMenuScene::createScene());
        Ref<Node> quit = menu.layer()->childWithTag(ParentMenuScene::kQuitTag);
        EXPECT_NEAR(quit->x(), 1280 - 0.6f * 86.4f, 0.01);
        menu.host.clear();
        menu.game.tap(quit->position());
        // Quitting is left to the host: the button makes this single call, plays no click and
        // changes no screen.
        EXPECT_EQ(menu.host.calls(), (std::vector<HostCall>{{"quitApp", {}}}));
        EXPECT_TRUE(menu.played().empty());
        EXPECT_EQ(menu.screenAfterFade(), "ParentMenuScene");
    }
}

// The parents' sound switches: each tap flips its look and its stored key at once, and the game obeys
// the key from the next sound on. They stand in the top bar left of quit, clear of the heading.
TEST(ParentMenu, SoundSwitchesFlipStoreAndSilenceAtOnce) {
    // Three aspect ratios, 16:9, 4:3 and 3:2, because controls that are clear of each other on a
    // wide screen may collide on a narrower one.
    for (Size screen : {Size{1280, 720}, Size{1024, 768}, Size{480, 320}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        MenuHarness menu(screen);
        menu.run(ParentMenuScene::createScene());
        auto music =
            std::dynamic_pointer_cast<Button>(menu.layer()->childWithTag(ParentMenuScene::kMusicSwitchTag));
        auto effects =
            std::dynamic_pointer_cast<Button>(menu.layer()->childWithTag(ParentMenuScene::kEffectsSwitchTag));
        ASSERT_TRUE(music && effects);
        Ref<Node> quit = menu.layer()->childWithTag(ParentMenuScene::kQuitTag);
        Ref<Node> heading = menu.layer()->childWithTag(ParentMenuScene::kHeadingTag);
        for (const Ref<Node>& other : {quit, heading, menu.layer()->childWithTag(kIcon + 2)})
            for (const Ref<Node>& control : {Ref<Node>(music), Ref<Node>(effects)})
                EXPECT_FALSE(control->boundingBox().intersects(other->boundingBox()));
        EXPECT_FALSE(music->boundingBox().intersects(effects->boundingBox()));
        EXPECT_EQ(music->frame()->name(), "res/menu/btn_music_on.png");

        // Music has to be playing first, or finding none after the tap would prove nothing.
        GameApp::playSound("res/snd/bg.wav", false);
        menu.game.tap(music->position());
        EXPECT_FALSE(menu.game.settings().getBool("sound_music_enable", true));
        EXPECT_EQ(music->frame()->name(), "res/menu/btn_music_off.png");
        EXPECT_TRUE(menu.audio.music().empty()) << "the music stops when switched off";
        // The background music is absent from this list although it was started above: played()
        // reports effects, and music() the music.
        EXPECT_EQ(menu.played(), std::vector<std::string>{"snd/button.mp3"});  // effects are still on

        menu.audio.clear();
        menu.game.tap(effects->position());
        EXPECT_FALSE(menu.game.settings().getBool("sound_fx_enable", true));
        EXPECT_EQ(effects->frame()->name(), "res/menu/btn_sound_off.png");
        menu.game.tap(menu.layer()->childWithTag(ParentMenuScene::kHomeTag)->position());
        // Covers two taps, the one on the switch and the one on home. The switch itself must be
        // silent too, so its key has to be stored before the click is asked for.
        EXPECT_TRUE(menu.played().empty()) << "no click once effects are off";

        // Back on: the look follows the store, and the click is heard again.
        menu.run(ParentMenuScene::createScene());
        // Running the screen again built new nodes; the old pointer would still show the button of
        // the screen before.
        effects =
            std::dynamic_pointer_cast<Button>(menu.layer()->childWithTag(ParentMenuScene::kEffectsSwitchTag));
        EXPECT_EQ(effects->frame()->name(), "res/menu/btn_sound_off.png");
        menu.audio.clear();
        menu.game.tap(effects->position());
        // The default is false here, so only a stored true passes.
        EXPECT_TRUE(menu.game.settings().getBool("sound_fx_enable", false));
        // The same order seen from the other side: the tap that turns effects on is already heard.
        EXPECT_EQ(menu.played(), std::vector<std::string>{"snd/button.mp3"});
    }
}

}  // namespace
}  // namespace wl
