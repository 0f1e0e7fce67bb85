// The end of a scene puzzle through the harness: the last piece hides the menu button, offers an ad
// when one is due, plays the win sound and sprinkles fifteen sparkles, and 2.3 s later two buttons
// grow in: back to the chooser (stopping the music) or on to the next level, wrapping after the last.
#include <gtest/gtest.h>

#include "engine/graphics/button.h"
#include "game/app/setting_keys.h"
#include "game/puzzle2/puzzle2_game_scene.h"
#include "game/puzzle2/puzzle2_select_scene.h"
#include "puzzle2_fixture.h"

namespace wl {
namespace {

using test::Puzzle2Harness;
using Scene2 = Puzzle2GameScene;

const char* const kShine = "res/effect/shine1.mp3";

struct Finish {
    Puzzle2Harness h;
    // An ad is due from the day after the first ad question.
    explicit Finish(int level, bool adDue = false) : h(1, adDue ? 1 : 0) {
        h.storeLevel(level);
        if (adDue) h.game.settings().setInt(keys::kFirstDayGame, 0);
        h.audio.startMusic("res/snd/music.mp3");
        h.run(Scene2::createScene());
        h.game.stepSeconds(1.6f);
        Scene2& s = scene();
        while (s.placedCount() < s.pieceCount()) {
            int entry = -1;
            for (int e = 0; e < s.pieceCount() && entry < 0; ++e)
                if (s.board()->childWithTag(Scene2::kLooseTag + e)) entry = e;
            if (entry < 0) break;
            const Vec2 from = s.board()->childWithTag(Scene2::kLooseTag + entry)->position();
            const Vec2 to = s.targetPoint(s.pieceOrder()[static_cast<size_t>(entry)]);
            Stage& stage = h.game.stage();
            stage.touchDown(from);
            h.game.stepFrames(1);
            stage.touchMove(to);
            h.game.stepFrames(1);
            stage.touchUp(to);
            // The last drop runs gameover in this frame: from here on the test counts the time.
            h.game.stepFrames(1);
            if (s.placedCount() < s.pieceCount()) h.game.stepSeconds(0.25f);
        }
    }
    Scene2& scene() const { return *std::dynamic_pointer_cast<Scene2>(h.layer()); }
    Ref<Node> end(int tag) const { return scene().childWithTag(tag); }
};

TEST(Puzzle2GameEnd, LastPieceHidesTheMenuPlaysTheWinSoundAndSparklesFifteenTimes) {
    Finish f(9);
    Scene2& s = f.scene();
    ASSERT_EQ(s.placedCount(), 14);
    EXPECT_FALSE(s.ready());
    EXPECT_FALSE(s.childWithTag(Scene2::kMenuButtonTag)->visible());
    EXPECT_EQ(f.h.playedCount("res/snd/win.mp3"), 1);
    EXPECT_EQ(f.h.host.count("showInterstitialAds"), 0) << "no ad on the first day";

    // Sparkles from 0.3 s on, one every 0.1 s.
    f.h.game.stepSeconds(0.25f);
    EXPECT_EQ(f.h.playedCount(kShine), 0);
    f.h.game.stepSeconds(0.1f);
    EXPECT_EQ(f.h.playedCount(kShine), 1);
    f.h.game.stepSeconds(0.5f);
    EXPECT_EQ(f.h.playedCount(kShine), 6);
    f.h.game.stepSeconds(1.0f);
    EXPECT_EQ(f.h.playedCount(kShine), 15);
    // Now at 1.85 s: the end buttons come at 2.3 s.
    f.h.game.stepSeconds(0.4f);
    EXPECT_EQ(f.end(Scene2::kEndMenuTag), nullptr);
    EXPECT_EQ(f.end(Scene2::kEndNextTag), nullptr);
    f.h.game.stepSeconds(0.1f);
    Ref<Node> menu = f.end(Scene2::kEndMenuTag), next = f.end(Scene2::kEndNextTag);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(menu->zOrder(), 1001);
    Puzzle2Harness::expectAt(menu->position(), {128, 240});
    Puzzle2Harness::expectAt(next->position(), {128, 560});
    EXPECT_FLOAT_EQ(next->scale(), 0.0f) << "the next button waits 0.3 s";
    f.h.game.stepSeconds(1.0f);
    // Both take 0.15 W over the menu button's 40 pixels; the next picture is 64 pixels wide.
    EXPECT_FLOAT_EQ(menu->scale(), 4.8f);
    EXPECT_FLOAT_EQ(next->scale(), 4.8f);
    f.h.game.stepSeconds(2.0f);
    EXPECT_EQ(f.h.playedCount(kShine), 15);
    EXPECT_EQ(f.h.playedCount("res/snd/win.mp3"), 1);
}

TEST(Puzzle2GameEnd, AnAdIsShownWhenOneIsDue) {
    Finish f(9, true);
    EXPECT_EQ(f.h.host.count("showInterstitialAds"), 1);
    EXPECT_FALSE(f.scene().childWithTag(Scene2::kMenuButtonTag)->visible());
}

TEST(Puzzle2GameEnd, NextStartsTheFollowingLevelAndLeavesTheMusicAlone) {
    struct Case {
        int level, next;
    };
    for (const Case c : {Case{9, 0}, Case{3, 4}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        Finish f(c.level);
        f.h.game.stepSeconds(3.0f);
        f.h.game.tap(f.end(Scene2::kEndNextTag)->position());
        EXPECT_EQ(f.h.game.settings().getInt(keys::kCurrPuzzle2Select, -1), c.next);
        f.h.game.stepSeconds(0.6f);
        ASSERT_EQ(f.h.screen(), Scene2::kScreenName);
        EXPECT_EQ(f.scene().level(), c.next);
        EXPECT_EQ(f.scene().placedCount(), 0);
        EXPECT_TRUE(f.h.audio.musicPlaying());
        EXPECT_EQ(f.h.playedCount("res/snd/button.mp3"), 1);
    }
}

TEST(Puzzle2GameEnd, MenuLeavesForTheChooserWithNoMusicPlaying) {
    Finish f(0);
    f.h.game.stepSeconds(3.0f);
    ASSERT_TRUE(f.h.audio.musicPlaying());
    f.h.game.tap(f.end(Scene2::kEndMenuTag)->position());
    EXPECT_FALSE(f.h.audio.musicPlaying());
    f.h.game.stepSeconds(0.6f);
    EXPECT_EQ(f.h.screen(), Puzzle2SelectScene::kScreenName);
    EXPECT_EQ(f.h.playedCount("res/snd/button.mp3"), 1);
    EXPECT_EQ(f.h.game.settings().getInt(keys::kCurrPuzzle2Select, -1), 0);
}

TEST(Puzzle2GameEnd, BackKeyLeavesDuringTheCelebration) {
    Finish f(9);
    f.h.game.stepSeconds(0.5f);
    f.h.game.back();
    f.h.game.stepSeconds(0.6f);
    EXPECT_EQ(f.h.screen(), Puzzle2SelectScene::kScreenName);
}

}  // namespace
}  // namespace wl
