// The scene puzzle through the harness: the layout of a level, picking up, dragging and dropping
// pieces, the refills of the tray, the live creatures, the shuffle and the completion with its
// celebration and end buttons.
#include "game/puzzle2/puzzle2_game_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton.h"
#include "engine/graphics/button.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame.h"
#include "game/app/setting_keys.h"
#include "game/puzzle2/puzzle2_select_scene.h"
#include "puzzle2_fixture.h"

namespace wl {
namespace {

using test::kPuzzleScreen;
using test::Puzzle2Harness;
using Scene2 = Puzzle2GameScene;

// Plays the scene puzzle by touch on the 1280 x 800 fixture screen and compares the board's nodes
// with positions worked out by hand. Play stores a level, runs the scene and by default waits
// until touches count; its helpers then drag pieces from the tray to their targets. Two numberings
// run side by side: an entry is a position in the shuffled pieceOrder() and tags loose and placed
// pieces, while the piece number found there picks the target, the shadow and the z order. Each
// placement may bring the next entry into the freed tray place, so the tests find loose pieces by
// tag again after every drop.
constexpr float kSnap = 0.05f * kPuzzleScreen.height;  // 40 points
constexpr float kTrayScale = 4.0f;                     // 40-pixel pieces in the tray: 0.2 H / 40
constexpr int64_t kDay = 86400LL * 1000000;

// The level is stored before the scene is created, because the scene takes its level from the
// settings. Pass waitReady as false to look at the layout at once or to test touches that come too
// early.
struct Play {
    Puzzle2Harness h;
    explicit Play(int level = 0, uint64_t seed = 1, bool waitReady = true) : h(seed) {
        h.storeLevel(level);
        h.run(Scene2::createScene());
        // Slightly longer than the 1.5 s during which the scene ignores touches.
        if (waitReady) h.game.stepSeconds(1.6f);
    }
    // The layer is cast anew on each call and dereferenced at once, so this may be called only
    // while the puzzle is the current screen; after leaving for the chooser the cast would give
    // null.
    Scene2& scene() const { return *std::dynamic_pointer_cast<Scene2>(h.layer()); }
    Node& board() const { return *scene().board(); }
    // Null for an entry that has not reached the tray yet and for one already placed, which is how
    // the tests find out what is still loose.
    Ref<Node> loose(int entry) const { return board().childWithTag(Scene2::kLooseTag + entry); }
    // The places close up beneath the corner button: its lower edge is at 716 points (0.895 of the
    // height) and a tray piece is at most 160 tall, so the top place is at 636 instead of 672.
    static Vec2 trayPlace(int p) { return {128.0f, 96.0f + 180.0f * static_cast<float>(p)}; }
    // Goes from entry to piece number to target; passing the entry itself to targetPoint() would
    // give another piece's place.
    Vec2 targetOfEntry(int entry) const { return scene().targetPoint(scene().pieceOrder()[entry]); }

