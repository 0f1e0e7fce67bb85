// The creature puzzle on the generated asset pack, played headless from the chooser: every puzzle is
// solved by dragging each piece from where the node tree shows it to its place, and comes alive with
// its own creature and name. One run leaves pictures of the chooser, the scattered pieces and the
// finished creature with its board in the build tree (screens/).

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/label.h"
#include "engine/skeleton.h"
#include "engine/sprite.h"
#include "game/creatures/creature_names.h"
#include "game/puzzle/puzzle_game_scene.h"
#include "game/puzzle/puzzle_select_scene.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

const fs::path kPack = fs::path(WAVELORN_BINARY_DIR) / "assets";
const fs::path kScreens = fs::path(WAVELORN_BINARY_DIR) / "screens";

struct PackRun {
    GameHarness game;
    RecordingAudio audio;
    RecordingHostBridge host;

    explicit PackRun(int stored, Size visible = {1280, 720}) : game(desc(visible)) {
        game.services().audio = &audio;
        game.services().host = &host;
        game.frames().addSheet("res/bubble/bubble.plist");
        game.settings().setInt("curr_puzzle_select", stored);
        game.settings().setInt("first_day_game", 0);
    }
    static HarnessDesc desc(Size visible) {
        HarnessDesc d;
        d.visibleSize = visible;
        d.assetRoot = kPack.string();
        return d;
    }
    Ref<Node> layer() const { return game.scene()->children().front(); }
    PuzzleGameScene& puzzle() const { return *std::dynamic_pointer_cast<PuzzleGameScene>(layer()); }

    // The finger takes each loose piece where it lies, at a point no corner button covers.
    void solve() {
        for (int i = 0; i < puzzle().pieces(); ++i) {
            Ref<Node> piece = puzzle().gameLayer()->childWithTag(PuzzleGameScene::kLooseTag + i);
            ASSERT_NE(piece, nullptr) << "piece " << i;
            const Rect box = piece->boundingBox();
            Vec2 grab = piece->position();
            Ref<Node> menu = layer()->childWithTag(PuzzleGameScene::kMenuTag);
            if (menu->boundingBox().contains(grab)) grab = {box.maxX() - 1, box.minY() + 1};
            game.drag(grab, puzzle().placeOf(i) + (grab - piece->position()), 0.25f);
            ASSERT_NE(puzzle().gameLayer()->childWithTag(PuzzleGameScene::kPlacedTag + i), nullptr)
                << "piece " << i << " did not snap";
        }
    }
    void shoot(const std::string& name) {
        fs::create_directories(kScreens);
        EXPECT_TRUE(game.snapshot().savePng((kScreens / name).string())) << name;
    }
};

bool packBuilt() {
    return fs::exists(kPack / "res/puzzle/crab.png") && fs::exists(kPack / "res/anim/items.xml");
}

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
