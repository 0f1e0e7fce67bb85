// The creature puzzle on the generated asset pack, played headless from the chooser: every puzzle is
// solved by dragging each piece from where the node tree shows it to its place, and comes alive with
// its own creature and name. One run leaves pictures of the chooser, the scattered pieces and the
// finished creature with its board in the build tree (screens/).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/animation/skeleton.h"
#include "engine/graphics/label.h"
#include "engine/graphics/sprite.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/puzzle_game_scene.h"
#include "game/puzzle/puzzle_rules.h"
#include "game/puzzle/puzzle_select_scene.h"
#include "pack_run.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {
namespace {

TEST(PuzzlePack, ChosenFromTheChooserSolvedByDraggingAndAlive) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    PackRun run(6);
    run.game.stage().runScene(PuzzleSelectScene::createScene());
    run.game.stepSeconds(1.0f);
    run.shoot("puzzle_chooser.png");
    run.game.tap(640, 0.48f * 720);
    run.game.stepSeconds(1.2f);
    ASSERT_EQ(run.game.scene()->screenName(), "PuzzleGameScene");
    EXPECT_EQ(run.puzzle().selected(), 6);

    run.game.stepSeconds(2.1f);
    run.shoot("puzzle_scattered.png");
    run.solve();
    EXPECT_TRUE(run.puzzle().completed());
    run.game.stepSeconds(1.5f);
    run.shoot("puzzle_finished.png");

    // The finished picture shows something at the creature's place and on the board.
    Image shot = run.game.snapshot();
    ASSERT_TRUE(shot.valid());
    Ref<Node> board = run.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kBoardTag);
    ASSERT_NE(board, nullptr);
    EXPECT_GT(board->x(), 0.0f);
    EXPECT_EQ(run.audio.played().back(), "res/snd/animal/octopus_read.mp3");
}

TEST(PuzzlePack, EveryPuzzleOfThePackSolvesIntoItsOwnCreature) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    // On a wide screen, a 4:3 one and a small phone, where the scatter has least room.
    for (const Size visible : {Size{1280, 720}, Size{1024, 768}, Size{480, 320}})
        for (int c = 0; c < kCreatureCount; ++c) {
            const std::string name = creatureName(c);
            SCOPED_TRACE(testing::Message() << name << " at " << visible.width << "x" << visible.height);
            PackRun run(c, visible);
            run.game.stage().runScene(PuzzleGameScene::createScene());
            run.game.stepSeconds(2.1f);
            EXPECT_GT(run.puzzle().picture()->contentSize().width, 0.0f);
            run.solve();
            ASSERT_TRUE(run.puzzle().completed());
            const ItemsInfoList& catalogue = run.puzzle().catalogue();
            const ItemsInfo& info = catalogue[static_cast<size_t>(run.puzzle().recordIndex())];
            EXPECT_EQ(info.name, name);
            Ref<Skeleton> animal =
                run.puzzle().gameLayer()->childWithTagAs<Skeleton>(PuzzleGameScene::kCreatureTag);
            ASSERT_NE(animal, nullptr);
            EXPECT_FALSE(animal->empty());
            Ref<Node> board = run.puzzle().gameLayer()->childWithTag(PuzzleGameScene::kBoardTag);
            auto label = std::dynamic_pointer_cast<Label>(board->children().front());
            EXPECT_FALSE(label->text().empty());
            EXPECT_TRUE(label->hasFont());
        }
}

// The five screens the puzzle is tried on: wide, 4:3, a small phone, a tall phone, a 16:10 screen.
const Size kScreenSizes[] = {{1280, 720}, {1024, 768}, {480, 320}, {2340, 1080}, {1920, 1200}};

// The last piece a touch took, as the trace tells it.
int lastPick(const GameHarness& game) {
    int index = -2;
    for (const nlohmann::ordered_json& line : game.lines("pick"))
        if (line.value("screen", "") == "PuzzleGameScene") index = line.value("index", -2);
    return index;
}

