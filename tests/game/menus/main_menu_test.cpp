// The main menu seen from outside: where its elements stand, what it preloads and asks of the host,
// the press-and-hold gate of the parents' button, and the pictures it lets go of on every return.
#include <gtest/gtest.h>

#include "engine/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "game/app/game_app.h"
#include "game/app/routes.h"
#include "game/menus/main_menu_scene.h"
#include "menu_fixture.h"

namespace wl {
namespace {

using test::MenuHarness;

// Expected position and scale of a named node. The scales are separate because the background and
// front are stretched differently on the two axes.
struct Placed {
    const char* name;
    float x, y, sx, sy;
};

TEST(MainMenu, ElementsAtThreeScreenSizes) {
    struct Case {
        Size screen;
        std::vector<Placed> elements;
    };
    // Width and height act separately on the background: from 1280 x 720 to 800 x 480 its x scale
    // goes from 3.2 to 2 (times 800/1280) and its y scale from 3.6 to 2.4 (times 480/720).
    const Case cases[] = {
        {{1280, 720},
         {{"background", 640, 360, 3.2f, 3.6f},
          {"front", 640, 324, 3.2f, 3.6f},
          {"title", 640, 524, 3.2f, 3.2f},  // short title: top edge at 0.95 of the height
          {"play", 960, 90, 3.6f, 3.6f},
          {"parents", 51.84f, 672.48f, 2.16f, 2.16f},
          {"starfish", 520.64f, -249.84f, 1.44f, 1.44f},
          {"sea_turtle", 13.12f, 40.32f, 2.88f, 2.88f},
          {"stingray", 1024, 68.8f, 3.2f, 3.2f}}},
        {{800, 480},
         {{"background", 400, 240, 2, 2.4f},
          {"front", 400, 216, 2, 2.4f},
          {"title", 400, 356, 2, 2},
          {"play", 600, 60, 2.4f, 2.4f},
          {"parents", 34.56f, 448.32f, 1.44f, 1.44f},
          {"starfish", 325.4f, -150.15f, 0.9f, 0.9f},
          {"sea_turtle", 8.2f, 43.2f, 1.8f, 1.8f},
          {"stingray", 640, 62.8f, 2, 2}}},
        {{1600, 480}, {{"title", 800, 312, 3.744f, 3.744f}}},  // tall title: centred at 0.65
    };
    for (const Case& c : cases) {
        MenuHarness menu(c.screen);
        menu.run(MainMenuScene::createScene());
        for (const Placed& e : c.elements) {
            SCOPED_TRACE(std::string(e.name) + " at " + std::to_string(c.screen.width));
            // Elements are found by name among the layer's children, so renaming one in the scene
            // breaks this lookup.
            Ref<Node> node = menu.layer()->childWithName(e.name);
            ASSERT_NE(node, nullptr);
            EXPECT_NEAR(node->x(), e.x, 0.01);
            EXPECT_NEAR(node->y(), e.y, 0.01);
            EXPECT_NEAR(node->scaleX(), e.sx, 1e-4);
            EXPECT_NEAR(node->scaleY(), e.sy, 1e-4);
        }
    }
}

TEST(MainMenu, PreloadsTheOceanSoundsAndAnInterstitial) {
    MenuHarness menu({1280, 720});
    menu.run(MainMenuScene::createScene());
    std::vector<std::string> preloaded;
    // The audio record mixes several kinds of call; keeping just the preloads preserves their
    // order for the index checks below.
    for (const AudioCall& call : menu.audio.calls())
        if (call.op == AudioCall::Op::Preload) preloaded.push_back(call.path);
    ASSERT_EQ(preloaded.size(), 24u);
    EXPECT_EQ(preloaded.front(), "res/snd/whale1.wav");
    EXPECT_EQ(preloaded[7], "res/snd/mussel1.wav");
    EXPECT_EQ(preloaded.back(), "res/snd/turtle.wav");
    const std::vector<HostCall> expected = {{"loadInterstitialAds", {}}};
    EXPECT_EQ(menu.host.calls(), expected);
    EXPECT_TRUE(menu.played().empty());
}

TEST(MainMenu, BubblesRiseEveryFrameWithTwinsForTheFirstWidth) {
    MenuHarness menu({1280, 720});
    menu.run(MainMenuScene::createScene());
    // 59 steps give 60 bubbles: one per frame, plus one that is already there after run().
    menu.game.stepFrames(59);
    int bubbles = 0, twins = 0;
    for (const Ref<Node>& child : menu.layer()->children()) {
        // Bubbles and twins are told apart by z order, 90 against 100. The empty name keeps named
        // elements at 100 out of the twin count.
        if (child->zOrder() == 90) ++bubbles;
        if (child->zOrder() == 100 && child->name().empty()) {
            ++twins;
            // A twin stands four screen widths to the right of a bubble in the first width, so x
            // from 0 to 1280 becomes 5120 to 6400.
            EXPECT_GE(child->x(), 4 * 1280.0f);
            EXPECT_LT(child->x(), 5 * 1280.0f);
        }
    }
    EXPECT_EQ(bubbles, 60);
    // Bubbles that start beyond the first width have no twin, so the count lies strictly between
    // none and all of them.
    EXPECT_GT(twins, 0);
    EXPECT_LT(twins, bubbles);
}

TEST(MainMenu, PlayOpensTheActivityChooser) {
    MenuHarness menu({1280, 720});
    menu.run(MainMenuScene::createScene());
    menu.game.tap(960, 90);
    EXPECT_EQ(menu.played(), std::vector<std::string>{"res/snd/button.mp3"});
    EXPECT_EQ(menu.screenAfterFade(), "GameSelectScene");
}

TEST(MainMenu, ParentsButtonWantsAHoldOfOverThreeSeconds) {
    const Vec2 button{51.84f, 672.48f};
    {
        SCOPED_TRACE("a tap shows the hint and stays");
        MenuHarness menu({1280, 720});
        menu.run(MainMenuScene::createScene());
        menu.game.tap(button);
        // The cast gives null both when no child has this name and when the child is not a Label;
        // the ASSERT catches either before the text is read.
        auto hint = std::dynamic_pointer_cast<Label>(menu.layer()->childWithName("hint"));
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text(), "Press & Hold 3s!");
        EXPECT_EQ(hint->desc().size, 46);  // 720 * 0.77 / 12 = 46.2
        EXPECT_EQ(hint->zOrder(), 51);
        // Half the button's width (86.4) and half the label's are added to the button's centre, so
        // the label's left edge touches the button's right edge at 51.84 + 43.2 = 95.04.
        EXPECT_NEAR(hint->x(), button.x + 0.5f * 86.4f + 0.5f * hint->boundingBox().size.width, 0.01);
        EXPECT_FLOAT_EQ(hint->y(), button.y);
        EXPECT_GT(hint->contentSize().width, 0);
        menu.game.stepSeconds(0.5f);
        EXPECT_EQ(hint->opacity(), 255);
        // 2.1 s after the tap the hint has faded out completely, while at 0.5 s it was still fully
        // opaque.
        menu.game.stepSeconds(1.6f);
        EXPECT_EQ(hint->opacity(), 0);
        EXPECT_EQ(menu.screen(), "MainMenuScene");
        EXPECT_TRUE(menu.played().empty());
    }
    {
        SCOPED_TRACE("a hold of 3.5 s opens the parents' area on release only");
        MenuHarness menu({1280, 720});
        menu.run(MainMenuScene::createScene());
        // Press and release are sent separately so that the screen can be checked between them:
        // holding long enough changes nothing by itself.
        menu.game.stage().touchDown(button);
        menu.game.stepSeconds(3.5f);
        EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
        menu.game.stage().touchUp(button);
        menu.game.stepFrames(1);
        EXPECT_EQ(menu.effectsStopped(), 1);
        // The exact path matters: unlike the Play button's sound, this one has no "res/" in front.
        EXPECT_EQ(menu.played(), std::vector<std::string>{"snd/button.mp3"});
        EXPECT_EQ(menu.screenAfterFade(), "ParentMenuScene");
        EXPECT_EQ(menu.layer()->childWithName("hint"), nullptr);
    }
    {
        SCOPED_TRACE("a hold that slides off does nothing");
        MenuHarness menu({1280, 720});
        menu.run(MainMenuScene::createScene());
        menu.game.stage().touchDown(button);
        menu.game.stepSeconds(3.5f);
        // The finger leaves after 3.5 s, when the hold is already long enough, so it is the
        // release outside the button that cancels. No hint appears either, unlike after a short
        // tap.
        menu.game.stage().touchMove({600, 300});
        menu.game.stepFrames(1);
        menu.game.stage().touchUp({600, 300});
        menu.game.stepFrames(1);
        EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
        EXPECT_EQ(menu.layer()->childWithName("hint"), nullptr);
        EXPECT_TRUE(menu.played().empty());
    }
}

// The gate a child meets: just under three seconds of holding keeps the main menu, just over opens the
// parents' area.
TEST(MainMenu, ParentsButtonOpensOnlyAfterThreeSecondsOfHolding) {
    const Vec2 button{51.84f, 672.48f};
    struct Case {
        float seconds;  // held still, after the frame that delivers the press
        const char* screen;
    };
    for (const Case c : {Case{2.85f, "MainMenuScene"}, Case{3.05f, "ParentMenuScene"}}) {
        SCOPED_TRACE(c.seconds);
        MenuHarness menu({1280, 720});
        menu.run(MainMenuScene::createScene());
        menu.game.hold(button.x, button.y, c.seconds);
        EXPECT_EQ(menu.screenAfterFade(), c.screen);
    }
}

TEST(MainMenu, HoldAcrossTheMillisecondWrapStillCounts) {
    // 2^32 ms after the epoch, less one second: the count wraps during the hold.
    const int64_t nearWrap = (4294967296LL - 1000) * 1000;
    EXPECT_EQ(wallMillis32(nearWrap), 4294966296u);
    // 4294966296 + 3500 = 4294969796, and less 2^32 that leaves 2500. Unsigned 32-bit subtraction
    // still gives the true length: 2500 - 4294966296 wraps to 3500.
    EXPECT_EQ(wallMillis32(nearWrap + 3500 * 1000), 2500u);
    EXPECT_EQ(wallMillis32(1999), 1u);  // microseconds are truncated to whole milliseconds

    MenuHarness menu({1280, 720}, nearWrap);
    menu.run(MainMenuScene::createScene());
    // The press falls before the wrap and the release after it, so the later reading is the
    // smaller number. Comparing the two directly would make the hold look negative and show the
    // hint instead.
    menu.game.hold(51.84f, 672.48f, 3.5f);
    EXPECT_EQ(menu.screenAfterFade(), "ParentMenuScene");
}

int hintCount(const MenuHarness& menu) {
    int n = 0;
    for (const Ref<Node>& child : menu.layer()->children())
        n += child->name() == "hint";
    return n;
}

// The back key is a child's key: on the main menu it only shows the hint, silently, and the menu is
// the one screen whose back the platform may have instead.
TEST(MainMenu, BackKeyShowsTheHintAndNeverOpensTheParentsArea) {
    for (Key key : {Key::Back, Key::Backspace, Key::Other}) {
        SCOPED_TRACE(static_cast<int>(key));
        MenuHarness menu({1280, 720});
        menu.run(MainMenuScene::createScene());
        GameApp app;
        EXPECT_FALSE(app.handlesBack());
        menu.game.key(key);
        menu.game.stepSeconds(0.5f);
        Ref<Node> hint = menu.layer()->childWithName("hint");
        if (key == Key::Other) {
            EXPECT_EQ(hint, nullptr);
        } else {
            ASSERT_NE(hint, nullptr);
            EXPECT_EQ(hint->opacity(), 255);
        }
        EXPECT_EQ(menu.screenAfterFade(), "MainMenuScene");
        EXPECT_TRUE(menu.played().empty());
    }
}

TEST(MainMenu, EveryScreenButTheMainMenuTakesTheBackKey) {
    MenuHarness menu({1280, 720});
    GameApp app;
    EXPECT_FALSE(app.handlesBack());  // no screen up yet
    menu.run(MainMenuScene::createScene());
    EXPECT_FALSE(app.handlesBack());
    menu.game.tap(960, 90);
    menu.game.stepFrames(10);  // the first half of the fade still shows the menu
    EXPECT_FALSE(app.handlesBack());
    ASSERT_EQ(menu.screenAfterFade(), "GameSelectScene");
    EXPECT_TRUE(app.handlesBack());
    for (Route route : {Route::ParentMenu, Route::PuzzleSelect}) {
        menu.game.stage().runScene(makeScene(route));
        menu.game.stepFrames(1);
        EXPECT_TRUE(app.handlesBack());
    }
}

// Quick taps and back presses keep one label; a tap while it fades out brings it up again for its
// whole second.
TEST(MainMenu, OneHintAtATimeAndATapWhileItShowsRestartsIt) {
    const Vec2 button{51.84f, 672.48f};
    MenuHarness menu({1280, 720});
    menu.run(MainMenuScene::createScene());
    for (int i = 0; i < 5; ++i)
        menu.game.tap(button);
    menu.game.key(Key::Back);
    EXPECT_EQ(hintCount(menu), 1);
    Ref<Node> hint = menu.layer()->childWithName("hint");
    menu.game.stepSeconds(1.8f);  // into its fade-out
    EXPECT_LT(hint->opacity(), 255);
    EXPECT_GT(hint->opacity(), 0);
    menu.game.tap(button);
    menu.game.stepSeconds(0.5f);
    EXPECT_EQ(hint->opacity(), 255);
    menu.game.stepSeconds(1.0f);
    EXPECT_EQ(hint->opacity(), 255);
    menu.game.stepSeconds(0.6f);
    EXPECT_EQ(hint->opacity(), 0);
    menu.game.tap(button);  // a tap after it has gone shows the same label again
    menu.game.stepSeconds(0.5f);
    EXPECT_EQ(hint->opacity(), 255);
    EXPECT_EQ(hintCount(menu), 1);
    EXPECT_EQ(menu.screen(), "MainMenuScene");
}

TEST(MainMenu, AReturnLetsGoOfTheActivitiesPicturesButNotTheMenusOrStartUpOnes) {
    MenuHarness menu({1280, 720});
    TextureCache& textures = menu.game.textures();
    auto picture = [] { return Texture::create(Image::filled(4, 4, 0, 0, 90, 255)); };
    // What the splash leaves in the cache: its own picture, and an ocean tile that only the cache holds.
    ASSERT_TRUE(textures.load("res/splash.png"));
    textures.add("res/game/high/bg_11.png", picture());
    menu.run(makeScene(Route::MainMenu));
    EXPECT_FALSE(textures.find("res/splash.png"));
    EXPECT_TRUE(textures.find("res/game/high/bg_11.png"));

    // The chooser decodes its cards as it is built; they stay after it has gone.
    menu.game.tap(960, 90);
    ASSERT_EQ(menu.screenAfterFade(), "GameSelectScene");
    EXPECT_TRUE(textures.kept("res/menu/select_0.png"));
    // As an activity below the chooser would leave it: drawn by the screen on its way out.
    textures.add("res/puzzle/crab_0.png", picture());
    menu.game.stage().runningScene()->addChild(
        Sprite::createWithTexture(textures.find("res/puzzle/crab_0.png")));
    menu.game.back();
    menu.game.stepFrames(15);  // mid-fade: the chooser is still on its way out
    EXPECT_TRUE(textures.find("res/puzzle/crab_0.png"));
    ASSERT_EQ(menu.screenAfterFade(), "MainMenuScene");
    EXPECT_FALSE(textures.find("res/puzzle/crab_0.png"));
    EXPECT_TRUE(textures.find("res/menu/select_0.png"));
    EXPECT_TRUE(textures.find("res/menu/bg_menu.png"));
    EXPECT_TRUE(textures.find("res/bubble/bubble.png"));  // held by the start-up sheet's frames
    EXPECT_TRUE(textures.find("res/game/high/bg_11.png"));

    // An activity's own pictures are not kept: the creature puzzle's go with it.
    auto puzzle = makeScene(Route::PuzzleGame);
    ASSERT_TRUE(puzzle);
    puzzle = nullptr;
    EXPECT_GT(textures.releaseUnused(), 0u);
    EXPECT_TRUE(textures.find("res/menu/select_0.png"));
}

}  // namespace
}  // namespace wl
