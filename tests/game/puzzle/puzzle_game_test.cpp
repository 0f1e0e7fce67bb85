// The creature puzzle, played through the harness: the scatter, dragging and snapping, the gate of the
// first second and a half, the living creature at the end and the way on to the next puzzle.

#include <gtest/gtest.h>

#include <set>

#include "engine/button.h"
#include "engine/label.h"
#include "engine/particle_system.h"
#include "engine/skeleton.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/puzzle_rules.h"
#include "puzzle_fixture.h"

namespace wl::test {
namespace {

// Indices into the creature list. All of them are in packedPuzzles(); a test for another creature
// needs its pictures added to the pack first.
constexpr int kCrab = 0, kFish = 2, kSeaTurtle = 10, kSeal = 12, kShark = 14, kWhale = 19, kSubmarine = 20;

// The scale that fits the whole picture into 45 % of the width and 75 % of the height; the tighter
// side decides. On 1024 x 768 the room is 460.8 x 576, so a 500 x 700 picture would get min(0.92,
// 0.82) = 0.82.
float pictureScale(int creature, Size visible) {
    Size p = puzzlePicture(creature);
    return std::min(0.45f * visible.width / p.width, 0.75f * visible.height / p.height);
}

// Counts the particle systems that are direct children of the scene's layer at z-order 119.
// Particles at another order, or deeper in the tree, are left out.
int bursts(const PuzzleHarness& h) {
    int n = 0;
    for (const Ref<Node>& child : h.layer()->children())
        if (std::dynamic_pointer_cast<ParticleSystem>(child) && child->zOrder() == 119) ++n;
    return n;
}

TEST(PuzzleGame, PiecesLieOnThePictureThenFlyToBothSides) {
    // `left` is half the pieces rounded down, so with an odd number the extra piece goes right: 7
    // pieces split 3 and 4, 9 split 4 and 5.
    struct Case {
        int creature, pieces, left;
    } cases[] = {{kSeal, 7, 3}, {kCrab, 8, 4}, {kFish, 9, 4}, {kShark, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(creatureName(c.creature));
        PuzzleHarness h(c.creature);
        // Run directly instead of through openPuzzle(), which would step 2.1 s and miss the pieces
        // lying in place.
        h.run(PuzzleGameScene::createScene());
        PuzzleGameScene& game = h.puzzle();
        const Size v = h.game.visibleSize();
        const float s = pictureScale(c.creature, v);
        ASSERT_EQ(game.pieces(), c.pieces);
        EXPECT_NEAR(game.picture()->scale(), s, 1e-5);
        EXPECT_EQ(game.picture()->position(), Vec2(0.5f * v.width, 0.5f * v.height));
        EXPECT_EQ(h.host.count("sendEventScreen2"), 1);
        // Piece places are measured in picture pixels from the lower left corner of the picture,
        // so the box's minimum corner plus the scaled place gives the position on screen.
        const Rect box = game.picture()->boundingBox();
        for (int i = 0; i < c.pieces; ++i) {
            Ref<Node> piece = h.piece(100 + i);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->zOrder(), 11);
            const PiecePlace& p = piecePlaces(c.creature)[static_cast<size_t>(i)];
            EXPECT_NEAR(piece->x(), box.minX() + s * p.x, 1e-3);
            EXPECT_NEAR(piece->y(), box.minY() + s * p.y, 1e-3);
        }
        EXPECT_FALSE(game.touchEnabled());

        // Just short of the second and a half at which the pieces leave. The next step brings the
        // total to 2.1 s, the same wait as in openPuzzle().
        h.game.stepSeconds(1.45f);
        EXPECT_EQ(h.piece(100)->position(), game.placeOf(0)) << "still lying in place";
        h.game.stepSeconds(0.65f);
        EXPECT_TRUE(game.touchEnabled());
        // Each piece wholly on screen, its centre a quarter piece clear of the picture, off the button.
        const Rect menu = h.layer()->childWithTag(PuzzleGameScene::kMenuTag)->boundingBox();
        int left = 0, right = 0;
        for (int i = 0; i < c.pieces; ++i) {
            Ref<Node> piece = h.piece(100 + i);
            const Rect pb = piece->boundingBox();
            const Size ps = pb.size;
            EXPECT_GE(pb.minY(), -1e-3f);
            EXPECT_LE(pb.maxY(), v.height + 1e-3f);
            EXPECT_GE(pb.minX(), -1e-3f);
            EXPECT_LE(pb.maxX(), v.width + 1e-3f);
            EXPECT_EQ(overlapArea(pb, menu), 0.0f) << "piece " << i;
            // The side is told by the piece's centre against the picture's left edge. Whatever is
            // not left of it must then clear the right edge, so a piece still over the picture
            // fails the check for the right side.
            if (piece->x() < box.minX()) {
                ++left;
                EXPECT_LT(piece->x(), box.minX() - 0.25f * ps.width);
            } else {
                ++right;
                EXPECT_GE(piece->x(), box.maxX() + 0.25f * ps.width - 1e-3);
            }
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.pieces - c.left);
    }
}

TEST(PuzzleGame, TouchesAndTheMenuButtonWaitForTheFirstSecondAndAHalf) {
    PuzzleHarness h(kCrab);
    h.run(PuzzleGameScene::createScene());
    Ref<Node> menu = h.layer()->childWithTag(PuzzleGameScene::kMenuTag);
    ASSERT_NE(menu, nullptr);
    // Tapped before the gate opens. The 0.6 s that follow are as long as the other tests give a
    // change of scene, so still being here with no sound played shows that the tap was ignored.
    h.game.tap(menu->position());
    h.game.stepSeconds(0.6f);
    EXPECT_EQ(h.screen(), "PuzzleGameScene");
    EXPECT_TRUE(h.played().empty());

    // Down on piece 0 at 1.3 s, still down while the pieces fly and land, up on its place.
    h.game.stepSeconds(0.65f);
    Ref<Node> piece = h.piece(100);
    const Vec2 place = h.puzzle().placeOf(0);
    h.game.stage().touchDown(piece->position());
    h.game.stepFrames(1);
    // The finger slides one unit per frame beside the empty place while the gate opens. A touch
    // begun too early must not turn into a drag, even when it is still down afterwards.
    for (int i = 1; i <= 60; ++i) {
        h.game.stage().touchMove(place + Vec2(static_cast<float>(i), 0));
        h.game.stepFrames(1);
    }
    const Vec2 landed = piece->position();
    h.game.stage().touchMove(place);
    h.game.stepFrames(1);
    h.game.stage().touchUp(place);
    h.game.stepFrames(1);
    EXPECT_TRUE(h.puzzle().touchEnabled());
    // Neither moved nor snapped by the release on its own place: the tag is still 100 + i, while a
    // placed piece carries 200 + i.
    EXPECT_EQ(piece->position(), landed);
    EXPECT_EQ(piece->tag(), 100);
    EXPECT_EQ(h.puzzle().placed(), 0);

    // From now on the button leads back to the chooser.
    h.game.tap(menu->position());
    // The list has been kept since the start of the test, so a single entry also shows that the
    // early tap and the long touch made no sound.
    EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/button.mp3"});
    h.game.stepSeconds(0.6f);
    EXPECT_EQ(h.screen(), "PuzzleSelectScene");
}

// The key is pressed before any time has been stepped, so it does not wait for the gate that holds
// back the menu button.
TEST(PuzzleGame, BackKeyLeadsToTheChooserAtOnce) {
    PuzzleHarness h(kCrab);
    h.run(PuzzleGameScene::createScene());
    h.game.back();
    EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/button.mp3"});
    h.game.stepSeconds(0.6f);
    EXPECT_EQ(h.screen(), "PuzzleSelectScene");
}

TEST(PuzzleGame, APieceSnapsOnlyStrictlyInsideATwentiethOfTheHeight) {
    // The snap radius on the 768-high screen is 38.4. The cases stand half a unit to either side
    // of it, 37.9 and 38.9, in four directions.
    const float r = 0.05f * 768;
    struct Case {
        Vec2 offset;
        bool snaps;
    } cases[] = {
        {{r - 0.5f, 0}, true},  {{0, -(r - 0.5f)}, true},  {{-(r - 0.5f), 0}, true},  {{0, r - 0.5f}, true},
        {{r + 0.5f, 0}, false}, {{0, -(r + 0.5f)}, false}, {{-(r + 0.5f), 0}, false}, {{0, r + 0.5f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        // A new harness for each case, so that the counts of placed pieces, sounds and bursts
        // start from zero.
        PuzzleHarness h(kCrab);
        h.openPuzzle();
        const int i = 3;
        const Vec2 place = h.puzzle().placeOf(i);
        h.dropNear(i, c.offset);
        if (c.snaps) {
            // Snapping moves the piece from tag 100 + i to 200 + i, so looking up the old tag must
            // find nothing. Its position is then exactly the place, not the point where it was
            // dropped.
            EXPECT_EQ(h.piece(100 + i), nullptr);
            Ref<Node> piece = h.piece(200 + i);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->position(), place);
            EXPECT_EQ(piece->zOrder(), 11);
            EXPECT_EQ(h.puzzle().placed(), 1);
            EXPECT_EQ(h.playedCount("res/snd/magic.mp3"), 1);
            EXPECT_EQ(bursts(h), 1);
        } else {
            Ref<Node> piece = h.piece(100 + i);
            ASSERT_NE(piece, nullptr);
            // Outside the radius the piece stays where it was let go. The small tolerance allows
            // for rounding in the grab offset.
            EXPECT_NEAR(piece->x(), place.x + c.offset.x, 0.01);
            EXPECT_NEAR(piece->y(), place.y + c.offset.y, 0.01);
            EXPECT_EQ(piece->zOrder(), 11);
            EXPECT_EQ(h.puzzle().placed(), 0);
            EXPECT_TRUE(h.played().empty());
        }
        EXPECT_EQ(h.puzzle().dragged(), -1);
    }
}

TEST(PuzzleGame, OverlappingPiecesGiveTheLowestIndexAndADragPicksUpWhatItCrosses) {
    PuzzleHarness h(kCrab);
    h.openPuzzle();
    // Lay the pieces out in a column, then put piece 3 on top of piece 1.
    for (int i = 0; i < 8; ++i)
        h.piece(100 + i)->setPosition(60, 60 + 70 * static_cast<float>(i));
    h.piece(101)->setPosition(200, 300);
    h.piece(103)->setPosition(200, 300);
    h.piece(103)->setZOrder(11);  // added later, so drawn above piece 1
    // The finger lands two units off the centre of both pieces. Moving it by 30 must move the
    // piece by 30, to (230, 300), without pulling its centre under the finger.
    h.game.stage().touchDown({202, 302});
    h.game.stepFrames(1);
    // The lower index wins although piece 3 is drawn on top. The held piece is raised to z-order
    // 12 and goes back to 11 on release.
    EXPECT_EQ(h.puzzle().dragged(), 1);
    EXPECT_EQ(h.piece(101)->zOrder(), 12);
    h.game.stage().touchMove({232, 302});
    h.game.stepFrames(1);
    h.game.stage().touchUp({232, 302});
    h.game.stepFrames(1);
    EXPECT_EQ(h.piece(101)->position(), Vec2(230, 300));
    EXPECT_EQ(h.piece(103)->position(), Vec2(200, 300));
    EXPECT_EQ(h.piece(101)->zOrder(), 11);

    // Begun on empty space, the drag takes piece 0 along once the finger reaches it.
    h.game.drag({130, 60}, {10, 60}, 0.5f);
    // Piece 0 lay at (60, 60) and would still be there if the moving finger had not picked it up.
    // The finger travels level with the piece, so y does not change.
    EXPECT_LT(h.piece(100)->x(), 30);
    EXPECT_EQ(h.piece(100)->y(), 60);
}

TEST(PuzzleGame, APlacedPieceStaysAndADropOnItDoesNotSnap) {
    PuzzleHarness h(kCrab);
    h.openPuzzle();
    h.dropNear(0, {0, 0});
    const Vec2 place0 = h.puzzle().placeOf(0);
    ASSERT_NE(h.piece(200), nullptr);
    // Over the picture, where no loose piece lies: the placed piece does not come along.
    h.game.drag(place0, place0 + Vec2(0, -60), 0.2f);
    EXPECT_EQ(h.piece(200)->position(), place0);
    EXPECT_EQ(h.puzzle().dragged(), -1);

    // A piece answers only to its own place: piece 1, dropped on the place of piece 0, stays loose
    // there and the count remains 1.
    h.game.drag(h.piece(101)->position(), place0, 0.2f);
    Ref<Node> one = h.piece(101);
    ASSERT_NE(one, nullptr);
    EXPECT_NEAR(one->x(), place0.x, 0.01);
    EXPECT_NEAR(one->y(), place0.y, 0.01);
    EXPECT_EQ(h.puzzle().placed(), 1);
}

TEST(PuzzleGame, EverySnapBurstsAndTheLastCompletesAtOnceWithTheNameSpokenLater) {
    PuzzleHarness h(kCrab);
    h.openPuzzle();
    // An offset of (1, -1) is about 1.4 units, well inside the snap radius.
    for (int i = 0; i < 7; ++i)
        h.dropNear(i, {1, -1});
    // The count reaches 7 and then 8 only if the earlier bursts are still children of the layer
    // when later pieces land.
    EXPECT_EQ(bursts(h), 7);
    EXPECT_FALSE(h.puzzle().completed());
    h.dropNear(7, {0, 0});
    EXPECT_TRUE(h.puzzle().completed());
    EXPECT_EQ(bursts(h), 8);
    EXPECT_EQ(h.playedCount("res/snd/magic.mp3"), 8);
    EXPECT_NE(h.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kCreatureTag), nullptr);
    EXPECT_EQ(h.played().back(), "res/snd/magic.mp3");
    // Brackets the spoken name: still silent 0.75 s after the last piece, heard by 0.85 s.
    h.game.stepSeconds(0.75f);
    EXPECT_EQ(h.playedCount("res/snd/animal/crab_read.mp3"), 0);
    h.game.stepSeconds(0.1f);
    EXPECT_EQ(h.played().back(), "res/snd/animal/crab_read.mp3");
    // The harness clock is still on the day of the first ad question, so no ad is due.
    EXPECT_EQ(h.host.count("showInterstitialAds"), 0);
}

TEST(PuzzleGame, TheCreatureComesAliveBesideItsNameBoard) {
    struct Case {
        int creature;
        // Spaces in the stored name are dropped and hyphens become spaces: "Con Cua-Bien" is shown
        // as "ConCua Bien".
        float factor;
        const char* text;
    } cases[] = {{kCrab, 1.0f, "ConCua Bien"}, {kSeaTurtle, 1.778f, "rua bien"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(creatureName(c.creature));
        PuzzleHarness h(c.creature);
        h.openPuzzle();
        const Size v = h.game.visibleSize();
        // Taken before solving, because finishing the puzzle slides the picture away from this
        // position.
        const float s = h.puzzle().picture()->scale();
        const Vec2 centre = h.puzzle().picture()->position();
        const float left = h.puzzle().picture()->boundingBox().minX();
        h.solve();
        ASSERT_TRUE(h.puzzle().completed());
        Node& layer = *h.puzzle().gameLayer();
        const ItemsInfo& info = h.puzzle().catalogue()[static_cast<size_t>(h.puzzle().recordIndex())];
        EXPECT_EQ(info.name, creatureName(c.creature));

        Ref<Skeleton> animal = layer.childWithTagAs<Skeleton>(PuzzleGameScene::kCreatureTag);
        ASSERT_NE(animal, nullptr);
        const float cs = c.factor * s;
        EXPECT_EQ(animal->zOrder(), 10);
        EXPECT_NEAR(animal->scale(), cs, 1e-5);
        EXPECT_LT(animal->opacity(), 10);
        EXPECT_EQ(animal->animation().current(0), "idle");
        // The record's rect shifts the skeleton off the picture's centre. The crab has x 10, y -5
        // and h 20, so at scale cs it starts at centre.x - 10 cs and centre.y - 10 cs + 5 cs,
        // which is centre.y - 5 cs.
        const Vec2 start{centre.x - cs * info.rect.x, centre.y - cs * info.rect.h / 2 - cs * info.rect.y};
        EXPECT_NEAR(animal->x(), start.x, 3.0f);  // it has begun to slide during the frame
        EXPECT_NEAR(animal->y(), start.y, 1e-3);
        EXPECT_FALSE(h.puzzle().picture()->visible());

        Ref<Node> board = layer.childWithTag(PuzzleGameScene::kBoardTag);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->zOrder(), 20);
        // The board's height is the picture's left margin plus a tenth of the width, capped at
        // 82.5 % of the screen height. A picture filling its 460.8 units of width leaves a margin
        // of 281.6, so the height is 384 and the scale 384 / 200 = 1.92.
        const float boardScale = std::min(left + 0.1f * v.width, 0.825f * v.height) / kBoardPicture.height;
        EXPECT_NEAR(board->scale(), boardScale, 1e-5);
        // The lower edge of the board rests at 11 % of the screen height, 84.48 on this screen,
        // whatever its scale.
        const float boardY = 0.11f * v.height + 0.5f * boardScale * kBoardPicture.height;
        EXPECT_NEAR(board->y(), boardY, 1e-3);
        EXPECT_LT(board->x(), 0.0f);
        ASSERT_EQ(board->childCount(), 1u);
        Ref<Label> label = std::dynamic_pointer_cast<Label>(board->children().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), c.text);
        EXPECT_EQ(label->desc().font, "fonts/aachenb.ttf");
        EXPECT_EQ(label->desc().size, 50);
        EXPECT_EQ(label->desc().outlineWidth, 4);
        EXPECT_EQ(label->desc().outlineColor, (Color4B{170, 100, 0, 255}));
        EXPECT_EQ(label->rotation(), -2.0f);
        EXPECT_EQ(label->position(), Vec2(0.45f * kBoardPicture.width, 0.78f * kBoardPicture.height));
        // Checked first because the fit below divides by the label's size. The text must fit a box
        // of 225 x 40 in the board's own pixels, and the tighter side sets the scale.
        ASSERT_GT(label->contentSize().width, 0.0f);
        EXPECT_NEAR(label->scale(),
                    std::min(0.75f * kBoardPicture.width / label->contentSize().width,
                             0.2f * kBoardPicture.height / label->contentSize().height),
                    1e-5);

        Ref<Node> next = h.layer()->childWithTag(PuzzleGameScene::kNextTag);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->zOrder(), 15);
        const Size nb = next->boundingBox().size;
        EXPECT_NEAR(nb.height, 0.1f * v.height, 1e-3);
        // Centred 0.55 of its own size in from the top right corner, which leaves a gap of 5 % of
        // the button. At 76.8 high that is 3.84 units above it.
        EXPECT_EQ(next->position(), Vec2(v.width - 0.55f * nb.width, v.height - 0.55f * nb.height));