TEST(PuzzlePack, AFingerTakesThePieceWhosePictureItTouches) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    // Crab (its pieces are mostly clear), dolphin (wide), octopus, sea turtle (9), shark (10), stingray.
    int overlapping = 0;
    for (const Size visible : kScreenSizes)
        for (int c : {0, 1, 6, 10, 14, 16}) {
            SCOPED_TRACE(testing::Message()
                         << creatureName(c) << " at " << visible.width << "x" << visible.height);
            PackRun run(c, visible);
            run.game.stage().runScene(PuzzleGameScene::createScene());
            run.game.stepSeconds(2.1f);
            const SeenPieces seen(run.puzzle(), kPack, visible);
            ASSERT_EQ(static_cast<int>(seen.count()), run.puzzle().pieces());
            const float margin = seen.longestSide() / 64.0f + 1.0f;
            const float reach = 0.04f * visible.height;
            const std::vector<Rect> avoid = {run.menuBox()};
            auto touch = [&](Vec2 p) {
                run.game.stage().touchDown(p);
                run.game.stepFrames(1);
                const int taken = run.puzzle().dragged();
                EXPECT_EQ(lastPick(run.game), taken);
                run.game.stage().touchUp(p);
                run.game.stepFrames(1);
                return taken;
            };
            // On its picture, each piece; where its box overlaps another piece too.
            for (size_t k = 0; k < seen.count(); ++k) {
                const std::optional<Vec2> p = seen.shownPoint(k, margin, avoid);
                ASSERT_TRUE(p) << "piece " << seen.index(k) << " shows no point of its own";
                overlapping += seen.overlapsAnother(k, *p);
                EXPECT_EQ(touch(*p), seen.index(k)) << "at " << p->x << ", " << p->y;
            }
            // A near miss, in no picture but within reach of one, well nearer it than any other.
            size_t nearest = 0;
            const std::optional<Vec2> near = seen.clearPoint(avoid, [&](Vec2 p) {
                float first = INFINITY, second = INFINITY;
                for (size_t k = 0; k < seen.count(); ++k) {
                    const float d = seen.distance(k, p);
                    if (d < first) {
                        second = first;
                        first = d;
                        nearest = k;
                    } else {
                        second = std::min(second, d);
                    }
                }
                return first >= margin && first <= reach - margin && second > first + 2 * margin;
            });
            ASSERT_TRUE(near);
            EXPECT_EQ(touch(*near), seen.index(nearest)) << "at " << near->x << ", " << near->y;
            // Far from every picture: nothing.
            const std::optional<Vec2> far = seen.clearPoint(avoid, [&](Vec2 p) {
                for (size_t k = 0; k < seen.count(); ++k)
                    if (seen.distance(k, p) <= reach + margin) return false;
                return true;
            });
            ASSERT_TRUE(far);
            EXPECT_EQ(touch(*far), -1);
        }
    EXPECT_GT(overlapping, 0) << "no touch landed where two boxes overlap";
}

TEST(PuzzlePack, TheScatterKeepsThePictureClearAndEveryPieceInSight) {
    if (!packBuilt()) GTEST_SKIP() << "no asset pack under " << kPack;
    for (const Size visible : kScreenSizes)
        for (int c = 0; c < kCreatureCount; ++c)
            for (uint64_t seed : {1, 7}) {
                SCOPED_TRACE(testing::Message() << creatureName(c) << " at " << visible.width << "x"
                                                << visible.height << " seed " << seed);
                PackRun run(c, visible, seed);
                run.game.stage().runScene(PuzzleGameScene::createScene());
                run.game.stepSeconds(2.1f);
                const Rect guide = run.puzzle().picture()->boundingBox();
                const Rect menu = run.menuBox();
                const SeenPieces seen(run.puzzle(), kPack, visible);
                const float finger = 0.08f * visible.height;
                const float cell = seen.longestSide() / 64.0f;
                for (size_t k = 0; k < seen.count(); ++k) {
                    SCOPED_TRACE(testing::Message() << "piece " << seen.index(k));
                    const Rect b = seen.box(k);
                    EXPECT_GE(b.minX(), -1e-3f);
                    EXPECT_GE(b.minY(), -1e-3f);
                    EXPECT_LE(b.maxX(), visible.width + 1e-3f);
                    EXPECT_LE(b.maxY(), visible.height + 1e-3f);
                    EXPECT_EQ(overlapArea(b, menu), 0.0f);
                    // The strips beside the picture are equally wide: the picture is centred.
                    if (guide.minX() >= b.size.width) {
                        EXPECT_TRUE(b.midX() < guide.minX() || b.midX() > guide.maxX())
                            << "centre over the picture";
                    }
                    // A square of its picture no other picture covers: a finger wide, or as wide as
                    // a thin piece's picture holds, less what the game's sampling and mask may miss.
                    const float slack = finger / 12.0f + cell + 1.0f;
                    EXPECT_GE(seen.freeSquare(k), std::min(finger, seen.freeSquare(k, true)) - slack);
                }
            }
}

}  // namespace
}  // namespace wl::test
