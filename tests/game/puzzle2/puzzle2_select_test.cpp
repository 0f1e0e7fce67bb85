// The scene-puzzle chooser through the harness: ten level cards on the shared strip, the stored level
// centred, a tap that stores the level and opens the puzzle, and the ways back.
#include "game/puzzle2/puzzle2_select_scene.h"

#include <gtest/gtest.h>

#include "game/app/routes.h"
#include "game/app/setting_keys.h"
#include "game/kit/card_strip.h"
#include "game/menus/game_select_scene.h"
#include "game/puzzle2/puzzle2_game_scene.h"
#include "puzzle2_fixture.h"

namespace wl {
namespace {

using test::Puzzle2Harness;

// Opens the chooser on a fresh harness. The default of -100 stands for "nothing stored" and leaves
// the setting unwritten, as on a first start.
struct Chooser {
    Puzzle2Harness h;
    explicit Chooser(int stored = -100) {
        if (stored != -100) h.storeLevel(stored);
        h.run(Puzzle2SelectScene::createScene());
    }
    Puzzle2SelectScene& scene() const { return *std::dynamic_pointer_cast<Puzzle2SelectScene>(h.layer()); }
    Ref<Node> strip() const { return scene().childWithTag(Puzzle2SelectScene::kStripTag); }
    Ref<Node> card(int i) const { return strip()->childWithTag(kFirstCardTag + i); }
    // Card positions are relative to the strip, so the strip's own x is added before subtracting
    // 640, half the screen width. Zero means the card is centred.
    float centreOffset(int i) const { return card(i)->x() + strip()->x() - 640.0f; }
};

TEST(Puzzle2SelectScene, TenCardsWithTheStoredLevelInTheMiddle) {
    struct Case {
        int stored, centred;
    };
    // A stored value outside the cards leaves the strip at 0, with the first card in the middle.
    for (const Case c : {Case{-100, 0}, Case{0, 0}, Case{4, 4}, Case{9, 9}, Case{10, 0}, Case{-3, 0}}) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        Chooser ch(c.stored);
        for (int i = 0; i < 10; ++i)
            ASSERT_NE(ch.card(i), nullptr) << "card " << i;
        EXPECT_EQ(ch.card(10), nullptr);
        EXPECT_FLOAT_EQ(ch.centreOffset(c.centred), 0.0f);
        // Unlike the puzzle itself, the chooser is ready after its first frame.
        EXPECT_TRUE(ch.scene().ready());
    }
}

TEST(Puzzle2SelectScene, SendsItsEventAndAsksForNoAd) {
    Chooser ch;
    // Exactly one host call leaves no room for an ad request beside the event.
    ASSERT_EQ(ch.h.host.calls().size(), 1u);
    EXPECT_EQ(ch.h.host.calls()[0], (HostCall{"sendEventScreen2", {"MENU", "Puzzle2 Select"}}));
}

TEST(Puzzle2SelectScene, ATapOnACardStoresItsLevelAndOpensThePuzzle) {
    // Storing level 2 first centres its card, which puts it on screen for the tap.
    Chooser ch(2);
    ch.h.game.tap(ch.card(2)->position() + ch.strip()->position());
    // The chooser still shows 0.45 s after the tap. The level is stored by 0.65 s, before the
    // puzzle is up, because the puzzle reads it when created.
    ch.h.game.stepSeconds(0.45f);
    EXPECT_EQ(ch.h.screen(), Puzzle2SelectScene::kScreenName);
    ch.h.game.stepSeconds(0.2f);
    EXPECT_EQ(ch.h.game.settings().getInt(keys::kCurrPuzzle2Select, -1), 2);
    ch.h.game.stepSeconds(0.6f);
    ASSERT_EQ(ch.h.screen(), Puzzle2GameScene::kScreenName);
    EXPECT_EQ(std::dynamic_pointer_cast<Puzzle2GameScene>(ch.h.layer())->level(), 2);
}

TEST(Puzzle2SelectScene, MenuButtonAndBackKeyLeadToTheActivityChooser) {
    for (bool useKey : {false, true}) {
        SCOPED_TRACE(useKey ? "back key" : "menu button");
        Chooser ch;
        if (useKey) {
            ch.h.game.back();
        } else {
            ch.h.game.tap(ch.scene().childWithTag(Puzzle2SelectScene::kMenuTag)->position());
        }
        ch.h.game.stepSeconds(0.6f);
        EXPECT_EQ(ch.h.screen(), GameSelectScene::kScreenName);
        EXPECT_EQ(ch.h.playedCount("res/snd/button.mp3"), 1);
    }
}

TEST(Puzzle2SelectScene, TheActivityChoosersFourthCardLeadsHere) {
    Puzzle2Harness h;
    // Activities count from 0, so 3 is the fourth card. The scene is built but not run, which is
    // enough to read its name.
    Ref<Scene> scene = makeScene(activityRoute(3));
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->screenName(), Puzzle2SelectScene::kScreenName);
    EXPECT_EQ(makeScene(Route::Puzzle2Game)->screenName(), Puzzle2GameScene::kScreenName);
}

}  // namespace
}  // namespace wl
