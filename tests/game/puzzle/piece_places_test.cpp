/*
 * Pins the table of piece places against numbers written out here: the pieces of each creature,
 * sums over the whole table, a few single points, and the empty answer for a creature outside the
 * list. A deliberate change to the table needs new numbers here too.
 */
#include "game/puzzle/piece_places.h"

#include "game/creatures/creature_names.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

TEST(PiecePlaces, PieceCountPerCreature) {
    // crab .. submarine, in creature-list order.
    const int expected[] = {8, 8, 9, 8, 8, 8, 8, 8, 8, 8, 9, 8, 7, 8, 10, 8, 7, 9, 8, 7, 7};
    ASSERT_EQ(static_cast<int>(piecePlaceTable().size()), kPuzzleCount);
    ASSERT_EQ(kPuzzleCount, kCreatureCount);
    for (int c = 0; c < kPuzzleCount; ++c) {
        EXPECT_EQ(pieceCount(c), expected[c]) << creatureName(c);
    }
}

TEST(PiecePlaces, TotalsAndSums) {
    int pieces = 0;
    long sumX = 0, sumY = 0, weighted = 0;
    for (const std::vector<PiecePlace>& row : piecePlaceTable()) {
        for (const PiecePlace& p : row) {
            ++pieces;
            // Each coordinate is cut to a whole number before it is added. In the weighted sum x
            // counts three times, so swapping x and y shows: (423, 308) gives 1577, (308, 423)
            // gives 1347.
            sumX += static_cast<long>(p.x);
            sumY += static_cast<long>(p.y);
            // Weighting by running position catches two points swapped or a row moved.
            weighted += pieces * static_cast<long>(3 * p.x + p.y);
        }
    }
    EXPECT_EQ(pieces, kPuzzlePieceTotal);
    EXPECT_EQ(sumX, 46800);
    EXPECT_EQ(sumY, 35860);
    EXPECT_EQ(weighted, 15533101);
}

TEST(PiecePlaces, SpotValues) {
    struct Case {
        int creature, piece;
        float x, y;
    };
    const Case cases[] = {
        {0, 0, 423, 308},  {0, 7, 230, 153},  {2, 8, 225, 141}, {8, 2, 347, 558},
        {13, 5, 657, 696}, {14, 9, 519, 217}, {16, 4, 127, 24}, {20, 6, 349, 440},
    };
    for (const Case& c : cases) {
        const PiecePlace& p = piecePlaces(c.creature).at(static_cast<size_t>(c.piece));
        EXPECT_EQ(p.x, c.x) << creatureName(c.creature) << " piece " << c.piece;
        EXPECT_EQ(p.y, c.y) << creatureName(c.creature) << " piece " << c.piece;
    }
}

// -1 and kPuzzleCount are the nearest indices outside the list on either side.
TEST(PiecePlaces, OutOfRangeCreatureHasNoPieces) {
    EXPECT_TRUE(piecePlaces(-1).empty());
    EXPECT_TRUE(piecePlaces(kPuzzleCount).empty());
    EXPECT_EQ(pieceCount(1000), 0);
}

}  // namespace
}  // namespace wl
