/*
 * Pins down the table that makePuzzle2Levels builds for the ten levels: the target point of each
 * piece, the overlay flags and the creatures that stand in for some pieces. The creature data is
 * spread over five lists that share the same level and entry index, so their sizes are compared
 * first and their contents row by row. The many target points are covered by checksums over the
 * whole table plus a few spot values. A deliberate change to a level therefore means updating the
 * counts, the sums and any row that names it.
 */
#include "game/puzzle2/levels.h"

#include <gtest/gtest.h>

namespace wl {
namespace {

// GoogleTest builds a new fixture object for each test, so every test starts with its own freshly
// made table and may change it without affecting the others.
class Puzzle2LevelsTest : public ::testing::Test {
  protected:
    Puzzle2Levels t = makePuzzle2Levels();
};

TEST_F(Puzzle2LevelsTest, TenLevelsWithTheirPieceCounts) {
    const int expected[] = {19, 17, 17, 17, 15, 16, 16, 15, 15, 14};
    ASSERT_EQ(t.levelCount(), kPuzzle2LevelCount);
    ASSERT_EQ(static_cast<int>(t.hasFrontLayer.size()), kPuzzle2LevelCount);
    int total = 0;
    for (int level = 0; level < kPuzzle2LevelCount; ++level) {
        EXPECT_EQ(t.pieceCount(level), expected[level]) << "level " << level;
        // The tray shows four pieces at the start, so every level needs at least four.
        EXPECT_GE(t.pieceCount(level), 4);
        total += t.pieceCount(level);
    }
    EXPECT_EQ(total, 161);
    // A level just outside either end, -1 or 10, has no pieces and must answer 0 instead of
    // reading past the list.
    EXPECT_EQ(t.pieceCount(-1), 0);
    EXPECT_EQ(t.pieceCount(kPuzzle2LevelCount), 0);
}

TEST_F(Puzzle2LevelsTest, TargetPointSumsAndSpotValues) {
    // The plain sums notice a changed coordinate but not two points that traded places. The
    // weighted sum also depends on the order.
    long sumX = 0, sumY = 0, weighted = 0;
    int n = 0;
    for (const std::vector<LevelPoint>& level : t.piecePositions) {
        for (const LevelPoint& p : level) {
            // The counter runs on across levels and starts at 1, so the very first point counts
            // too: (376, 189) adds 1 * (3 * 376 + 189) = 1317. With x and y swapped it would add
            // 943.
            ++n;
            sumX += static_cast<long>(p.x);
            sumY += static_cast<long>(p.y);
            weighted += n * static_cast<long>(3 * p.x + p.y);  // catches swapped points
        }
    }
    EXPECT_EQ(sumX, 40347);
    EXPECT_EQ(sumY, 24455);
    EXPECT_EQ(weighted, 11537948);

    struct Case {
        int level, piece;
        float x, y;
    };
    // The entries for levels 0, 4, 5 and 9 are the last piece of their level, for example piece 18
    // of 19, so a list that is too short or shifted is noticed at its end.
    const Case cases[] = {{0, 0, 376, 189}, {0, 18, 386, 300}, {1, 12, 439, 353}, {4, 14, 324, 364},
                          {5, 15, 31, 31},  {8, 7, 302, 24},   {9, 13, 467, 116}};
    for (const Case& c : cases) {
        // Checked access throws on a bad index, which fails the test instead of reading foreign
        // memory.
        const LevelPoint& p =
            t.piecePositions.at(static_cast<size_t>(c.level)).at(static_cast<size_t>(c.piece));
        EXPECT_EQ(p.x, c.x) << "level " << c.level << " piece " << c.piece;
        EXPECT_EQ(p.y, c.y) << "level " << c.level << " piece " << c.piece;
    }
}

TEST_F(Puzzle2LevelsTest, OnlyLevelsTwoAndThreeLackAnOverlay) {
    for (int level = 0; level < kPuzzle2LevelCount; ++level) {
        EXPECT_EQ(t.hasFrontLayer[static_cast<size_t>(level)], level != 2 && level != 3) << "level " << level;
    }
}

TEST_F(Puzzle2LevelsTest, CreatureListsRunInParallel) {
    const size_t levels = static_cast<size_t>(kPuzzle2LevelCount);
    // These five sizes are fatal checks because the loop below indexes the outer lists by level
    // without a bounds check.
    ASSERT_EQ(t.animNames.size(), levels);
    ASSERT_EQ(t.animPieces.size(), levels);
    ASSERT_EQ(t.animScales.size(), levels);
    ASSERT_EQ(t.animOffsets.size(), levels);
    ASSERT_EQ(t.animFlipped.size(), levels);
    // Creatures per level; they add up to the 17 checked after the loop.
    const size_t perLevel[] = {2, 2, 2, 2, 1, 2, 2, 2, 1, 1};
    int creatures = 0;
    for (size_t level = 0; level < levels; ++level) {
        const size_t n = t.animNames[level].size();
        EXPECT_EQ(n, perLevel[level]) << "level " << level;
        EXPECT_EQ(t.animPieces[level].size(), n) << "level " << level;
        EXPECT_EQ(t.animScales[level].size(), n) << "level " << level;
        EXPECT_EQ(t.animOffsets[level].size(), n) << "level " << level;
        EXPECT_EQ(t.animFlipped[level].size(), n) << "level " << level;
        for (size_t i = 0; i < n; ++i) {
            // A creature stands in for a real piece of its own level.
            EXPECT_LT(t.animPieces[level][i], t.pieceCount(static_cast<int>(level))) << "level " << level;
            EXPECT_GT(t.animScales[level][i], 0.0f);
            ++creatures;
        }
    }
    EXPECT_EQ(creatures, 17);
}

TEST_F(Puzzle2LevelsTest, CreatureRows) {
    struct Case {
        int level, entry;
        const char* name;
        int piece;
        float scale;
        LevelPoint offset;
        bool flipped;
    };
    // One row for each of the 17 creatures. Scale and offset belong to the entry, not to the name:
    // fish_10 appears at 0.75 in level 3 and at 0.6 in level 5. Level 0 replaces its last two
    // pieces, 17 and 18, while the other levels use piece 0 and, with a second creature, piece 1.
    const Case cases[] = {
        {0, 0, "alga", 17, 1.0f, {9, 8}, false},       {0, 1, "fish_1", 18, 0.2f, {48, 55}, false},
        {1, 0, "fish_2", 0, 0.15f, {125, 3}, false},   {1, 1, "fish_3", 1, 0.3f, {-51, 14}, true},
        {2, 0, "fish_4", 0, 0.4f, {0, 6}, true},       {2, 1, "fish_5", 1, 0.2f, {62, 31}, false},
        {3, 0, "fish_8", 0, 0.25f, {10, 9}, false},    {3, 1, "fish_10", 1, 0.75f, {-2, -2}, false},
        {4, 0, "fish_22", 0, 0.3f, {0, 14}, true},     {5, 0, "fish_10", 0, 0.6f, {-2, -2}, false},
        {5, 1, "fish_9", 1, 0.15f, {-4, 16}, false},   {6, 0, "fish_12", 0, 0.3f, {33, 1}, false},
        {6, 1, "fish_13", 1, 0.25f, {-33, 1}, true},   {7, 0, "fish_14", 0, 0.25f, {21, 11}, false},
        {7, 1, "fish_23", 1, 0.28f, {-22, 11}, true},  {8, 0, "fish_15", 0, 0.2f, {-9, 14}, false},
        {9, 0, "fish_16", 0, 0.25f, {101, 10}, false},
    };
    for (const Case& c : cases) {
        const size_t l = static_cast<size_t>(c.level), i = static_cast<size_t>(c.entry);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " entry " << c.entry);
        ASSERT_LT(i, t.animNames.at(l).size());
        EXPECT_EQ(t.animNames[l][i], c.name);
        EXPECT_EQ(t.animPieces[l][i], c.piece);
        // Scales such as 0.15 have no exact binary form, so they are compared with a small
        // tolerance. The offsets are whole numbers and must match exactly.
        EXPECT_FLOAT_EQ(t.animScales[l][i], c.scale);
        EXPECT_EQ(t.animOffsets[l][i].x, c.offset.x);
        EXPECT_EQ(t.animOffsets[l][i].y, c.offset.y);
        EXPECT_EQ(t.animFlipped[l][i], c.flipped);
    }
}

TEST_F(Puzzle2LevelsTest, EachCallGivesAnIndependentCopy) {
    // Spoils one number and empties one inner list, then asks for a second table. If the two
    // shared any of this storage, the new one would show -1 instead of 376 or have no names in
    // level 0.
    t.piecePositions[0][0].x = -1.0f;
    t.animNames[0].clear();
    Puzzle2Levels fresh = makePuzzle2Levels();
    EXPECT_EQ(fresh.piecePositions[0][0].x, 376.0f);
    EXPECT_EQ(fresh.animNames[0].size(), 2u);
}

}  // namespace
}  // namespace wl
