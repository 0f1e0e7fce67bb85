// Seeded replays of both puzzles at three screen sizes, read back from the trace: where each creature
// puzzle piece lands after its fly-out and where the scene puzzle's tray pieces lie, against the box
// of the corner button that a finger on them must not reach.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "game/creatures/creature_names.h"
#include "game/puzzle/piece_places.h"
#include "run_game.h"

namespace wavelorn_test {
namespace {

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
    double area() const { return w * h; }
};

Box boxOf(const nlohmann::json& line) {
    return {line.value("x", 0.0), line.value("y", 0.0), line.value("w", 0.0), line.value("h", 0.0)};
}

double shared(const Box& a, const Box& b) {
    const double w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
    const double h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0.0;
}

// The boxes a screen wrote: its corner button (the last one written before the screen came in) and
// its pieces by index.
struct ScreenBoxes {
    bool sawButton = false;
    Box button;
    std::vector<std::pair<int, Box>> pieces;
};

ScreenBoxes boxesOf(const std::vector<nlohmann::json>& trace, const std::string& screen) {
    ScreenBoxes out;
    Box lastButton;
    bool haveButton = false;
    for (const auto& line : trace) {
        if (!line.is_object()) continue;
        const std::string ev = line.value("ev", "");
        if (ev == "button" && line.value("name", "") == "corner") {
            lastButton = boxOf(line);
            haveButton = true;
        } else if (ev == "scene" && line.value("name", "") == screen) {
            out.sawButton = haveButton;
            out.button = lastButton;
        } else if (ev == "piece" && line.value("screen", "") == screen) {
            out.pieces.emplace_back(line.value("index", -1), boxOf(line));
        }
    }
    return out;
}

void expectOnScreenAndClear(const ScreenBoxes& got, double width, double height) {
    constexpr double kEps = 1e-3;  // points, float rounding of the game's boxes
    ASSERT_TRUE(got.sawButton);
    for (size_t i = 0; i < got.pieces.size(); ++i) {
        const auto& [index, b] = got.pieces[i];
        SCOPED_TRACE(testing::Message() << "piece " << index);
        EXPECT_GE(b.x, -kEps);
        EXPECT_GE(b.y, -kEps);
        EXPECT_LE(b.x + b.w, width + kEps);
        EXPECT_LE(b.y + b.h, height + kEps);
        EXPECT_LE(shared(b, got.button), kEps) << "under the corner button";
    }
}

TEST(PuzzleScatter, EveryPieceOnScreenClearOfTheButtonAndOfEachOther) {
    // Five creatures of different shapes and counts: crab (8), dolphin (wide, 8), sea turtle (9),
    // shark (10), swordfish (9); each run also opens a scene-puzzle level for its tray.
    const int creatures[] = {0, 1, 10, 14, 17};
    const struct { int w, h; } sizes[] = {{1280, 720}, {1024, 768}, {480, 320}};
    const fs::path dir = freshDir("puzzle-scatter");
    std::ofstream(dir / "play.txt") << "4000 go PuzzleGameScene\n"
                                       "6200 go Puzzle2GameScene\n"
                                       "7000 quit\n";
    int run = 0;
    for (const auto& size : sizes) {
        for (int creature : creatures) {
            ++run;
            const std::string name = wl::creatureName(creature);
            SCOPED_TRACE(testing::Message() << name << " at " << size.w << "x" << size.h);
            const fs::path trace = dir / ("trace" + std::to_string(run) + ".jsonl");
            const std::string args = "--headless --size " + std::to_string(size.w) + "x" +
                                     std::to_string(size.h) + " --seed " + std::to_string(run) +
                                     " --set curr_puzzle_select=" + std::to_string(creature) +
                                     " --set curr_puzzle2_select=" + std::to_string(run % 10) + " --store " +
                                     quoted(dir / "store.json") + " --script " + quoted(dir / "play.txt") +
                                     " --trace " + quoted(trace);
            ASSERT_EQ(runGame(args, dir / "stderr.txt"), 0) << readAll(dir / "stderr.txt");
            const std::vector<nlohmann::json> lines = readTrace(trace);

            const ScreenBoxes puzzle = boxesOf(lines, "PuzzleGameScene");
            const size_t n = wl::piecePlaces(creature).size();
            ASSERT_EQ(puzzle.pieces.size(), n);
            std::vector<int> indices;
            for (const auto& p : puzzle.pieces)
                indices.push_back(p.first);
            std::sort(indices.begin(), indices.end());
            for (size_t i = 0; i < n; ++i)
                EXPECT_EQ(indices[i], static_cast<int>(i));
            expectOnScreenAndClear(puzzle, size.w, size.h);
            for (size_t i = 0; i < n; ++i) {
                for (size_t j = 0; j < i; ++j) {
                    const Box& a = puzzle.pieces[i].second;
                    const Box& b = puzzle.pieces[j].second;
                    EXPECT_LE(shared(a, b), 0.25 * std::min(a.area(), b.area()) + 1e-3)
                        << "pieces " << puzzle.pieces[i].first << " and " << puzzle.pieces[j].first;
                }
            }

            const ScreenBoxes tray = boxesOf(lines, "Puzzle2GameScene");
            EXPECT_EQ(tray.pieces.size(), 4u);
            expectOnScreenAndClear(tray, size.w, size.h);
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wavelorn_test
