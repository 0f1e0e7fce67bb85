#pragma once
// A small asset pack for the creature puzzle and its chooser: the menu pictures, bubbles of three
// sizes (so a card's size tells its style), whole pictures and 20 x 20 pieces for a few creatures, the
// name board, the font and a catalogue whose creatures share one small skeleton with an idle track and
// three tap reactions. With a recording audio engine and host bridge, and steps that play the
// puzzle as a child would.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "../creatures/bubble_fixture.h"
#include "engine/graphics/sprite.h"
#include "game/puzzle/piece_places.h"
#include "game/puzzle/puzzle_game_scene.h"
#include "game/puzzle/puzzle_select_scene.h"

namespace wl::test {

constexpr float kPiecePixels = 20.0f;
constexpr Size kBoardPicture{300, 200};
inline float bubbleSide(int style) {
    return 80.0f + 10.0f * static_cast<float>(style);
}

// Creatures with pictures in the pack, by index: crab, fish, sea_turtle, seal, shark, whale, submarine.
inline const std::vector<int>& packedPuzzles() {
    static const std::vector<int> list = {0, 2, 10, 12, 14, 19, 20};
    return list;
}

// The whole picture of a packed creature reaches 40 pixels past its furthest piece place.
inline Size puzzlePicture(int creature) {
    float w = 0, h = 0;
    for (const PiecePlace& p : piecePlaces(creature)) {
        w = std::max(w, p.x);
        h = std::max(h, p.y);
    }
    return {std::ceil(w) + 40.0f, std::ceil(h) + 40.0f};
}

// The crab's record shows a display name with a space and a hyphen; the whale's `tap` points past its
// tracks; the submarine has no record, so it is drawn with the crab's.
inline const char* const kPuzzleCatalogue = R"(<items>
  <pos name="crab" name_vi="Con Cua-Bien" snd="" x="10" y="-5" w="40" h="20" anim="idle tap1 tap2 tap3" idle="0" tap="1" snd_type="0"/>
  <pos name="sea_turtle" name_vi="rua-bien" snd="" x="0" y="0" w="40" h="20" anim="idle tap1 tap2 tap3" idle="0" tap="3" snd_type="0"/>
  <pos name="whale" name_vi="ca-voi" snd="" x="0" y="0" w="40" h="20" anim="idle tap1" idle="0" tap="2" snd_type="0"/>
  <pos name="fish" name_vi="ca" snd="" x="0" y="0" w="40" h="20" anim="idle tap1" idle="0" tap="1" snd_type="0"/>
</items>
)";

