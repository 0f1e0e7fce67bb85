#pragma once
// A tiny asset pack for the scene puzzle and its chooser, with a screen of 1280 x 800 points on which
// the level pictures (512 x 400 pixels) are drawn at exactly twice their size, so every target point
// is a whole number of points: piece k of a level lands at (256 + 2 x, 2 y). Pieces and shadows are
// 40 x 40 pixels, which the tray draws 160 points tall. The creatures use the crab skeleton of the
// engine's fixtures with its walk renamed "Idle". With a recording audio engine and host bridge.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../menus/fixture_pack.h"
#include "engine/scene/stage.h"
#include "game/app/setting_keys.h"
#include "game/puzzle2/levels.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl::test {

constexpr Size kPuzzleScreen{1280, 800};
constexpr Size kLevelPicture{512, 400};  // pixels
constexpr Size kPiecePicture{40, 40};    // pixels
constexpr Size kEndMenuPicture{40, 40};
constexpr Size kEndNextPicture{64, 64};
constexpr Size kLevelCard{200, 160};

inline const std::string& puzzle2Pack() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("wavelorn-puzzle2-pack-" + std::to_string(::getpid()));
        fs::path res = dir / "res";
        auto png = [&](const std::string& name, Size s) {
            fixture::writePng(res / name, static_cast<int>(s.width), static_cast<int>(s.height));
        };
        png("menu/bg_menu.png", {400, 200});
        png("menu/btn_menu.png", kEndMenuPicture);
        png("menu/btn_next.png", kEndNextPicture);
        for (int i = 0; i < 10; ++i)
            png("menu/puzzle_" + std::to_string(i) + ".png", kLevelCard);
        png("puzzle2/bg_wood.png", {100, 400});
        png("puzzle2/bg_bar.png", {10, 400});
        const Puzzle2Levels levels = makePuzzle2Levels();
        for (int l = 0; l < levels.levelCount(); ++l) {
            const std::string stem = "puzzle2/" + std::to_string(l) + "_";
            png(stem + "bg.png", kLevelPicture);
            if (levels.hasFrontLayer[static_cast<size_t>(l)]) png(stem + "bg_front.png", kLevelPicture);
            for (int k = 0; k < levels.pieceCount(l); ++k) {
                png(stem + std::to_string(k) + ".png", kPiecePicture);
                png(stem + std::to_string(k) + "s.png", kPiecePicture);
            }
        }
        fixture::writeSheet(res / "bubble/bubble.plist", {{"bubble.png", 20, 20}});
        for (int i = 1; i <= 3; ++i)
            png("effect/sign" + std::to_string(i) + ".png", {8, 8});
        const fs::path media = fs::path(WAVELORN_SOURCE_DIR) / "tests/fixtures/media";
        const auto overwrite = fs::copy_options::overwrite_existing;
        fs::copy_file(media / "sparkle.plist", res / "effect/particle.plist", overwrite);
        fs::copy_file(media / "sparkle.plist", res / "effect/tap_particle.plist", overwrite);

        std::stringstream json;
        json << std::ifstream(media / "crab.json").rdbuf();
        std::string skeleton = json.str();
        skeleton.replace(skeleton.find("\"walk\""), 6, "\"Idle\"");
        fs::create_directories(res / "fish");
        fs::copy_file(media / "crab.png", res / "fish/crab.png", overwrite);
        for (const auto& names : levels.animNames) {
            for (const std::string& name : names) {
                std::ofstream(res / "fish" / (name + ".json")) << skeleton;
                fs::copy_file(media / "crab.atlas", res / "fish" / (name + ".atlas"), overwrite);
            }
        }
        return dir.string();
    }();
    return root;
}

struct Puzzle2Harness {
    GameHarness game;
    RecordingAudio audio;
    RecordingHostBridge host;

    // The clock starts on 2017-01-01 plus `days`.
    explicit Puzzle2Harness(uint64_t seed = 1, int days = 0) : game(desc(kPuzzleScreen, seed, days)) {
        game.services().audio = &audio;
        game.services().host = &host;
        game.frames().addSheet("res/bubble/bubble.plist");
        game.clearTrace();
    }

    static HarnessDesc desc(Size visible, uint64_t seed, int days) {
        HarnessDesc d;
        d.startMicros += days * 86400LL * 1000000;
        d.visibleSize = visible;
        d.assetRoot = puzzle2Pack();
        d.seed = seed;
        return d;
    }

    void storeLevel(int level) { game.settings().setInt(keys::kCurrPuzzle2Select, level); }
    void run(const Ref<Scene>& scene) {
        game.stage().runScene(scene);
        game.stepFrames(1);
    }
    Ref<Node> layer() const {
        Ref<Scene> scene = game.scene();
        return scene && scene->childCount() > 0 ? scene->children().front() : nullptr;
    }
    std::string screen() const { return game.scene() ? game.scene()->screenName() : std::string(); }
    // Positions built from fractions of the screen are whole points up to float rounding.
    static void expectAt(Vec2 got, Vec2 want) {
        EXPECT_NEAR(got.x, want.x, 1e-3f);
        EXPECT_NEAR(got.y, want.y, 1e-3f);
    }
    int playedCount(const std::string& path) const {
        auto p = audio.played();
        return static_cast<int>(std::count(p.begin(), p.end(), path));
    }
};

}  // namespace wl::test