        h.game.stepSeconds(0.7f);
        const float slide = 0.2f * v.width;
        EXPECT_EQ(animal->opacity(), 255);
        EXPECT_NEAR(animal->x(), start.x + slide, 1e-3);
        // The hidden picture slides along with the animal by a fifth of the width, 204.8 units
        // here.
        EXPECT_NEAR(h.puzzle().picture()->x(), centre.x + slide, 1e-3);
        for (int i = 0; i < h.puzzle().pieces(); ++i) {
            Ref<Node> piece = layer.childWithTag(200 + i);
            EXPECT_EQ(piece->opacity(), 0);
            // placeOf(i) is read again after the slide, so the faded pieces are compared with
            // their places as they are now.
            EXPECT_NEAR(piece->x(), h.puzzle().placeOf(i).x, 1e-3) << "moved with the picture";
        }
        // The board comes to rest halfway between the screen's left edge and the left edge of the
        // picture after its slide. With a margin of 281.6 that is 243.2.
        EXPECT_NEAR(board->x(), 0.5f * (left + 0.2f * v.width), 1e-3);
        EXPECT_NEAR(board->y(), boardY, 1e-3);
        EXPECT_EQ(next->opacity(), 255);
    }
}

TEST(PuzzleGame, TheEndShowsAnAdWhenOneIsDueAndRunsSilentlyWithTheSoundOff) {
    // Two days on, the clock is past the day of the first ad question, so an ad is due.
    PuzzleHarness h(kSeal, 2);
    h.game.settings().setBool("sound_fx_enable", false);
    h.openPuzzle();
    h.solve();
    EXPECT_TRUE(h.puzzle().completed());
    EXPECT_EQ(h.host.count("showInterstitialAds"), 1);
    // Longer than the 0.85 s by which the name is spoken with sound on, so the empty list covers
    // the name as well as the snaps.
    h.game.stepSeconds(1.0f);
    EXPECT_TRUE(h.played().empty());
    EXPECT_EQ(h.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kCreatureTag)->opacity(), 255);
}