inline const std::string& puzzlePack() {
    static const std::string root = [] {
        namespace fs = std::filesystem;
        fs::path dir = fs::temp_directory_path() / ("wavelorn-puzzle-pack-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::copy(bubblePack(), dir, fs::copy_options::recursive);
        fs::path res = dir / "res";
        auto png = [&](const std::string& name, Size s) {
            fixture::writePng(res / name, static_cast<int>(s.width), static_cast<int>(s.height));
        };
        for (int k = 0; k < 3; ++k) {
            png("bubble/bubble_" + std::to_string(k) + "0.png", {bubbleSide(k), bubbleSide(k)});
            png("bubble/bubble_" + std::to_string(k) + "1.png", {bubbleSide(k), bubbleSide(k)});
        }
        png("puzzle/board.png", kBoardPicture);
        for (int c : packedPuzzles()) {
            const std::string name = creatureName(c);
            png("puzzle/" + name + ".png", puzzlePicture(c));
            for (int i = 0; i < pieceCount(c); ++i)
                png("puzzle/" + name + "_" + std::to_string(i) + ".png", {kPiecePixels, kPiecePixels});
        }
        std::ofstream(res / "effect/tap_particle.plist")
            << "<plist version=\"1.0\"><dict><key>maxParticles</key><integer>20</integer>"
               "<key>duration</key><real>0.2</real><key>particleLifespan</key><real>0.5</real></dict></"
               "plist>\n";
        std::error_code ec;
        fs::create_directories(res / "fonts");
        fs::copy_file("/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf", res / "fonts/aachenb.ttf",
                      fs::copy_options::overwrite_existing, ec);

        // The crab skeleton with an idle loop and three one-second reactions.
        const fs::path media = fs::path(WAVELORN_SOURCE_DIR) / "tests/fixtures/media";
        std::ifstream in(media / "crab.json");
        nlohmann::json skeleton = nlohmann::json::parse(in);
        nlohmann::json& motions = skeleton["motions"];
        motions["idle"] = motions["walk"];
        for (const char* tap : {"tap1", "tap2", "tap3"}) {
            motions[tap] = motions["wave"];
            motions[tap]["length"] = 1.0;
        }
        for (const char* stem : {"crab", "sea_turtle", "whale", "fish"}) {
            std::ofstream(res / "anim" / (std::string(stem) + ".json")) << skeleton.dump();
            fs::copy_file(media / "crab.atlas", res / "anim" / (std::string(stem) + ".atlas"),
                          fs::copy_options::overwrite_existing);
        }
        std::ofstream(res / "anim/items.xml") << kPuzzleCatalogue;
        return dir.string();
    }();
    return root;
}

struct PuzzleHarness : BubbleHarness {
    // The clock starts on 1 January 2017, plus `daysOn` days. The first ad question was asked on the
    // 1st, so an ad is due from the next day on.
    explicit PuzzleHarness(int stored = -1, int daysOn = 0, Size visible = {1024, 768}, uint64_t seed = 1,
                           const std::string& root = puzzlePack())
        : BubbleHarness(visible, seed, (1483228800LL + 86400LL * daysOn) * 1000000, root) {
        if (stored >= 0) game.settings().setInt("curr_puzzle_select", stored);
        game.settings().setInt("first_day_game", 0);
    }

    PuzzleGameScene& puzzle() const { return *std::dynamic_pointer_cast<PuzzleGameScene>(layer()); }
    PuzzleSelectScene& chooser() const { return *std::dynamic_pointer_cast<PuzzleSelectScene>(layer()); }
    Ref<Node> piece(int tag) const { return puzzle().gameLayer()->childWithTag(tag); }

    // Opens the puzzle and waits until the pieces have landed.
    void openPuzzle() {
        run(PuzzleGameScene::createScene());
        game.stepSeconds(2.1f);
    }

    // Drags loose piece i from where it lies by `offset` from its place, and lets go.
    // The finger takes hold of the piece away from the corner buttons, which keep touches to themselves.
    void dropNear(int i, Vec2 offset) {
        Ref<Node> p = piece(PuzzleGameScene::kLooseTag + i);
        ASSERT_NE(p, nullptr) << "piece " << i;
        const Rect box = p->boundingBox();
        const Vec2 grab = grabPoint(box);
        game.drag(grab, puzzle().placeOf(i) + offset + (grab - p->position()), 0.2f);
    }

    Vec2 grabPoint(const Rect& box) const {
        const float in = 1.0f;
        const Vec2 candidates[] = {{box.midX(), box.midY()},
                                   {box.minX() + in, box.minY() + in},
                                   {box.maxX() - in, box.minY() + in},
                                   {box.minX() + in, box.maxY() - in},
                                   {box.maxX() - in, box.maxY() - in}};
        for (const Vec2& c : candidates) {
            bool covered = false;
            for (int tag : {PuzzleGameScene::kMenuTag, PuzzleGameScene::kNextTag}) {
                Ref<Node> button = layer()->childWithTag(tag);
                if (button && button->boundingBox().contains(c)) covered = true;
            }
            if (!covered) return c;
        }
        ADD_FAILURE() << "the piece lies under a button";
        return candidates[0];
    }

    // Puts every piece in its place, in index order.
    void solve() {
        for (int i = 0; i < puzzle().pieces(); ++i)
            dropNear(i, {0, 0});
    }
};

}  // namespace wl::test
