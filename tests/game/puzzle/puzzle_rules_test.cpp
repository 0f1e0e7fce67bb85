#include "game/puzzle/puzzle_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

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

TEST(PuzzleRules, DestinationStaysInItsStripAndOnScreen) {
    const Size piece{40, 60};
    // Picture from 300 to 700 on a screen 600 high: the left strip is r mod 280 + 10.
    EXPECT_EQ(pieceDestination(0, 0, 300, 700, piece, 600, false), Vec2(10, 30));
    EXPECT_EQ(pieceDestination(279, 539, 300, 700, piece, 600, false), Vec2(289, 569));
    EXPECT_EQ(pieceDestination(280, 540, 300, 700, piece, 600, true), Vec2(710, 30));
    // A margin narrower than half a piece, or a piece taller than the screen, draws nothing.
    EXPECT_EQ(pieceDestination(12345, 0, 20.5f, 700, piece, 600, false), Vec2(10, 30));
    EXPECT_EQ(pieceDestination(12345, 678, 10, 700, piece, 50, false), Vec2(10, 30));
    EXPECT_EQ(drawWithin(5, 0.99f), 0.0f);
    EXPECT_EQ(drawWithin(5, -3.0f), 0.0f);
    EXPECT_EQ(drawWithin(5, 3.7f), 2.0f);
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
