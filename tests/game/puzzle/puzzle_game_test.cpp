// The creature puzzle, played through the harness: the scatter, dragging and snapping, the gate of the
// first second and a half, the living creature at the end and the way on to the next puzzle.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/animation/particle_system.h"
#include "engine/animation/skeleton.h"
#include "engine/graphics/button.h"
#include "engine/graphics/image.h"
#include "engine/graphics/label.h"
#include "engine/graphics/texture.h"
#include "engine/scene/draw_list.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/puzzle_rules.h"
#include "puzzle_fixture.h"

namespace wl::test {
namespace {

// These indexes also appear in packedPuzzles(), so each of these creatures has a whole picture and
// pieces in the small pack; a test on a creature outside that list would find no pictures.
constexpr int kCrab = 0, kFish = 2, kSeaTurtle = 10, kSeal = 12, kShark = 14, kWhale = 19, kSubmarine = 20;

// Works out the expected scale independently of the scene: the smaller ratio wins, so the picture
// keeps its shape within 45% of the width and 75% of the height. On 1024 x 768 the limits are
// 460.8 by 576 points, so a 400 x 400 picture would get min(1.152, 1.44) = 1.152.
float pictureScale(int creature, Size visible) {
    Size p = puzzlePicture(creature);
    return std::min(0.45f * visible.width / p.width, 0.75f * visible.height / p.height);
}

// Looks at the direct children of the scene's layer, not of the game layer where the pieces live.
// The z order of 119 tells snap bursts from other particle systems, and a burst counts for as long
// as its node stays attached, whether or not it still emits.
int bursts(const PuzzleHarness& h) {
    int n = 0;
    for (const Ref<Node>& child : h.layer()->children())
        if (std::dynamic_pointer_cast<ParticleSystem>(child) && child->zOrder() == 119) ++n;
    return n;
}

// Looks at the same pieces at three moments: on opening, just before the gate at a second and a
// half, and after landing.
TEST(PuzzleGame, PiecesLieOnThePictureThenFlyToBothSides) {
    struct Case {
        // The left side gets half the pieces rounded down, so an odd one goes right: 7 split into
        // 3 and 4, 9 into 4 and 5.
        int creature, pieces, left;
    } cases[] = {{kSeal, 7, 3}, {kCrab, 8, 4}, {kFish, 9, 4}, {kShark, 10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(creatureName(c.creature));
        PuzzleHarness h(c.creature);
        h.run(PuzzleGameScene::createScene());
        PuzzleGameScene& game = h.puzzle();
        const Size v = h.game.visibleSize();
        const float s = pictureScale(c.creature, v);
        ASSERT_EQ(game.pieces(), c.pieces);
        EXPECT_NEAR(game.picture()->scale(), s, 1e-5);
        EXPECT_EQ(game.picture()->position(), Vec2(0.5f * v.width, 0.5f * v.height));
        EXPECT_EQ(h.host.count("sendEventScreen2"), 1);
        // Piece places are in picture pixels from its lower left corner, so a place becomes a
        // screen point by scaling it and adding the corner of the scaled box.
        const Rect box = game.picture()->boundingBox();
        for (int i = 0; i < c.pieces; ++i) {
            Ref<Node> piece = h.piece(100 + i);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->zOrder(), 101);  // loose, above the weed
            const PiecePlace& p = piecePlaces(c.creature)[static_cast<size_t>(i)];
            EXPECT_NEAR(piece->x(), box.minX() + s * p.x, 1e-3);
            EXPECT_NEAR(piece->y(), box.minY() + s * p.y, 1e-3);
        }
        EXPECT_FALSE(game.touchEnabled());

        // Stops just short of 1.5 s, where the pieces must not have moved at all, hence the exact
        // comparison. The 0.65 s that follow make 2.1 s in total, the same wait as openPuzzle().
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
            // The piece's centre against the picture's left edge decides the side. A piece left
            // over the picture falls into the other branch and fails the check there, so it cannot
            // pass unnoticed.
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

// Covers both ways past the gate: a tap on the button that comes too early, and a touch that
// begins before the gate opens and ends after it.
TEST(PuzzleGame, TouchesAndTheMenuButtonWaitForTheFirstSecondAndAHalf) {
    PuzzleHarness h(kCrab);
    h.run(PuzzleGameScene::createScene());
    Ref<Node> menu = h.layer()->childWithTag(PuzzleGameScene::kMenuTag);
    ASSERT_NE(menu, nullptr);
    h.game.tap(menu->position());
    // Other tests here see the new screen 0.6 s after a press that counts, so the same wait shows
    // that this one was ignored and not merely slow. The silence confirms it.
    h.game.stepSeconds(0.6f);
    EXPECT_EQ(h.screen(), "PuzzleGameScene");
    EXPECT_TRUE(h.played().empty());

    // Down on piece 0 at 1.3 s, still down while the pieces fly and land, up on its place.
    h.game.stepSeconds(0.65f);
    Ref<Node> piece = h.piece(100);
    const Vec2 place = h.puzzle().placeOf(0);
    h.game.stage().touchDown(piece->position());
    h.game.stepFrames(1);
    // The moves hold the touch down across the gate and the landing; touchEnabled() below confirms
    // that the gate has opened by the end.
    for (int i = 1; i <= 60; ++i) {
        h.game.stage().touchMove(place + Vec2(static_cast<float>(i), 0));
        h.game.stepFrames(1);
    }
    // Read after the sixty frames, when the piece has to be at rest: if it were still flying, the
    // exact comparison below would fail.
    const Vec2 landed = piece->position();
    // Letting go exactly on the place is the strictest trial: had the old touch taken hold of the
    // piece when the gate opened, this release would snap it and its tag would become 200.
    h.game.stage().touchMove(place);
    h.game.stepFrames(1);
    h.game.stage().touchUp(place);
    h.game.stepFrames(1);
    EXPECT_TRUE(h.puzzle().touchEnabled());
    EXPECT_EQ(piece->position(), landed);
    EXPECT_EQ(piece->tag(), 100);
    EXPECT_EQ(h.puzzle().placed(), 0);

    // From now on the button leads back to the chooser.
    h.game.tap(menu->position());
    // The audio record has not been cleared since the start, so a single entry also proves that
    // the early tap made no sound.
    EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/button.mp3"});
    h.game.stepSeconds(0.6f);
    EXPECT_EQ(h.screen(), "PuzzleSelectScene");
}

// Unlike the button, the key is not held back by the gate: it is pressed straight after opening,
// with no wait.
TEST(PuzzleGame, BackKeyLeadsToTheChooserAtOnce) {
    PuzzleHarness h(kCrab);
    h.run(PuzzleGameScene::createScene());
    h.game.back();
    EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/button.mp3"});
    h.game.stepSeconds(0.6f);
    EXPECT_EQ(h.screen(), "PuzzleSelectScene");
}

TEST(PuzzleGame, APieceSnapsOnlyStrictlyInsideATwentiethOfTheHeight) {
    // This is 38.4 points on the 768-point-high view. The cases lie half a point either side, at
    // 37.9 and 38.9, which leaves room for rounding. They run along the axes, so the offset's
    // length is the distance from the place.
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
        // A new puzzle for each case, because a snap changes the piece's tag, the placed count and
        // the sound record that the next case would check.
        PuzzleHarness h(kCrab);
        h.openPuzzle();
        const int i = 3;
        const Vec2 place = h.puzzle().placeOf(i);
        h.dropNear(i, c.offset);
        if (c.snaps) {
            // A snap moves the piece from the loose tags, which start at 100, to the placed tags,
            // which start at 200, so the old tag finds nothing. It also pulls the piece from up to
            // 37.9 points away onto its exact place.
            EXPECT_EQ(h.piece(100 + i), nullptr);
            Ref<Node> piece = h.piece(200 + i);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->position(), place);
            EXPECT_EQ(piece->zOrder(), 11);
            EXPECT_EQ(h.puzzle().placed(), 1);
            EXPECT_EQ(h.playedCount("res/snd/magic.mp3"), 1);
            EXPECT_EQ(bursts(h), 1);
        } else {
            // A miss leaves the piece loose where the finger dropped it; it does not fly back to
            // the side.
            Ref<Node> piece = h.piece(100 + i);
            ASSERT_NE(piece, nullptr);
            EXPECT_NEAR(piece->x(), place.x + c.offset.x, 0.01);
            EXPECT_NEAR(piece->y(), place.y + c.offset.y, 0.01);
            EXPECT_EQ(piece->zOrder(), 101);
            EXPECT_EQ(h.puzzle().placed(), 0);
            EXPECT_TRUE(h.played().empty());
        }
        EXPECT_EQ(h.puzzle().dragged(), -1);
    }
}

// The pack's pieces are solid 20 x 20 squares (19.9 points here), so their pictures fill their boxes:
// this shows the drawing order and the reach. The real pictures, mostly clear, are tried in the pack test.
TEST(PuzzleGame, AFingerTakesThePieceOnTopOrTheNearestWithinItsReach) {
    PuzzleHarness h(kCrab);
    // The pieces must have landed before they are laid out by hand, since touches are refused
    // until then and the flight would still be moving them.
    h.openPuzzle();
    const float reach = 0.04f * 768;  // 30.72 points
    // A column of pieces 70 points apart, and piece 3 on top of piece 1.
    for (int i = 0; i < 8; ++i)
        h.piece(100 + i)->setPosition(60, 60 + 70 * static_cast<float>(i));
    // Taking pieces 1 and 3 out of the column leaves gaps at y 130 and y 270; the first is used
    // below as a spot out of reach of its neighbours.
    h.piece(101)->setPosition(200, 300);
    h.piece(103)->setPosition(200, 300);
    h.piece(103)->setZOrder(PuzzleGameScene::kLoosePieceZ);  // as if just dropped: drawn above piece 1
    h.game.clearTrace();
    h.game.stage().touchDown({202, 302});
    h.game.stepFrames(1);
    EXPECT_EQ(h.puzzle().dragged(), 3);
    // A held piece rises one step above the loose ones at 101, and goes back to 101 when dropped,
    // as checked below.
    EXPECT_EQ(h.piece(103)->zOrder(), 102);
    ASSERT_EQ(h.game.lines("pick").size(), 1u);
    // Compares the whole line, so the field names and their order are fixed too. The time is
    // copied from the line itself because the test does not know it beforehand.
    EXPECT_EQ(h.game.lines("pick")[0].dump(), R"({"t":)" +
                                                  std::to_string(h.game.lines("pick")[0]["t"].get<int>()) +
                                                  R"(,"ev":"pick","screen":"PuzzleGameScene","index":3})");
    h.game.stage().touchMove({232, 302});
    h.game.stepFrames(1);
    h.game.stage().touchUp({232, 302});
    h.game.stepFrames(1);
    // The piece keeps its distance from the finger and does not jump to it: taken 2 points off its
    // centre and moved 30 to the right, it goes from 200 to 230 and stays at y 300.
    EXPECT_EQ(h.piece(103)->position(), Vec2(230, 300));
    EXPECT_EQ(h.piece(101)->position(), Vec2(200, 300));
    EXPECT_EQ(h.piece(103)->zOrder(), 101);

    // Near misses: piece 0 spans y 50 to 70 and piece 2 y 190 to 210, both x 50 to 70.
    struct Case {
        Vec2 at;
        // -1 means that nothing was taken. For example, the point (60, 80) is 10 points above
        // piece 0 and 110 below piece 2, so piece 0 wins, while (60, 182) is 8 points below piece
        // 2.
        int taken;
    } cases[] = {
        {{70 + reach - 1, 60}, 0},   // just within reach of its right edge
        {{70 + reach + 1, 60}, -1},  // just beyond
        {{60, 80}, 0},               // between pieces 0 and 2, nearer 0
        {{60, 182}, 2},              // nearer 2
        {{60, 130}, -1},             // where piece 1 lay: 60 points from both
        {{400, 400}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        h.game.clearTrace();
        h.game.stage().touchDown(c.at);
        h.game.stepFrames(1);
        EXPECT_EQ(h.puzzle().dragged(), c.taken);
        // A touch that finds no piece is traced too, with index -1, so a pick line exists in every
        // case. Clearing the trace first makes it the line at 0.
        EXPECT_EQ(h.game.lines("pick").at(0)["index"], c.taken);
        // Releasing at the point of the press leaves a taken piece where it was, so the next case
        // meets the same layout.
        h.game.stage().touchUp(c.at);
        h.game.stepFrames(1);
    }

    // Begun on empty space, the drag takes piece 0 along once the finger comes within reach of it.
    h.game.drag({160, 60}, {10, 60}, 0.5f);
    // The finger starts 90 points right of the piece's edge, beyond the 30.72 of reach. Picked up
    // near x 100, the piece would end near 60 - 90 = -30; the bound of 30 allows for a later
    // pick-up, as long as the finger has not yet passed x 40.
    EXPECT_LT(h.piece(100)->x(), 30);
    EXPECT_EQ(h.piece(100)->y(), 60);
}

// The sand-and-weed front stands before the picture, the placed pieces and, at the end, the creature
// and its board; the loose pieces lie above it, so none is half hidden in a bottom corner.
TEST(PuzzleGame, TheWeedStandsBeforeThePictureAndTheEndButBehindTheLoosePieces) {
    PuzzleHarness h(kCrab);
    h.openPuzzle();
    Node* game = h.puzzle().gameLayer();
    // Z order ranks children of the same parent, so the front has to be a child of the game layer,
    // beside the pieces, for the numbers to be comparable. The scene's own layer must therefore
    // not hold one.
    Ref<Node> front = game->childWithName("front");
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(front->zOrder(), 100);
    EXPECT_EQ(h.layer()->childWithName("front"), nullptr);
    EXPECT_LT(h.puzzle().picture()->zOrder(), 100);
    for (int i = 0; i < h.puzzle().pieces(); ++i)
        EXPECT_EQ(h.piece(100 + i)->zOrder(), 101) << i;
    h.dropNear(0, {0, 0});
    EXPECT_EQ(h.piece(200)->zOrder(), 11);
    for (int i = 1; i < h.puzzle().pieces(); ++i)
        h.dropNear(i, {0, 0});
    ASSERT_TRUE(h.puzzle().completed());
    EXPECT_LT(game->childWithTag(PuzzleGameScene::kCreatureTag)->zOrder(), 100);
    EXPECT_LT(game->childWithTag(PuzzleGameScene::kBoardTag)->zOrder(), 100);
    // Drawn in that order: the front's picture comes after the board's.
    h.game.snapshot();
    const std::string frontPicture = "res/menu/bg_menu_front.png", boardPicture = "res/puzzle/board.png";
    // The position in the draw list stands for the drawing order. Since -1 means not found, the
    // front would also come out later if the board were never drawn; the last check rules that
    // out.
    int frontAt = -1, boardAt = -1, n = 0;
    for (const DrawCommand& c : h.game.lastDrawList().commands()) {
        if (c.texture != nullptr && c.texture->path().find(frontPicture) != std::string::npos) frontAt = n;
        if (c.texture != nullptr && c.texture->path().find(boardPicture) != std::string::npos) boardAt = n;
        ++n;
    }
    EXPECT_GT(frontAt, boardAt);
    EXPECT_GE(boardAt, 0);
}

// The renderer may keep the only copy of a picture: the piece's mask then comes from its file.
TEST(PuzzleGame, APieceKnowsItsPictureAfterItsDecodedPixelsHaveGone) {
    namespace fs = std::filesystem;
    // Works on a copy, because puzzlePack() is built once per process and shared by the other
    // tests. The process id keeps simultaneous runs apart.
    const fs::path root = fs::temp_directory_path() / ("wavelorn-clear-piece-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(puzzlePack(), root, fs::copy_options::recursive);
    fixture::writePng(root / "res/puzzle/crab_0.png", 20, 20, 0x00000000);  // nothing to see
    {
        // The harness lives in an inner block so that it is gone before its asset folder is
        // removed.
        PuzzleHarness h(kCrab, 0, {1024, 768}, 1, root.string());
        std::shared_ptr<Texture> clear = h.game.textures().load("res/puzzle/crab_0.png");
        ASSERT_NE(clear, nullptr);
        const int lender = 0;
        // The lender hands back an empty image, so the mask cannot be made from it. This has to
        // happen before openPuzzle(), which creates the scene and its pieces.
        clear->lendPixels(&lender, [] { return Image(); });
        h.openPuzzle();
        // A finger on its box does not take it: there is nothing of it to see.
        h.piece(100)->setPosition(900, 100);
        h.game.stage().touchDown({900, 100});
        h.game.stepFrames(1);
        // Expects anything but piece 0 and not strictly -1, because another loose piece may lie
        // within reach of this point.
        EXPECT_NE(h.puzzle().dragged(), 0);
        h.game.stage().touchUp({900, 100});
        h.game.stepFrames(1);
    }
    fs::remove_all(root);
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

    // A piece snaps to its own place and no other: piece 1, held by its centre and dropped exactly
    // on place 0, stays loose and the count stays at 1.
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
    // The crab has eight pieces, so index 7 is the last. The drops are a point off each way, well
    // inside the snapping distance.
    for (int i = 0; i < 7; ++i)
        h.dropNear(i, {1, -1});
    EXPECT_EQ(bursts(h), 7);
    EXPECT_FALSE(h.puzzle().completed());
    h.dropNear(7, {0, 0});
    // Checked with no wait after the drop: completion and the creature come with the last snap,
    // while the latest sound is still that of the snap.
    EXPECT_TRUE(h.puzzle().completed());
    EXPECT_EQ(bursts(h), 8);
    EXPECT_EQ(h.playedCount("res/snd/magic.mp3"), 8);
    EXPECT_NE(h.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kCreatureTag), nullptr);
    EXPECT_EQ(h.played().back(), "res/snd/magic.mp3");
    // The two waits bracket the spoken name: still silent after 0.75 s, heard by 0.85 s.
    h.game.stepSeconds(0.75f);
    EXPECT_EQ(h.playedCount("res/snd/animal/crab_read.mp3"), 0);
    h.game.stepSeconds(0.1f);
    EXPECT_EQ(h.played().back(), "res/snd/animal/crab_read.mp3");
    // The clock stands on the first day, when no ad is due yet.
    EXPECT_EQ(h.host.count("showInterstitialAds"), 0);
}

TEST(PuzzleGame, TheCreatureComesAliveBesideItsNameBoard) {
    struct Case {
        int creature;
        float factor;
        // The board text is the record's name_vi with spaces dropped and hyphens then turned into
        // spaces. The order matters: the other way round, "Con Cua-Bien" would end as
        // "ConCuaBien".
        const char* text;
    } cases[] = {{kCrab, 1.0f, "ConCua Bien"}, {kSeaTurtle, 1.778f, "rua bien"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(creatureName(c.creature));
        PuzzleHarness h(c.creature);
        h.openPuzzle();
        const Size v = h.game.visibleSize();
        // Scale, centre and left edge are read before solving, because the picture starts to slide
        // as soon as the puzzle is complete.
        const float s = h.puzzle().picture()->scale();
        const Vec2 centre = h.puzzle().picture()->position();
        const float left = h.puzzle().picture()->boundingBox().minX();
        h.solve();
        ASSERT_TRUE(h.puzzle().completed());
        Node& layer = *h.puzzle().gameLayer();
        // Records follow the catalogue's order, not the creature index: the sea turtle is creature
        // 10 but the second record, so the lookup goes through recordIndex().
        const ItemsInfo& info = h.puzzle().catalogue()[static_cast<size_t>(h.puzzle().recordIndex())];
        EXPECT_EQ(info.name, creatureName(c.creature));

        Ref<Skeleton> animal = layer.childWithTagAs<Skeleton>(PuzzleGameScene::kCreatureTag);
        ASSERT_NE(animal, nullptr);
        const float cs = c.factor * s;
        EXPECT_EQ(animal->zOrder(), 10);
        EXPECT_NEAR(animal->scale(), cs, 1e-5);
        EXPECT_LT(animal->opacity(), 10);
        EXPECT_EQ(animal->animation().current(0), "idle");
        // The record's offset and height, scaled like the creature, shift its origin from the
        // picture's centre. For the crab, with x 10, y -5 and height 20, that is 10 units left and
        // 10 - 5 = 5 units down, times cs.
        const Vec2 start{centre.x - cs * info.rect.x, centre.y - cs * info.rect.h / 2 - cs * info.rect.y};
        EXPECT_NEAR(animal->x(), start.x, 3.0f);  // it has begun to slide during the frame
        EXPECT_NEAR(animal->y(), start.y, 1e-3);
        // The picture is hidden but not removed: it slides on with the creature, and its box
        // serves as the area to tap.
        EXPECT_FALSE(h.puzzle().picture()->visible());

        Ref<Node> board = layer.childWithTag(PuzzleGameScene::kBoardTag);
        ASSERT_NE(board, nullptr);
        EXPECT_EQ(board->zOrder(), 20);
        // Example on 1024 x 768: a picture filling the full 460.8 points of width has its left
        // edge at 281.6, so the scale is min(281.6 + 102.4, 633.6) / 200 = 1.92.
        const float boardScale = std::min(left + 0.1f * v.width, 0.825f * v.height) / kBoardPicture.height;
        EXPECT_NEAR(board->scale(), boardScale, 1e-5);
        // Puts the board's lower edge at 11% of the height, whatever its scale.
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
        // The label is a child of the board, so its position is in the board picture's own pixels:
        // (135, 156) of 300 x 200. The board's scale applies on top.
        EXPECT_EQ(label->position(), Vec2(0.45f * kBoardPicture.width, 0.78f * kBoardPicture.height));
        // The width is a divisor below, so an empty label has to stop the test here.
        ASSERT_GT(label->contentSize().width, 0.0f);
        // The text is fitted into 225 x 40 board pixels, and the tighter of the two ratios
        // decides.
        EXPECT_NEAR(label->scale(),
                    std::min(0.75f * kBoardPicture.width / label->contentSize().width,
                             0.2f * kBoardPicture.height / label->contentSize().height),
                    1e-5);

        Ref<Node> next = h.layer()->childWithTag(PuzzleGameScene::kNextTag);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next->zOrder(), 15);
        const Size nb = next->boundingBox().size;
        EXPECT_NEAR(nb.height, 0.1f * v.height, 1e-3);
        // At 0.55 of its own size from each edge, the button keeps a margin of a twentieth of its
        // size from the corner.
        EXPECT_EQ(next->position(), Vec2(v.width - 0.55f * nb.width, v.height - 0.55f * nb.height));

        h.game.stepSeconds(0.7f);
        const float slide = 0.2f * v.width;
        EXPECT_EQ(animal->opacity(), 255);
        EXPECT_NEAR(animal->x(), start.x + slide, 1e-3);
        EXPECT_NEAR(h.puzzle().picture()->x(), centre.x + slide, 1e-3);
        for (int i = 0; i < h.puzzle().pieces(); ++i) {
            Ref<Node> piece = layer.childWithTag(200 + i);
            EXPECT_EQ(piece->opacity(), 0);
            EXPECT_NEAR(piece->x(), h.puzzle().placeOf(i).x, 1e-3) << "moved with the picture";
        }
        // The board comes to rest midway between the screen's left edge and the picture's new left
        // edge, which has moved right by a fifth of the width.
        EXPECT_NEAR(board->x(), 0.5f * (left + 0.2f * v.width), 1e-3);
        EXPECT_NEAR(board->y(), boardY, 1e-3);
        EXPECT_EQ(next->opacity(), 255);
    }
}

TEST(PuzzleGame, TheEndShowsAnAdWhenOneIsDueAndRunsSilentlyWithTheSoundOff) {
    // Two days after the start an ad is due, in contrast to the first-day puzzle above.
    PuzzleHarness h(kSeal, 2);
    h.game.settings().setBool("sound_fx_enable", false);
    h.openPuzzle();
    h.solve();
    EXPECT_TRUE(h.puzzle().completed());
    EXPECT_EQ(h.host.count("showInterstitialAds"), 1);
    h.game.stepSeconds(1.0f);
    // One second is longer than the delay before the name, so the silence covers the name as well
    // as the snaps.
    EXPECT_TRUE(h.played().empty());
    EXPECT_EQ(h.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kCreatureTag)->opacity(), 255);
}

TEST(PuzzleGame, CreatureTapsPlayAReactionThenTheIdleLoopAndTheBoardRepeatsTheName) {
    struct Case {
        int creature;
        // The record's tap is the index of the first reaction in its track list, and the choice
        // runs from there to the end. The crab's 1 allows three tracks, the sea turtle's 3 just
        // the last, and the whale's 2 is past its two tracks.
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
        const Rect area = h.puzzle().picture()->boundingBox();
        const Vec2 onCreature{area.midX(), area.midY()};
        std::set<std::string> seen;
        // Ten taps give the crab's three reactions room to turn up, since the set seen must equal
        // the full set.
        for (int tap = 0; tap < 10; ++tap) {
            h.audio.clear();
            h.game.tap(onCreature);
            EXPECT_EQ(h.played(), std::vector<std::string>{"res/snd/animal/" + name + "_fx.mp3"});
            const std::string now(animal->animation().current(0));
            // A creature without a reaction still makes its sound on a tap, but goes on with its
            // idle loop.
            if (c.reactions.empty()) {
                EXPECT_EQ(now, "idle");
            } else {
                EXPECT_EQ(c.reactions.count(now), 1u) << now;
            }
            seen.insert(now);
            // The pack gives the reactions a length of one second, so 1.1 s is enough for the idle
            // loop to return before the next tap.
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
    // The submarine is the last puzzle, so next wraps round to the crab. It has no record of its
    // own, so its ending also runs on the crab's.
    struct Case {
        int from, to;
    } cases[] = {{kSubmarine, kCrab}, {kWhale, kSubmarine}};
    for (const Case& c : cases) {
        SCOPED_TRACE(creatureName(c.from));
        PuzzleHarness h(c.from);
        h.openPuzzle();
        h.solve();
        // Long enough for the button to appear, yet short of the 0.75 s before which the name
        // stays unspoken, so the button's click is the one sound after the clearing.
        h.game.stepSeconds(0.6f);
        h.audio.clear();
        Ref<Node> next = h.layer()->childWithTag(PuzzleGameScene::kNextTag);
        ASSERT_NE(next, nullptr);
        h.game.tap(next->position());
        // The new choice is already stored at the tap, before the screen changes; the next puzzle
        // and later the chooser both follow it.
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
        // The strip moves half a screen width per puzzle: on 1024 points the submarine, at 20,
        // puts it at -10240, and the crab leaves it at 0.
        EXPECT_NEAR(strip->x(), -0.5f * h.game.visibleSize().width * static_cast<float>(c.to), 1e-3);
    }
}

TEST(PuzzleGame, ADamagedStoredChoicePlaysTheCrab) {
    // 21 is the first index past the submarine, 57 is far beyond, and -4 lies below the range.
    for (int stored : {21, 57, -4}) {
        SCOPED_TRACE(stored);
        PuzzleHarness h;
        // Stored by hand because the harness constructor skips negative values, so passing it -4
        // would leave the setting unwritten.
        h.game.settings().setInt("curr_puzzle_select", stored);
        h.run(PuzzleGameScene::createScene());
        EXPECT_EQ(h.puzzle().selected(), kCrab);
        EXPECT_EQ(h.puzzle().pieces(), 8);
        EXPECT_EQ(h.puzzle().picture()->contentSize(), puzzlePicture(kCrab));
    }
}

}  // namespace
}  // namespace wl::test