    // Down at `from`, one move to each point, up at the last one.
    void touchPath(Vec2 from, std::initializer_list<Vec2> path) {
        // A frame runs after every event, so the scene can react to each before the next one
        // comes. The finger lifts at the last point it moved to, or at `from` when the path is
        // empty.
        h.game.stage().touchDown(from);
        h.game.stepFrames(1);
        Vec2 last = from;
        for (Vec2 p : path) {
            h.game.stage().touchMove(p);
            h.game.stepFrames(1);
            last = p;
        }
        h.game.stage().touchUp(last);
        h.game.stepFrames(1);
    }
    // Takes the loose piece of `entry` by its centre and lets go of it at `at`.
    void dropAt(int entry, Vec2 at) {
        // Gripping the centre makes the finger's point and the piece's position the same, so the
        // piece is let go exactly at `at`. A failed ASSERT here leaves only this helper; the
        // calling test runs on.
        Ref<Node> piece = loose(entry);
        ASSERT_NE(piece, nullptr) << "entry " << entry;
        touchPath(piece->position(), {at});
    }
    // Places every loose piece on its own target, entry by entry, until none is left or `limit`.
    void placeUpTo(int limit) {
        // The lowest loose entry goes first, so after n placements from a fresh tray exactly the
        // entries 0 to n - 1 are on the board. The loop ends through placedCount(), so it counts
        // on every drop snapping into place.
        while (scene().placedCount() < limit) {
            int entry = -1;
            for (int e = 0; e < scene().pieceCount() && entry < 0; ++e)
                if (loose(e)) entry = e;
            ASSERT_GE(entry, 0);
            dropAt(entry, targetOfEntry(entry));
            h.game.stepSeconds(0.25f);  // let a refill grow in
        }
    }
};

TEST(Puzzle2GameScene, EveryLevelBuildsItsShadowsOverlayAndTray) {
    const Puzzle2Levels levels = makePuzzle2Levels();
    struct Case {
        int stored, level, pieces;
        bool overlay;
    };
    const Case cases[] = {{0, 0, 19, true},
                          {1, 1, 17, true},
                          {2, 2, 17, false},
                          {3, 3, 17, false},
                          {4, 4, 15, true},
                          {5, 5, 16, true},
                          {6, 6, 16, true},
                          {7, 7, 15, true},
                          {8, 8, 15, true},
                          {9, 9, 14, true},
                          // A damaged store plays the first level instead of reading past the tables.
                          {10, 0, 19, true},
                          {-1, 0, 19, true},
                          {1000, 0, 19, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored);
        // No wait is needed, as shadows, overlay and the first tray pieces exist from the first
        // frame.
        Play play(c.stored, 1, false);
        Scene2& s = play.scene();
        EXPECT_EQ(s.level(), c.level);
        ASSERT_EQ(s.pieceCount(), c.pieces);
        EXPECT_EQ(play.board().childWithName("front") != nullptr, c.overlay);
        for (int k = 0; k < c.pieces; ++k) {
            Ref<Node> shadow = play.board().childWithTag(Scene2::kShadowTag + k);
            ASSERT_NE(shadow, nullptr) << "shadow " << k;
            const LevelPoint& t = levels.piecePositions[static_cast<size_t>(c.level)][static_cast<size_t>(k)];
            // The tray takes the left 256 points and the picture is drawn at twice its size, so a
            // level point of (10, 20) would be expected at (276, 40).
            EXPECT_EQ(shadow->position(), (Vec2{256 + 2 * t.x, 2 * t.y})) << "shadow " << k;
            // Even the largest level, with 19 pieces, reaches only 11 + 18 = 29, which keeps all
            // shadows under the overlay at 50 and the tray at 100.
            EXPECT_EQ(shadow->zOrder(), 11 + k);
        }
        EXPECT_EQ(play.board().childWithTag(Scene2::kShadowTag + c.pieces), nullptr);
        // At the start tray place p holds entry p, counted from the bottom up; entry 4 has to wait
        // until a placement frees a place.
        for (int p = 0; p < 4; ++p) {
            Ref<Node> piece = play.loose(p);
            ASSERT_NE(piece, nullptr) << "tray place " << p;
            Puzzle2Harness::expectAt(piece->position(), Play::trayPlace(p));
            EXPECT_FLOAT_EQ(piece->scale(), kTrayScale);
            EXPECT_EQ(piece->zOrder(), 110);
        }
        EXPECT_EQ(play.loose(4), nullptr);
    }
}

TEST(Puzzle2GameScene, LaysOutTrayPictureAndMenuButton) {
    Play play(0, 1, false);
    Node& board = play.board();
    Ref<Node> picture = board.childWithName("picture");
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(picture->scaleY(), 2.0f);
    // 256 points of tray and 2 x 512 points of picture fill the width of 1280 exactly, and 2 x 400
    // fills the height.
    EXPECT_EQ(picture->boundingBox().origin, (Vec2{256, 0}));
    EXPECT_EQ(board.childWithName("front")->zOrder(), 50);
    Ref<Node> tray = board.childWithName("tray");
    EXPECT_EQ(tray->zOrder(), 100);
    // The tray picture is 100 x 400 pixels, so it is stretched by 2.56 across and 2 upwards;
    // centred at x = 128 it covers 0 to 256.
    EXPECT_FLOAT_EQ(tray->boundingBox().size.width, 256.0f);
    EXPECT_FLOAT_EQ(tray->boundingBox().size.height, 800.0f);
    EXPECT_EQ(tray->position(), (Vec2{128, 400}));
    Ref<Node> divider = board.childWithName("divider");
    EXPECT_EQ(divider->zOrder(), 101);
    // Centred on the seam at 256, the divider covers 248 to 264 and so hides the edge between tray
    // and picture.
    EXPECT_FLOAT_EQ(divider->boundingBox().size.width, 16.0f);
    EXPECT_EQ(divider->position(), (Vec2{256, 400}));
    Ref<Node> menu = play.scene().childWithTag(Scene2::kMenuButtonTag);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->zOrder(), 15);
    EXPECT_EQ(play.h.host.count("sendEventScreen2"), 1);
    // The screen event is also the latest call to the host: nothing else was reported after it.
    EXPECT_EQ(play.h.host.calls().back(), (HostCall{"sendEventScreen2", {"MENU", "Puzzle2 Game"}}));
}

TEST(Puzzle2GameScene, DropsSnapOnlyStrictlyInsideOneTwentiethOfTheHeight) {
    struct Case {
        Vec2 offset;
        bool snaps;
    };
    // Along X, where the tray's whole-point places carry no rounding into the drop.
    const Case cases[] = {{{kSnap, 0}, false},       {{-kSnap, 0}, false}, {{kSnap - 0.1f, 0}, true},
                          {{0, kSnap - 0.1f}, true}, {{0, 0}, true},       {{28, 28}, true},
                          {{29, 29}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "offset " << c.offset.x << ", " << c.offset.y);
        Play play;
        // Entry 0 finds the piece by tag, but its shadow and its z order go by the piece number k.
        const int k = play.scene().pieceOrder()[0];
        play.dropAt(0, play.targetOfEntry(0) + c.offset);
        EXPECT_EQ(play.scene().placedCount(), c.snaps ? 1 : 0);
        if (c.snaps) {
            Ref<Node> placed = play.board().childWithTag(Scene2::kPlacedTag + 0);
            ASSERT_NE(placed, nullptr);
            // Exact equality matters here: the piece must jump onto the target and keep nothing of
            // the drop's offset.
            EXPECT_EQ(placed->position(), play.targetOfEntry(0));
            // A placed piece takes over the z order of the shadow it hides, so it falls from 110
            // in the tray to a layer beneath the overlay.
            EXPECT_EQ(placed->zOrder(), 11 + k);
            EXPECT_FALSE(play.board().childWithTag(Scene2::kShadowTag + k)->visible());
            EXPECT_EQ(play.h.playedCount("res/snd/magic.mp3"), 1);
            // Placed pieces can no longer be picked up.
            play.touchPath(play.targetOfEntry(0), {play.targetOfEntry(0) + Vec2{-300, 0}});
            EXPECT_EQ(placed->position(), play.targetOfEntry(0));
        } else {
            Ref<Node> loose = play.loose(0);
            ASSERT_NE(loose, nullptr) << "the piece was taken";
            Puzzle2Harness::expectAt(loose->position(), Play::trayPlace(0));
            EXPECT_TRUE(play.board().childWithTag(Scene2::kShadowTag + k)->visible());
            // A missed drop is silent.
            EXPECT_EQ(play.h.audio.played().size(), 0u);
        }
        EXPECT_EQ(play.scene().selectedSlot(), -1);
    }
}

TEST(Puzzle2GameScene, OnlyItsOwnPlaceTakesAPiece) {
    Play play;
    // Every other target of the level, including those of the pieces beside it in the tray.
    const int k = play.scene().pieceOrder()[0];
    // One game serves the whole loop because a wrong drop returns the piece to its tray place,
    // from where the next pass picks it up again.
    for (int other = 0; other < play.scene().pieceCount(); ++other) {
        if (other == k) continue;
        // Targets closer than 40 points to the piece's own are skipped, since a drop there would
        // rightly snap.
        if (play.scene().targetPoint(other).distance(play.scene().targetPoint(k)) < kSnap) continue;
        play.dropAt(0, play.scene().targetPoint(other));
        ASSERT_EQ(play.scene().placedCount(), 0) << "dropped on the place of piece " << other;
    }
    Puzzle2Harness::expectAt(play.loose(0)->position(), Play::trayPlace(0));
}

TEST(Puzzle2GameScene, DraggedPieceShowsAtPictureSizeAndAWrongDropRestoresTheTrayAtOnce) {
    Play play;
    Ref<Node> piece = play.loose(1);
    Stage& stage = play.h.game.stage();
    // The touch is sent event by event instead of through dropAt(), so that the piece can be
    // examined while it is held.
    stage.touchDown(Play::trayPlace(1));
    play.h.game.stepFrames(1);
    EXPECT_EQ(play.scene().selectedSlot(), 1);
    // Under the finger the piece shrinks from the tray's scale of 4 to the picture's 2, the size
    // it will have on the board.
    EXPECT_FLOAT_EQ(piece->scaleX(), 2.0f);
    EXPECT_FLOAT_EQ(piece->scaleY(), 2.0f);
    // One above the other tray pieces at 110, so the held piece passes in front of them.
    EXPECT_EQ(piece->zOrder(), 111);
    stage.touchMove(Play::trayPlace(1) + Vec2{500, 37});
    play.h.game.stepFrames(1);
    Puzzle2Harness::expectAt(piece->position(), Play::trayPlace(1) + Vec2{500, 37});
    // The touch is cancelled rather than lifted; one frame later the scale, place and z order of
    // the tray are back, with no glide in between.
    stage.touchCancel(Play::trayPlace(1) + Vec2{500, 37});
    play.h.game.stepFrames(1);
    EXPECT_FLOAT_EQ(piece->scale(), kTrayScale);
    Puzzle2Harness::expectAt(piece->position(), Play::trayPlace(1));
    EXPECT_EQ(piece->zOrder(), 110);
    EXPECT_EQ(play.scene().selectedSlot(), -1);
}

TEST(Puzzle2GameScene, ATouchFromEmptySpaceSlidesOntoATrayPieceAndTakesIt) {
    Play play;
    // This point is over the picture, right of the tray's edge at 256, so no piece is under the
    // finger at first.
    const Vec2 empty{600, 700};
    const Vec2 onPiece = Play::trayPlace(2) + Vec2{5, 5};
    const Vec2 target = play.targetOfEntry(2);
    // The finger meets the piece 5 points right of and above its centre and lets go with the same
    // offset from the target. Even if the centre jumped to the finger, the miss would be about 7.1
    // points, well within 40.
    play.touchPath(empty, {onPiece, target + Vec2{5, 5}});
    EXPECT_EQ(play.scene().placedCount(), 1);
    // Placed pieces keep their entry number in the tag, hence 2 and not the piece number.
    EXPECT_NE(play.board().childWithTag(Scene2::kPlacedTag + 2), nullptr);
}

TEST(Puzzle2GameScene, TouchesWaitOneAndAHalfSecondsButTheBackKeyDoesNot) {
    Play play(0, 1, false);
    // Stopping at 1.3 s leaves some frames for the touches below before the 1.5 s are over.
    play.h.game.stepSeconds(1.3f);
    EXPECT_FALSE(play.scene().ready());
    play.dropAt(0, play.targetOfEntry(0));
    // Sliding onto a piece from empty space must be ignored during the wait just like a direct
    // grip.
    play.touchPath({600, 700}, {Play::trayPlace(1), play.targetOfEntry(1)});
    play.h.game.tap(play.scene().childWithTag(Scene2::kMenuButtonTag)->position());
    EXPECT_EQ(play.scene().placedCount(), 0);
    Ref<Node> loose = play.loose(0);
    ASSERT_NE(loose, nullptr) << "the piece was taken";
    Puzzle2Harness::expectAt(loose->position(), Play::trayPlace(0));
    EXPECT_EQ(play.h.audio.played().size(), 0u);
    // This second carries the game past the end of the wait: still being on the same screen shows
    // that the early tap on the menu button was dropped, not kept for later.
    play.h.game.stepSeconds(1.0f);
    EXPECT_EQ(play.h.screen(), Scene2::kScreenName);

    play.h.game.back();
    play.h.game.stepSeconds(0.6f);
    EXPECT_EQ(play.h.screen(), Puzzle2SelectScene::kScreenName);
    EXPECT_EQ(play.h.playedCount("res/snd/button.mp3"), 1);
}

TEST(Puzzle2GameScene, MenuButtonLeavesForTheChooserOnceReady) {
    Play play;
    play.h.game.tap(play.scene().childWithTag(Scene2::kMenuButtonTag)->position());
    play.h.game.stepSeconds(0.6f);
    EXPECT_EQ(play.h.screen(), Puzzle2SelectScene::kScreenName);
    EXPECT_EQ(play.h.playedCount("res/snd/button.mp3"), 1);
}

// Level 0 has 19 pieces, of which 4 lie in the tray from the start. That leaves 15 refills, so
// placements 16 to 18 only empty the tray.
TEST(Puzzle2GameScene, LevelZeroRefillsTheTrayAfterFifteenPlacementsOnly) {
    Play play(0);
    Scene2& s = play.scene();
    for (int placed = 1; placed <= 18; ++placed) {
        int entry = -1;
        for (int e = 0; e < s.pieceCount() && entry < 0; ++e)
            if (play.loose(e)) entry = e;
        ASSERT_GE(entry, 0);
        // The place has to be noted before the drop, since the refill is expected in exactly the
        // spot this piece leaves.
        const Vec2 place = play.loose(entry)->position();
        play.dropAt(entry, play.targetOfEntry(entry));
        ASSERT_EQ(s.placedCount(), placed);
        // The first placement brings entry 3 + 1 = 4 and the fifteenth brings entry 18, the last
        // of the 19.
        Ref<Node> refill = play.board().childWithTag(Scene2::kLooseTag + 3 + placed);
        if (placed <= 15) {
            ASSERT_NE(refill, nullptr) << "after placement " << placed;
            Puzzle2Harness::expectAt(refill->position(), place);
            EXPECT_EQ(refill->zOrder(), 110);
            // The refill is caught in mid-growth after 0.1 s, and is full size once another 0.15 s
            // have passed.
            play.h.game.stepSeconds(0.1f);
            EXPECT_GT(refill->scale(), 0.0f);
            EXPECT_LT(refill->scale(), kTrayScale);
            play.h.game.stepSeconds(0.15f);
            EXPECT_FLOAT_EQ(refill->scale(), kTrayScale);
            // The refill writes where it will lie once grown: its box in the tray.
            const auto pieces = play.h.game.lines("piece");
            // Four lines come from the opening tray and one from each refill, so the first
            // placement makes five.
            ASSERT_EQ(pieces.size(), static_cast<size_t>(4 + placed));
            const auto& line = pieces.back();
            const Rect box = refill->boundingBox();
            EXPECT_EQ(line["screen"], "Puzzle2GameScene");
            // The line names the piece number, not the entry.
            EXPECT_EQ(line["index"], s.pieceOrder()[static_cast<size_t>(3 + placed)]);
            EXPECT_NEAR(line["x"].get<float>(), box.minX(), 1e-3f);
            EXPECT_NEAR(line["y"].get<float>(), box.minY(), 1e-3f);
            EXPECT_NEAR(line["w"].get<float>(), box.size.width, 1e-3f);
            EXPECT_NEAR(line["h"].get<float>(), box.size.height, 1e-3f);
        } else {
            EXPECT_EQ(refill, nullptr) << "after placement " << placed;
        }
        int loose = 0;
        for (int e = 0; e < s.pieceCount(); ++e)
            loose += play.loose(e) ? 1 : 0;
        // The tray stays at four up to the fifteenth placement, then holds 3, 2 and 1.
        EXPECT_EQ(loose, std::min(4, 19 - placed));
    }
    // With one piece left the scene still accepts touches; placing the nineteenth ends that.
    EXPECT_TRUE(s.ready());
    play.placeUpTo(19);
    EXPECT_FALSE(s.ready());
}

TEST(Puzzle2GameScene, APieceTakenWhileGrowingInKeepsItsTraySize) {
    Play play;
    // Placing entry 0 brings entry 4 into the tray as a refill that starts small.
    play.dropAt(0, play.targetOfEntry(0));
    Ref<Node> refill = play.loose(4);
    ASSERT_NE(refill, nullptr);
    play.h.game.stepFrames(3);
    ASSERT_LT(refill->scale(), kTrayScale);
    const Vec2 place = refill->position();
    play.h.game.stage().touchDown(place);
    play.h.game.stepFrames(1);
    // 0.3 s is longer than a refill takes to grow, so a growth still running would have changed
    // the scale by now.
    play.h.game.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(refill->scaleX(), 2.0f) << "the grow-in does not carry on under the finger";
    play.h.game.stage().touchUp(place);
    play.h.game.stepFrames(1);
    // The piece returns to the full tray scale, not to the smaller one it had when the finger took
    // it.
    EXPECT_FLOAT_EQ(refill->scale(), kTrayScale);
}

TEST(Puzzle2GameScene, PlacedCreaturePiecesComeAlive) {
    struct Case {
        int level, piece;
        const char* name;
        float factor;
        LevelPoint offset;
        bool mirrored;
    };
    const Case cases[] = {{0, 17, "alga", 1.0f, {9, 8}, false},
                          {0, 18, "fish_1", 0.2f, {48, 55}, false},
                          {1, 1, "fish_3", 0.3f, {-51, 14}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Play play(c.level);
        Scene2& s = play.scene();
        // The reverse of pieceOrder(): finds the entry under which the shuffle put the wanted
        // piece.
        const int entryOf = static_cast<int>(
            std::find(s.pieceOrder().begin(), s.pieceOrder().end(), c.piece) - s.pieceOrder().begin());
        // Lower entries are placed first, so this many placements use up the entries before
        // entryOf and leave it in the tray. For entry 6, entries 0 to 5 are on the board and 6 to
        // 9 lie loose.
        play.placeUpTo(entryOf);  // the piece comes into the tray by then
        while (!play.loose(entryOf))
            play.placeUpTo(s.placedCount() + 1);
        auto countCreatures = [&play] {
            int n = 0;
            for (const Ref<Node>& child : play.board().children())
                n += child->name() == "creature" ? 1 : 0;
            return n;
        };
        // Creature pieces among the earlier placements may already have come alive, so only the
        // increase counts.
        const int before = countCreatures();
        play.dropAt(entryOf, play.targetOfEntry(entryOf));
        EXPECT_EQ(countCreatures(), before + 1) << "one creature for the placed piece";
        Ref<Node> piece = play.board().childWithTag(Scene2::kPlacedTag + entryOf);
        ASSERT_NE(piece, nullptr);
        // The placed piece stays on the board under its tag but is hidden, with the creature
        // showing in its stead.
        EXPECT_FALSE(piece->visible());
        Ref<Skeleton> creature;
        for (const Ref<Node>& child : play.board().children()) {
            auto skeleton = std::dynamic_pointer_cast<Skeleton>(child);
            // Several creatures can share the name, but each has the z order of its own piece, 11
            // plus the piece number, which no other piece has.
            if (child->name() == "creature" && skeleton && skeleton->zOrder() == piece->zOrder())
                creature = skeleton;
        }
        ASSERT_NE(creature, nullptr);
        EXPECT_FALSE(creature->empty());
        EXPECT_EQ(creature->animation().current(0), "Idle");
        EXPECT_FLOAT_EQ(creature->scaleX(), 2.0f * c.factor);
        EXPECT_FLOAT_EQ(creature->scaleY(), 2.0f * c.factor);
        const float cs = 2.0f * c.factor;
        // The offset scales with the creature. For fish_1 the scale is 2 x 0.2 = 0.4, so it sits
        // 48 x 0.4 = 19.2 points left of the piece and 55 x 0.4 + 40 = 62 below it; fish_3 has a
        // negative x offset and moves 30.6 to the right.
        EXPECT_NEAR(creature->x(), piece->x() - c.offset.x * cs, 1e-3);
        EXPECT_NEAR(creature->y(), piece->y() - (c.offset.y * cs + 40.0f), 1e-3);  // half of 80 points
        // Mirroring is a half turn about the vertical axis, which is why scaleX stays positive for
        // the mirrored fish too.
        EXPECT_FLOAT_EQ(creature->rotationY(), c.mirrored ? 180.0f : 0.0f);
        // A looping motion keeps playing.
        play.h.game.stepSeconds(5.0f);
        EXPECT_EQ(creature->animation().current(0), "Idle");
    }
}

// Gives an empty string for a null node, a node that is no sprite, or a sprite without frame or
// texture, so a missing tray piece shows up as a failed comparison instead of a crash.
std::string picturePath(const Ref<Node>& node) {
    auto sprite = std::dynamic_pointer_cast<Sprite>(node);
    return sprite && sprite->frame() && sprite->frame()->texture() ? sprite->frame()->texture()->path() : "";
}

TEST(Puzzle2GameScene, EachShuffleIsAPermutationAndTheTrayShowsItsFirstFour) {
    std::vector<std::vector<int>> orders;
    for (uint64_t seed : {1u, 2u}) {
        Play play(0, seed, false);
        const std::vector<int>& order = play.scene().pieceOrder();
        // The sorting is done on a copy, as `order` refers to the scene's own list, which the tray
        // check below still needs unsorted.
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // Sorted, a permutation of 19 pieces reads 0, 1, 2 up to 18; a duplicate or a gap would
        // shift some position.
        for (int k = 0; k < 19; ++k)
            ASSERT_EQ(sorted[static_cast<size_t>(k)], k);
        for (int p = 0; p < 4; ++p) {
            const std::string want =
                "res/puzzle2/0_" + std::to_string(order[static_cast<size_t>(p)]) + ".png";
            const std::string got = picturePath(play.loose(p));
            // Only the end of the path is compared, so a folder in front of "res/" does not
            // matter. The min() keeps the start of substr() from wrapping below zero when the path
            // is shorter than the wanted one.
            EXPECT_EQ(got.substr(got.size() - std::min(got.size(), want.size())), want) << "tray place " << p;
        }
        // The order is copied out here because the scene that owns it goes away with `play` at the
        // end of this pass.
        orders.push_back(order);
    }
    EXPECT_NE(orders[0], orders[1]);
}

}  // namespace
}  // namespace wl
