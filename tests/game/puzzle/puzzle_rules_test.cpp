#include "game/puzzle/puzzle_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/system/random.h"

namespace wl {
namespace {

TEST(PuzzleRules, SnapsOnlyStrictlyInsideATwentiethOfTheHeight) {
    // On a screen 800 points high the snap radius is 40 points.
    struct Case {
        Vec2 offset;
        bool snaps;
    } cases[] = {
        {{40, 0}, false},     {{-40, 0}, false},       {{0, 40}, false},
        {{0, -40}, false},    {{24, 32}, false},       {{39.99f, 0}, true},
        {{0, -39.99f}, true}, {{-23.9f, 31.9f}, true}, {{0, 0}, true},
    };
    const Vec2 place{300, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
        EXPECT_EQ(snapsInPlace(place + c.offset, place, 800), c.snaps);
    }
}

TEST(PuzzleRules, BoardNameDropsSpacesAndShowsHyphensAsSpaces) {
    EXPECT_EQ(boardName("con-cua"), "con cua");
    EXPECT_EQ(boardName("Con Cua-Bien"), "ConCua Bien");
    EXPECT_EQ(boardName(" ca - map "), "ca map");
    EXPECT_EQ(boardName(""), "");
}

TEST(PuzzleRules, TapReactionStaysInsideTheReactionTracks) {
    // tap 1 of 4 tracks: 1 + r mod 3.
    EXPECT_EQ(tapReaction(1, 4, 0), 1);
    EXPECT_EQ(tapReaction(1, 4, 5), 3);
    EXPECT_EQ(tapReaction(1, 4, 0xFFFFFFFFu), 1);
    // tap on the last track: always that one.
    for (uint32_t r : {0u, 7u, 123456789u})
        EXPECT_EQ(tapReaction(3, 4, r), 3);
    // A damaged record plays no reaction instead of dividing by zero or a negative count.
    EXPECT_EQ(tapReaction(4, 4, 9), -1);
    EXPECT_EQ(tapReaction(6, 4, 9), -1);
    EXPECT_EQ(tapReaction(-1, 4, 9), -1);
    EXPECT_EQ(tapReaction(0, 0, 9), -1);
}

TEST(PuzzleRules, StoredChoiceAndNextPuzzle) {
    struct Case {
        int stored, creature, next;
    } cases[] = {{0, 0, 1},  {7, 7, 8},  {19, 19, 20}, {20, 20, 0},
                 {21, 0, 1}, {57, 0, 1}, {-1, 0, 1},   {-300, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(puzzleFromStored(c.stored), c.creature);
        EXPECT_EQ(nextPuzzle(c.stored), c.next);
    }
}

ScatterField field(Size screen, float left, float right, Rect button = {}) {
    ScatterField f;
    f.screen = screen;
    f.pictureLeft = left;
    f.pictureRight = right;
    f.keepClear = button;
    return f;
}

TEST(PuzzleRules, AScatteredPieceLiesWhollyOnScreenInItsStrip) {
    const Size piece{40, 60};
    // Picture from 300 to 700 on a screen 1000 x 600: left centres r mod 270 + 20 (half a piece from
    // the edge up to a quarter piece from the picture), right ones from 710 up to 980.
    struct Case {
        uint32_t rx, ry;
        bool right;
        Vec2 centre;
    } cases[] = {{0, 0, false, {20, 30}},
                 {269, 539, false, {289, 569}},
                 {280, 540, true, {720, 30}},
                 {269, 1, true, {979, 31}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rx << ", " << c.ry << (c.right ? " right" : " left"));
        PieceScatter scatter(field({1000, 600}, 300, 700));
        EXPECT_EQ(scatter.place(c.rx, c.ry, piece, c.right), c.centre);
    }
    // A margin narrower than the piece, or a piece taller than the screen, still keeps it on screen.
    PieceScatter narrow(field({1000, 50}, 20.5f, 990));
    EXPECT_EQ(narrow.place(12345, 678, piece, false), Vec2(20, 25));
    EXPECT_EQ(narrow.place(12345, 678, piece, true), Vec2(980, 25));
    EXPECT_EQ(drawWithin(5, 0.99f), 0.0f);
    EXPECT_EQ(drawWithin(5, -3.0f), 0.0f);
    EXPECT_EQ(drawWithin(5, 3.7f), 2.0f);
}

// Points: the side of the widest square of box k that no other box covers (solid pieces).
float uncoveredSquare(const std::vector<Rect>& boxes, size_t k) {
    const Rect& b = boxes[k];
    const int w = static_cast<int>(b.size.width), h = static_cast<int>(b.size.height);
    std::vector<int> above(static_cast<size_t>(w) + 1, 0), here(above.size(), 0);
    int best = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Vec2 c{b.minX() + static_cast<float>(x) + 0.5f, b.minY() + static_cast<float>(y) + 0.5f};
            bool free = true;
            for (size_t j = 0; j < boxes.size() && free; ++j)
                if (j != k && boxes[j].contains(c)) free = false;
            const size_t i = static_cast<size_t>(x) + 1;
            here[i] = free ? 1 + std::min({above[i], here[i - 1], above[i - 1]}) : 0;
            best = std::max(best, here[i]);
        }
        std::swap(above, here);
    }
    return static_cast<float>(best);
}

TEST(PuzzleRules, ScatteredPiecesKeepThePictureAndTheButtonClearAndAFingerOfThemselvesInSight) {
    // Ten solid pieces of uneven sizes on three screens, for many seeds: every piece on screen, none
    // on the button, every centre in its strip, each with a finger-wide square (0.08 of the height, or
    // all of a smaller piece) no other piece covers, and the same draws give the same scatter.
    const Size sizes[] = {{70, 55}, {40, 90}, {60, 60}, {85, 40}, {50, 50},
                          {45, 70}, {66, 48}, {38, 38}, {75, 62}, {52, 80}};
    struct Screen {
        Size size;
        float left, right;
    } screens[] = {{{1280, 720}, 424, 856}, {{1024, 768}, 281, 743}, {{480, 320}, 132, 348}};
    for (const Screen& sc : screens) {
        const float bh = 0.1f * sc.size.height;
        const Rect button{0.05f * bh, sc.size.height - 1.05f * bh, bh, bh};
        const float shrink = sc.size.height < 400 ? 0.45f : 1.0f;
        const float finger = 0.08f * sc.size.height;
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            SCOPED_TRACE(testing::Message() << sc.size.width << "x" << sc.size.height << " seed " << seed);
            std::vector<Vec2> first;
            for (int run = 0; run < 2; ++run) {
                SeededRandom random(seed);
                ScatterField f = field(sc.size, sc.left, sc.right, button);
                f.finger = finger;
                PieceScatter scatter(f);
                std::vector<Vec2> centres;
                for (int i = 0; i < 10; ++i) {
                    const Size s{sizes[i].width * shrink, sizes[i].height * shrink};
                    const uint32_t rx = random.uniform32(), ry = random.uniform32();
                    centres.push_back(scatter.place(rx, ry, s, i % 2 == 1));
                }
                if (run == 1) {
                    EXPECT_EQ(centres, first);
                    break;
                }
                first = centres;
                const std::vector<Rect>& boxes = scatter.landed();
                for (size_t i = 0; i < boxes.size(); ++i) {
                    const Rect& b = boxes[i];
                    EXPECT_GE(b.minX(), 0.0f) << i;
                    EXPECT_GE(b.minY(), 0.0f) << i;
                    EXPECT_LE(b.maxX(), sc.size.width) << i;
                    EXPECT_LE(b.maxY(), sc.size.height) << i;
                    EXPECT_EQ(overlapArea(b, button), 0.0f) << i;
                    EXPECT_TRUE(i % 2 == 1 ? b.midX() > sc.right : b.midX() < sc.left) << i;
                    // A finger, or the whole of a smaller piece, less one sample of the scatter's grid.
                    const float own = std::min({finger, b.size.width, b.size.height});
                    EXPECT_GE(uncoveredSquare(boxes, i), own - finger / 12 - 1) << i;
                }
            }
        }
    }
}

