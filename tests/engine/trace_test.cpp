#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/system/clock.h"
#include "engine/system/random.h"
#include "engine/system/trace.h"

namespace wl {
namespace {

TEST(Trace, StampsGameTimeAndKeepsFieldOrder) {
    std::vector<std::string> lines;
    Trace t;
    t.write("ignored");  // no sink: nothing happens
    t.setSink([&](const std::string& l) { lines.push_back(l); });
    t.write("sound", {{"path", "res/snd/pop1.mp3"}, {"loop", false}, {"handle", 3}});
    // Sixty steps must read as 1000 ms; cutting each step to whole milliseconds would give 60 x 16
    // = 960.
    for (int i = 0; i < 60; ++i)
        t.advance(0.016666668f);
    t.write("quit");
    t.setMillis(2500);
    t.missing("texture", "bad\xff.png");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], R"({"t":0,"ev":"sound","path":"res/snd/pop1.mp3","loop":false,"handle":3})");
    EXPECT_EQ(lines[1], R"({"t":1000,"ev":"quit"})");
    // Invalid text is replaced rather than thrown.
    EXPECT_EQ(lines[2].rfind(R"({"t":2500,"ev":"missing","kind":"texture","name":"bad)", 0), 0u);
}

TEST(Random, NonNegativeMatchesLrand48AndUniformIsSeeded) {
    for (uint64_t seed : {0ULL, 1ULL, 12345ULL, 0xFFFFFFFFULL}) {
        SeededRandom r(seed);
        ::srand48(static_cast<long>(seed));
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(r.nonNegative(), ::lrand48()) << seed;
    }
    SeededRandom a(7), b(7), c(8);
    uint32_t x = a.uniform32();
    EXPECT_EQ(x, b.uniform32());
    EXPECT_NE(x, c.uniform32());
    // Both halves of the range come up.
    int high = 0;
    // The seed is fixed, so the count is the same on every run. A generator that yields 31 bits,
    // as lrand48 does, would leave it at 0.
    for (int i = 0; i < 1000; ++i)
        high += a.uniform32() >= 0x80000000u;
    EXPECT_GT(high, 400);
    EXPECT_LT(high, 600);
}

TEST(Clock, FakeClockAdvancesAndReadsItsCalendarInUtc) {
    FakeClock c(1483228800LL * 1000000);  // 2017-01-01 00:00:00
    c.advance(36.0 * 3600 + 0.5);
    EXPECT_EQ(c.wallSeconds(), 1483228800LL + 36 * 3600);
    std::tm tm = c.localTime();
    EXPECT_EQ(tm.tm_year, 117);
    EXPECT_EQ(tm.tm_mday, 2);
    EXPECT_EQ(tm.tm_hour, 12);
    // Frames of 1/60 s add up to their sum, without losing the part below a microsecond each time.
    FakeClock frames(0);
    for (int i = 0; i < 216000; ++i)
        frames.advance(0.016666668f);
    EXPECT_NEAR(static_cast<double>(frames.wallMicros()), 3600.0e6, 200.0);
    SystemClock sys;
    EXPECT_GT(sys.wallSeconds(), 1483228800LL);
}

}  // namespace
}  // namespace wl