TEST(PuzzleGame, CreatureTapsPlayAReactionThenTheIdleLoopAndTheBoardRepeatsTheName) {
    // The record's `tap` is the first track that may answer a tap. For the crab it is 1 of four
    // tracks, which leaves tap1 to tap3; for the turtle it is 3, which leaves tap3; the whale's 2
    // is past its two tracks, so the idle loop goes on.
    struct Case {
        int creature;
        std::set<std::string> reactions;  // empty: the record's tap is past its tracks
    } cases[] = {{kCrab, {"tap1", "tap2", "tap3"}}, {kSeaTurtle, {"tap3"}}, {kWhale, {}}};
    for (const Case& c : cases) {
        const std::string name = creatureName(c.creature);
        SCOPED_TRACE(name);
        PuzzleHarness h(c.creature);
        h.openPuzzle();
        h.solve();
        h.game.stepSeconds(1.0f);
        Ref<Skeleton> animal =
            h.puzzle().gameLayer()->childWithTagAs<Skeleton>(PuzzleGameScene::kCreatureTag);
        ASSERT_NE(animal, nullptr);
        // Read after the slide: the picture is hidden by now, but its box still marks where the
        // creature stands.
        const Rect area = h.puzzle().picture()->boundingBox();
        const Vec2 onCreature{area.midX(), area.midY()};
        std::set<std::string> seen;
        // Ten taps together must bring up every listed reaction. The harness uses the same seed on
        // each run, so the sequence can be repeated.
        for (int tap = 0; tap < 10; ++tap) {
            h.audio.clear();
            h.game.tap(onCreature);
            EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/animal/" + name + "_fx.mp3"});
            const std::string now(animal->animation().current(0));
            if (c.reactions.empty()) {
                EXPECT_EQ(now, "idle");
            } else {
                EXPECT_EQ(c.reactions.count(now), 1u) << now;
            }
            seen.insert(now);
            // Outlasts the reactions, which the pack sets to one second, so the idle loop must be
            // back before the next tap.
            h.game.stepSeconds(1.1f);
            EXPECT_EQ(animal->animation().current(0), "idle");
        }
        if (!c.reactions.empty()) {
            EXPECT_EQ(seen, c.reactions);
        }

        h.audio.clear();
        Ref<Node> board = h.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kBoardTag);
        h.game.tap(board->position());
        EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/animal/" + name + "_read.mp3"});
    }
}

