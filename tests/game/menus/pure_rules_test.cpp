// Rules of the menus that need no screen: bubble geometry, card-strip arithmetic, the promotion grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/kit/ambient_bubbles.h"
#include "game/kit/card_strip_math.h"
#include "game/menus/promotions.h"

namespace wl {
namespace {

TEST(AmbientBubblePlan, SizeDurationAndTwinAtTheEdges) {
    const Size screen{1280, 720};
    struct Case {
        long r1, r2, r3;
        float height, duration, x;
        bool twin;
    };
    // The rows fit these rules: duration is 15 - r1 % 10, height is a tenth of the screen height
    // divided by 1 + r2 % 10, and x is r3 modulo four screen widths. For r1 = 5, r2 = 4, r3 = 5120
    // this gives 15 - 5 = 10 s, 72 / 5 = 14.4 and 5120 % 5120 = 0. A twin is wanted while x is
    // below one screen width.
    const Case cases[] = {
        {0, 0, 0, 72.0f, 15.0f, 0.0f, true},          // largest, slowest, twin
        {9, 9, 1279, 7.2f, 6.0f, 1279.0f, true},      // smallest, fastest, last x with a twin
        {19, 10, 1280, 72.0f, 6.0f, 1280.0f, false},  // first x without one
        {5, 4, 5119, 14.4f, 10.0f, 5119.0f, false},   // last x of the four widths
        {5, 4, 5120, 14.4f, 10.0f, 0.0f, true},       // the modulus wraps
    };
    for (const Case& c : cases) {
        BubblePlan plan = planBubble(c.r1, c.r2, c.r3, screen, 36.0f);
        SCOPED_TRACE(c.r3);
        EXPECT_FLOAT_EQ(plan.height, c.height);
        EXPECT_FLOAT_EQ(plan.scale, c.height / 36.0f);
        EXPECT_FLOAT_EQ(plan.duration, c.duration);
        EXPECT_FLOAT_EQ(plan.x, c.x);
        EXPECT_EQ(plan.twin, c.twin);
        // twinX is filled in even when twin is false, so callers have to look at twin before using
        // it.
        EXPECT_FLOAT_EQ(plan.twinX, c.x + 4 * 1280.0f);
        // The path does not depend on the random numbers: it runs from 100 below the screen to 4.5
        // screen heights, here 3240.
        EXPECT_FLOAT_EQ(plan.startY, -100.0f);
        EXPECT_FLOAT_EQ(plan.endY, 4.5f * 720.0f);
    }
}

TEST(AmbientBubblePlan, MissingFrameAndFractionalWidth) {
    // 1001 is chosen to hit the truncated modulus exactly; rounding 1001.6 up to 1002 would give x
    // = 1001 instead of 0.
    BubblePlan plan = planBubble(0, 0, 1001, {250.4f, 100}, 0.0f);
    EXPECT_FLOAT_EQ(plan.scale, 1.0f);  // no frame: no division by zero
    EXPECT_FLOAT_EQ(plan.x, 0.0f);      // 1001 mod trunc(1001.6) = 1001 mod 1001
}

TEST(CardStripMath, ScaleAndBaseScale) {
    // The scale falls by 0.3 for each half screen of distance, to either side: 0.9 - 0.3 = 0.6 at
    // 640, and 0.9 - 6 * 0.3 = -0.9 at 3840.
    EXPECT_FLOAT_EQ(cardScaleAt(0.9f, 0.0f, 1280), 0.9f);
    EXPECT_FLOAT_EQ(cardScaleAt(0.9f, 640.0f, 1280), 0.6f);
    EXPECT_FLOAT_EQ(cardScaleAt(0.9f, -640.0f, 1280), 0.6f);
    EXPECT_FLOAT_EQ(cardScaleAt(0.9f, 3 * 1280.0f, 1280), -0.9f);               // not clamped; far off-screen
    // The smaller of the two bounds wins. For a 500 x 400 card the height allows 468 / 400 = 1.17
    // and the width 704 / 500 = 1.41, so 1.17 is used. A card without a size gets 1 instead of a
    // division by zero.
    EXPECT_FLOAT_EQ(cardBaseScale(500, 400, 1280, 720), 0.65f * 720 / 400);     // height bound
    EXPECT_FLOAT_EQ(cardBaseScale(1000, 100, 1280, 720), 0.55f * 1280 / 1000);  // width bound
    EXPECT_FLOAT_EQ(cardBaseScale(0, 0, 1280, 720), 1.0f);
}

TEST(CardStripMath, RestSecondsAcrossTheHour) {
    std::tm t{};
    t.tm_min = 59;
    t.tm_sec = 59;
    EXPECT_EQ(minuteSecond(t), 3599);
    // The difference wraps at 3600: 1 - 3599 is negative, and adding 3600 gives 2.
    EXPECT_EQ(secondsSince(3599, 1), 2);  // a two-second rest over the hour still counts
    EXPECT_EQ(secondsSince(10, 11), 1);
    EXPECT_EQ(secondsSince(10, 10), 0);
}

TEST(CardStripMath, RestPosition) {
    const float w = 1280;
    const std::vector<float> cards = {640, 1280, 1920, 2560};
    struct Case {
        const char* name;
        float stripX, lastStep, startX, endX, rest;
    };
    // A card is at rest when its centre meets the screen's centre, so the rest position is 640
    // minus the card's x. At strip -900 the cards stand at -260, 380, 1020 and 1660; 380 is
    // nearest to 640, which is card 1 and -640. Past either end the finger decides and not the
    // strip: moving right (endX above startX) gives the first card, moving left the last.
    const Case cases[] = {
        {"at rest on card 1", -640, 0, 0, 0, -640},
        {"nearest without flick", -900, 0, 0, 0, -640},
        {"flick carries to card 2", -900, -40, 0, 0, -1280},
        {"tie goes to the later card", -320, 0, 0, 0, -640},
        {"far right falls back to the first", 2000, 0, 100, 900, 0},
        {"far left falls back to the last", -5000, 0, 900, 100, -1920},
        {"far left with a rightward finger", -5000, 0, 100, 900, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(stripRestX(cards, c.stripX, c.lastStep, w, c.startX, c.endX), c.rest);
    }
    // Without cards the strip stays where it is, whatever the flick.
    EXPECT_FLOAT_EQ(stripRestX({}, 12, 5, w, 0, 0), 12);
    // Half a second per screen width, in either direction: 640 of 1280 takes 0.25 s.
    EXPECT_FLOAT_EQ(glideSeconds(0, -1280, w), 0.5f);
    EXPECT_FLOAT_EQ(glideSeconds(-640, 0, w), 0.25f);
}

TEST(PromotionGrid, InstalledFilter) {
    struct Case {
        const char* name;
        std::vector<int> installed;
        std::vector<int> shown;
        int removed;
    };
    const Case cases[] = {
        {"none installed cuts the last", {}, {0, 1, 2, 3, 4, 5}, 6},
        {"entry 2 installed", {2}, {0, 1, 3, 4, 5, 6}, 2},
        {"only the first installed is dropped", {2, 4}, {0, 1, 3, 4, 5, 6}, 2},
        {"the last installed", {6}, {0, 1, 2, 3, 4, 5}, 6},
    };
    const std::vector<Promotion> all = promotionList();
    // The tables index entries up to 6, so the test stops here if the list changes size.
    ASSERT_EQ(all.size(), 7u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto installed = [&](const std::string& id) {
            for (int i : c.installed)
                if (all[static_cast<size_t>(i)].packageId == id) return true;
            return false;
        };
        PromotionGrid grid = choosePromotions(all, installed);
        EXPECT_EQ(grid.removedIndex, c.removed);
        ASSERT_EQ(grid.shown.size(), c.shown.size());
        for (size_t cell = 0; cell < c.shown.size(); ++cell) {
            EXPECT_EQ(grid.shown[cell].packageId, all[static_cast<size_t>(c.shown[cell])].packageId);
            // Cells before the removed entry keep their index and later ones move up by one: with
            // entry 2 removed, cell 1 is entry 1 and cell 2 is entry 3. With entry 6 removed no
            // cell moves.
            EXPECT_EQ(promotionStoreIndex(static_cast<int>(cell), grid.removedIndex), c.shown[cell]);
        }
    }
    EXPECT_TRUE(isCatalogueEntry(all[3]));
    EXPECT_EQ(std::count_if(all.begin(), all.end(), isCatalogueEntry), 1);
}

}  // namespace
}  // namespace wl
