// No ads on the local calendar day of the first ad question, ads on every day after it.

#include "engine/system/clock.h"
#include "engine/system/settings.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "tests/game/app/app_fixture.h"

#include <gtest/gtest.h>

#include <ctime>

namespace wl {
namespace {

// Microseconds of a UTC date and time (the fake clock's local time is UTC).
int64_t at(int year, int month, int day, int hour = 12, int minute = 0) {
    // Zeroing the struct leaves the seconds at 0. The year counts from 1900 and the month from 0,
    // hence the two subtractions below.
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    // timegm reads the fields as UTC, so the result does not depend on the time zone of the
    // machine that runs the test.
    return static_cast<int64_t>(timegm(&t)) * 1000000;
}

using AdPacingTest = AppFixture;

// The rows fit (year - 2017) x 366 + days since 1 January. For 2020-12-31 that is 3 x 366 + 365 =
// 1463, and the next day is 4 x 366 = 1464. After a common year one number is skipped: 364 is
// followed by 366.
TEST_F(AdPacingTest, DayNumbersGiveEachYear366) {
    const struct {
        int year, month, day, number;
    } cases[] = {
        {2017, 1, 1, 0},    {2017, 1, 11, 10},    {2017, 12, 31, 364}, {2018, 1, 1, 366},
        {2016, 12, 31, -1}, {2020, 12, 31, 1463}, {2021, 1, 1, 1464},
    };
    for (const auto& c : cases) {
        fakeClock().set(at(c.year, c.month, c.day));
        EXPECT_EQ(GameApp::dayNumber(fakeClock().localTime()), c.number)
            << c.year << "-" << c.month << "-" << c.day;
    }
}

// The first question has a side effect: it stores today's number, and later answers are measured
// against it.
TEST_F(AdPacingTest, FirstDayHasNoAdsEveryLaterDayHas) {
    fakeClock().set(at(2026, 3, 14, 8));
    const int firstDay = GameApp::dayNumber(fakeClock().localTime());
    EXPECT_FALSE(GameApp::isShowAds());
    EXPECT_EQ(settings().getInt(keys::kFirstDayGame, -1), firstDay);

    fakeClock().set(at(2026, 3, 14, 23, 59));
    EXPECT_FALSE(GameApp::isShowAds());  // still the same day

    // Two minutes after the last question the answer turns, so it is the calendar date that counts
    // and not 24 hours passed.
    fakeClock().set(at(2026, 3, 15, 0, 1));
    EXPECT_TRUE(GameApp::isShowAds());
    fakeClock().set(at(2026, 9, 1));
    EXPECT_TRUE(GameApp::isShowAds());
    EXPECT_EQ(settings().getInt(keys::kFirstDayGame, -1), firstDay);  // never rewritten
}

// The lambda sets the clock once, and it stands still for the whole table. Today is 9 x 366 + 72 =
// 3366, so a stored 3396 is still ahead and gives no ads.
TEST_F(AdPacingTest, StoredDayDecides) {
    // The stored day stays as it is whatever the clock says; the answer is "stored day < today".
    const int today = GameApp::dayNumber([&] {
        fakeClock().set(at(2026, 3, 14));
        return fakeClock().localTime();
    }());
    const struct {
        const char* what;
        int stored;
        bool ads;
    } cases[] = {
        {"stored yesterday", today - 1, true},
        {"stored today", today, false},
        {"clock set back before the stored day", today + 30, false},
        {"stored day 0", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new store per row keeps the day of the row before from deciding this one.
        freshStore();
        settings().setInt(keys::kFirstDayGame, c.stored);
        EXPECT_EQ(GameApp::isShowAds(), c.ads);
        EXPECT_EQ(settings().getInt(keys::kFirstDayGame, -1), c.stored);
    }
}

// The numbers here are 3292 and 3294. The gap does no harm, since the answer rests on which number
// is larger and not on their difference.
TEST_F(AdPacingTest, TheYearTurnJumpsTwoDaysAndAdsFollow) {
    fakeClock().set(at(2025, 12, 31, 20));
    const int lastDay = GameApp::dayNumber(fakeClock().localTime());
    EXPECT_FALSE(GameApp::isShowAds());
    fakeClock().set(at(2026, 1, 1, 9));
    EXPECT_EQ(GameApp::dayNumber(fakeClock().localTime()), lastDay + 2);
    EXPECT_TRUE(GameApp::isShowAds());
}

// With the first-open flag set and no day stored, the first question stores 10 instead of today's
// number. That is 2017-01-11 in the table above, long before the clock's date, so ads are due on
// the very first question.
TEST_F(AdPacingTest, AnEarlierFirstOpenMakesAdsDueAtOnce) {
    settings().setBool(keys::kIsFirstOpen, true);
    fakeClock().set(at(2026, 3, 14));
    EXPECT_TRUE(GameApp::isShowAds());
    EXPECT_EQ(settings().getInt(keys::kFirstDayGame, -1), 10);

    // Only a first question looks at it: a day already stored is kept.
    freshStore();
    // The day has to be stored before the question is asked; otherwise the flag would make it 10
    // and ads would show.
    settings().setInt(keys::kFirstDayGame, GameApp::dayNumber(fakeClock().localTime()));
    settings().setBool(keys::kIsFirstOpen, true);
    EXPECT_FALSE(GameApp::isShowAds());
}

TEST_F(AdPacingTest, TheFirstDayIsOnDiskAfterTheFirstQuestion) {
    fakeClock().set(at(2026, 3, 14));
    GameApp::isShowAds();
    // A second store reads the file itself, so a day held just in the memory of the first one
    // would come back as -1.
    Settings reopened(settings().path());
    EXPECT_EQ(reopened.getInt(keys::kFirstDayGame, -1), GameApp::dayNumber(fakeClock().localTime()));
}

TEST_F(AdPacingTest, WithoutAClockOrAStoreNoAds) {
    Clock* clock = services().clock;
    services().clock = nullptr;
    EXPECT_FALSE(GameApp::isShowAds());
    EXPECT_EQ(settings().getInt(keys::kFirstDayGame, -1), -1);
    // The clock goes back before the store is taken away, so that the second answer can come from
    // the missing store alone. From there on settings() must not be called, because it
    // dereferences the pointer that is now null.
    services().clock = clock;
    services().settings = nullptr;
    EXPECT_FALSE(GameApp::isShowAds());
}

}  // namespace
}  // namespace wl