TEST(PuzzleRules, AFullStripTakesTheLeastBadPlaceInItNeverThePicturesOrTheButtons) {
    // A strip hardly wider than one piece of 100 x 100 beside a picture from x = 125, the button over
    // its upper half. The second piece cannot keep off the first and the button both: it stays in the
    // strip, off the button, and moves along the first until each keeps a finger (16 points) in sight.
    const Rect button{0, 100, 100, 100};
    for (Size screen : {Size{400, 200}, Size{200, 200}}) {
        SCOPED_TRACE(screen.width);
        ScatterField f = field(screen, 125, screen.width, button);
        f.finger = 16;
        PieceScatter scatter(f);
        EXPECT_EQ(scatter.place(0, 0, {100, 100}, false), Vec2(50, 50));
        const Vec2 second = scatter.place(7, 99, {100, 100}, false);
        EXPECT_LE(second.x, 100.0f);  // a quarter piece clear of the picture
        EXPECT_EQ(second.y, 50.0f);
        EXPECT_EQ(overlapArea(scatter.landed()[1], button), 0.0f);
        EXPECT_GE(uncoveredSquare(scatter.landed(), 0), 16.0f);
        EXPECT_GE(uncoveredSquare(scatter.landed(), 1), 16.0f);
    }
    // A piece wider than its strip lies at the screen's edge, over the picture as little as it can.
    ScatterField f = field({400, 200}, 60, 340);
    PieceScatter scatter(f);
    EXPECT_EQ(scatter.place(5, 0, {100, 50}, false), Vec2(50, 25));
    EXPECT_EQ(scatter.place(5, 0, {100, 50}, true), Vec2(350, 25));
}

TEST(PuzzleRules, ShuffleSendsTheUpperHalfRight) {
    // 7 pieces: 3 left, 4 right; 8: 4 and 4; 9: 4 and 5; 10: 5 and 5 (an even count has no extra).
    struct Case {
        int n, left;
    } cases[] = {{7, 3}, {8, 4}, {9, 4}, {10, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        std::vector<uint32_t> draws;
        for (int i = 0; i < c.n; ++i)
            draws.push_back(static_cast<uint32_t>(i * 2654435761u));
        std::vector<int> order = shuffledOrder(c.n, draws);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < c.n; ++i)
            EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
        int left = static_cast<int>(
            std::count_if(order.begin(), order.end(), [&](int s) { return !fliesRight(s, c.n); }));
        EXPECT_EQ(left, c.left);
    }
    EXPECT_TRUE(shuffledOrder(0, {}).empty());
}

TEST(PuzzleRules, OnlyTheSeaTurtleIsDrawnLargerThanItsPicture) {
    EXPECT_FLOAT_EQ(creatureScale("sea_turtle", 0.5f), 0.889f);
    EXPECT_FLOAT_EQ(creatureScale("crab", 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(creatureScale("seahorse", 0.5f), 0.5f);
}

}  // namespace
}  // namespace wl