TEST(PuzzleGame, NextOpensTheFollowingPuzzleAndTheChooserCentresIt) {
    // The submarine is the last creature, so its next puzzle wraps round to index 0; the whale
    // shows the ordinary step from 19 to 20.
    struct Case {
        int from, to;
    } cases[] = {{kSubmarine, kCrab}, {kWhale, kSubmarine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(creatureName(c.from));
        PuzzleHarness h(c.from);
        h.openPuzzle();
        h.solve();
        h.game.stepSeconds(0.6f);
        h.audio.clear();
        Ref<Node> next = h.layer()->childWithTag(PuzzleGameScene::kNextTag);
        ASSERT_NE(next, nullptr);
        h.game.tap(next->position());
        // The new choice is stored on the tap itself, before the scene has had time to change.
        EXPECT_EQ(h.game.settings().getInt("curr_puzzle_select", -1), c.to);
        EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/button.mp3"});
        h.game.stepSeconds(0.6f);
        ASSERT_EQ(h.screen(), "PuzzleGameScene");
        EXPECT_EQ(h.puzzle().selected(), c.to);
        EXPECT_FALSE(h.puzzle().completed());

        h.game.back();
        h.game.stepSeconds(0.6f);
        ASSERT_EQ(h.screen(), "PuzzleSelectScene");
        Ref<Node> strip = h.layer()->childWithTag(PuzzleSelectScene::kStripTag);
        // Cards are half a screen apart, so the strip moves left by 512 for each index: 0 for the
        // crab, -10240 for the submarine.
        EXPECT_NEAR(strip->x(), -0.5f * h.game.visibleSize().width * static_cast<float>(c.to), 1e-3);
    }
}

TEST(PuzzleGame, ADamagedStoredChoicePlaysTheCrab) {
    // 21 is the first index past the list, 57 lies far beyond it and -4 is below it.
    for (int stored : {21, 57, -4}) {
        SCOPED_TRACE(stored);
        PuzzleHarness h;
        // Written directly because the harness constructor skips negative values, so -4 would
        // never reach the settings.
        h.game.settings().setInt("curr_puzzle_select", stored);
        h.run(PuzzleGameScene::createScene());
        EXPECT_EQ(h.puzzle().selected(), kCrab);
        EXPECT_EQ(h.puzzle().pieces(), 8);
        EXPECT_EQ(h.puzzle().picture()->contentSize(), puzzlePicture(kCrab));
    }
}

}  // namespace
}  // namespace wl::test
