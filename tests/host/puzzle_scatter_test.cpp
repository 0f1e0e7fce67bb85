// Seeded replays of both puzzles at three screen sizes, read back from the trace: where each creature
// puzzle piece lands after its fly-out and where the scene puzzle's tray pieces lie, against the box
// of the corner button that a finger on them must not reach, and, for the creature puzzle, against
// the guide picture that shows where the pieces go.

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
    std::vector<std::pair<double, double>> places;  // "px", "py" of each piece line that has them
    bool sawGuide = false;
    bool guideFirst = false;  // the guide line came before every piece line
    Box guide;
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
        } else if (ev == "guide") {
            out.sawGuide = true;
            out.guideFirst = out.pieces.empty();
            out.guide = boxOf(line);
        } else if (ev == "piece" && line.value("screen", "") == screen) {
            out.pieces.emplace_back(line.value("index", -1), boxOf(line));
            if (line.contains("px") && line.contains("py"))
                out.places.emplace_back(line.value("px", 0.0), line.value("py", 0.0));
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

TEST(PuzzleScatter, EveryPieceOnScreenClearOfTheButtonAndOfThePicture) {
    // Five creatures of different shapes and counts: crab (8), dolphin (wide, 8), sea turtle (9),
    // shark (10), swordfish (9); each run also opens a scene-puzzle level for its tray.
    const int creatures[] = {0, 1, 10, 14, 17};
    const struct { int w, h; } sizes[] = {{1280, 720}, {1024, 768}, {480, 320}};
    const fs::path dir = freshDir("puzzle-scatter");
    int run = 0;
    for (const auto& size : sizes) {
        // A tap on the middle of the guide, where no loose piece lies, takes nothing.
        std::ofstream(dir / "play.txt") << "4000 go PuzzleGameScene\n"
                                        << "6000 tap " << size.w / 2 << " " << size.h / 2 << "\n"
                                        << "6200 go Puzzle2GameScene\n"
                                           "7000 quit\n";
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
            std::vector<int> picks;
            for (const auto& line : lines)
                if (line.is_object() && line.value("ev", "") == "pick")
                    picks.push_back(line.value("index", -2));
            EXPECT_EQ(picks, std::vector<int>{-1});
            const size_t n = wl::piecePlaces(creature).size();
            ASSERT_EQ(puzzle.pieces.size(), n);
            std::vector<int> indices;
            for (const auto& p : puzzle.pieces)
                indices.push_back(p.first);
            std::sort(indices.begin(), indices.end());
            for (size_t i = 0; i < n; ++i)
                EXPECT_EQ(indices[i], static_cast<int>(i));
            expectOnScreenAndClear(puzzle, size.w, size.h);
            // The guide's box comes as the pieces fly out; each piece says where it snaps, a point
            // of the guide; no centre lies over the guide while the strip beside it has room.
            ASSERT_TRUE(puzzle.sawGuide);
            EXPECT_TRUE(puzzle.guideFirst);
            const Box& g = puzzle.guide;
            EXPECT_NEAR(g.x + 0.5 * g.w, 0.5 * size.w, 0.01);
            ASSERT_EQ(puzzle.places.size(), n);
            for (size_t i = 0; i < n; ++i) {
                const Box& b = puzzle.pieces[i].second;
                const auto [px, py] = puzzle.places[i];
                SCOPED_TRACE(testing::Message() << "piece " << puzzle.pieces[i].first);
                EXPECT_TRUE(px >= g.x && px <= g.x + g.w && py >= g.y && py <= g.y + g.h);
                const double centre = b.x + 0.5 * b.w;
                if (g.x >= b.w) {
                    EXPECT_TRUE(centre < g.x || centre > g.x + g.w) << "centre over the guide";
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
