#include "game/creatures/creature_names.h"

#include <gtest/gtest.h>

#include <set>

namespace wl {
namespace {

TEST(CreatureNames, FixedOrderOfTwentyOne) {
    const std::vector<std::string>& names = creatureNames();
    ASSERT_EQ(static_cast<int>(names.size()), kCreatureCount);
    // Spot the places other data is keyed by: the first, the ends of each column and the last.
    EXPECT_EQ(names[0], "crab");
    EXPECT_EQ(names[3], "ill");
    EXPECT_EQ(names[6], "octopus");
    EXPECT_EQ(names[7], "orca");
    EXPECT_EQ(names[8], "oyster_pearl");
    EXPECT_EQ(names[11], "seahorse");
    EXPECT_EQ(names[13], "sealion");
    EXPECT_EQ(names[14], "shark");
    EXPECT_EQ(names[19], "whale");
    EXPECT_EQ(names[20], "submarine");
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "names repeat";
}

TEST(CreatureNames, OutOfRangeIndexGivesEmptyName) {
    EXPECT_EQ(creatureName(0), "crab");
    EXPECT_EQ(creatureName(20), "submarine");
    EXPECT_EQ(creatureName(-1), "");
    EXPECT_EQ(creatureName(21), "");
}

}  // namespace
}  // namespace wl
