#pragma once
// The creature puzzle on the generated asset pack, with a recording audio engine and host bridge, and
// a finger that solves it by dragging each piece from where the node tree shows it to its place.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "game/puzzle/puzzle_game_scene.h"
#include "seen_pieces.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {

namespace fs = std::filesystem;

inline const fs::path kPack = fs::path(WAVELORN_BINARY_DIR) / "assets";
inline const fs::path kScreens = fs::path(WAVELORN_BINARY_DIR) / "screens";

struct PackRun {
    GameHarness game;
    RecordingAudio audio;
    RecordingHostBridge host;

    explicit PackRun(int stored, Size visible = {1280, 720}, uint64_t seed = 1) : game(desc(visible, seed)) {
        game.services().audio = &audio;
        game.services().host = &host;
        game.frames().addSheet("res/bubble/bubble.plist");
        game.settings().setInt("curr_puzzle_select", stored);
        game.settings().setInt("first_day_game", 0);
    }
    static HarnessDesc desc(Size visible, uint64_t seed) {
        HarnessDesc d;
        d.visibleSize = visible;
        d.seed = seed;
        d.assetRoot = kPack.string();
        return d;
    }
    Ref<Node> layer() const { return game.scene()->children().front(); }
    PuzzleGameScene& puzzle() const { return *std::dynamic_pointer_cast<PuzzleGameScene>(layer()); }

    Rect menuBox() const { return layer()->childWithTag(PuzzleGameScene::kMenuTag)->boundingBox(); }

    // The finger takes each loose piece where it shows its picture, away from the corner button.
    void solve() {
        for (int i = 0; i < puzzle().pieces(); ++i) {
            Ref<Node> piece = puzzle().gameLayer()->childWithTag(PuzzleGameScene::kLooseTag + i);
            ASSERT_NE(piece, nullptr) << "piece " << i;
            const SeenPieces seen(puzzle(), kPack, game.visibleSize());
            size_t k = 0;
            while (seen.index(k) != i)
                ++k;
            // The game's mask errs by up to one cell of 1/64 of the piece's longest side.
            const std::optional<Vec2> grab =
                seen.shownPoint(k, seen.longestSide() / 64.0f + 1.0f, {menuBox()});
            ASSERT_TRUE(grab) << "piece " << i << " shows nothing";
            game.drag(*grab, puzzle().placeOf(i) + (*grab - piece->position()), 0.25f);
            ASSERT_NE(puzzle().gameLayer()->childWithTag(PuzzleGameScene::kPlacedTag + i), nullptr)
                << "piece " << i << " did not snap";
        }
    }
    void shoot(const std::string& name) {
        fs::create_directories(kScreens);
        EXPECT_TRUE(game.snapshot().savePng((kScreens / name).string())) << name;
    }
};

inline bool packBuilt() {
    return fs::exists(kPack / "res/puzzle/crab.png") && fs::exists(kPack / "res/anim/items.xml");
}

}  // namespace wl::test
