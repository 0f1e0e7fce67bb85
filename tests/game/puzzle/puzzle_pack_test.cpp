// The creature puzzle on the generated asset pack, played headless from the chooser: every puzzle is
// solved by dragging each piece from where the node tree shows it to its place, and comes alive with
// its own creature and name. One run leaves pictures of the chooser, the scattered pieces and the
// finished creature with its board in the build tree (screens/).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backends/recording_audio.h"
#include "engine/label.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/app/recording_host_bridge.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/puzzle_game_scene.h"
#include "game/puzzle/puzzle_select_scene.h"
#include "pack_run.h"
#include "support/harness.h"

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

}  // namespace
}  // namespace wl::test
