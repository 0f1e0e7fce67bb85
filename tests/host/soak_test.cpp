// A careless child plays the whole game headless for game minutes: no crash, no sanitizer report,
// every screen reached, and the live nodes and resident memory back near where they started on every
// return to the main menu. WAVELORN_SOAK_MINUTES sets the length (5 by default; 30 for the long soak).

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

// Resident memory a return may stand above the baseline, megabytes: heap pages the allocator keeps for
// reuse (up to 6 MB over 30 minutes in the debug build) and, under a sanitizer, its allocator's size
// classes and AddressSanitizer's 16 MB quarantine, which holds the pictures let go of last and keeps
// freed blocks from being reused at once (some 30 MB after 30 minutes, rising slowly). Were every
// picture kept, a long run would grow by some 90 MB.
constexpr long kAllocatorSlackMegabytes = 16;
constexpr long kSanitizerSlackMegabytes = 32;

bool underAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#endif
#endif
    return false;
}

bool underThreadSanitizer() {
#if defined(__SANITIZE_THREAD__)
    return true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
    return true;
#endif
#endif
    return false;
}

double soakMinutes() {
    const char* env = std::getenv("WAVELORN_SOAK_MINUTES");
    if (env != nullptr && std::atof(env) > 0.0) return std::atof(env);
    return 5.0;
}

TEST(MonkeySoak, EveryScreenWithoutGrowthOrQuit) {
    const fs::path dir = freshDir("soak");
    const fs::path trace = dir / "trace.jsonl", err = dir / "stderr.txt";
    const std::string args = "--monkey " + std::to_string(soakMinutes()) + " --seed 7 --size 1280x720" +
                             " --trace " + quoted(trace) + " --store " + quoted(dir / "store.json");
    // AddressSanitizer holds freed memory back in a quarantine of 256 MB by default, which would read
    // as growth here; a small one still catches a use after free of anything freed in the last frames.
    // The sanitizers' allocators hand free pages back only every few seconds of real time, and the
    // run's minutes pass in seconds: at once, as glibc's malloc_trim does for the plain build.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const char* tsan = std::getenv("TSAN_OPTIONS");
    const std::string releaseAtOnce = ":allocator_release_to_os_interval_ms=0";
    const std::string env = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":quarantine_size_mb=16" +
                            releaseAtOnce + "' TSAN_OPTIONS='" + (tsan ? tsan : "") + releaseAtOnce + "'";
    ASSERT_EQ(runGame(args, err, env), 0) << readAll(err);
    EXPECT_FALSE(complains(readAll(err))) << readAll(err);

    const auto lines = readTrace(trace);
    int quits = 0, parentQuits = 0;
    std::vector<nlohmann::json> returns;
    for (const auto& j : lines) {
        ASSERT_TRUE(j.is_object()) << "a trace line that is not JSON";
        const std::string ev = j.value("ev", "");
        if (ev == "monkey") returns.push_back(j);
        if (ev == "quit") ++quits;
        if (ev == "host" && j.value("call", "") == "quitApp") ++parentQuits;
    }
    const auto seen = screensIn(lines);
    for (const auto& screen : everyScreen())
        EXPECT_TRUE(seen.count(screen)) << screen << " never reached";
    // The parents' quit reaches the host, and the run goes on all the same.
    EXPECT_EQ(quits, 0);
    EXPECT_GT(parentQuits, 0) << "the monkey never found the parents' quit";

    ASSERT_GE(returns.size(), 3u) << "too few returns to the main menu to compare";
    // The first return comes straight from the splash; by the second the sounds, fonts and skeleton
    // files the game keeps have had a first visit to fill from. The activities' pictures are let
    // go of on every return, so what remains is the allocators' (and the sanitizer's)
    // slack: far less than one activity's pictures.
    const auto& base = returns[1];
    const long baseNodes = base["nodes"].get<long>();
    const long baseRss = base["rss_kb"].get<long>();
    const bool sanitized = underAddressSanitizer() || underThreadSanitizer();
    const long slack = (kAllocatorSlackMegabytes + (sanitized ? kSanitizerSlackMegabytes : 0)) * 1024;
    // The readings, for a long soak to be read back: seconds, live nodes and megabytes per return.
    std::string readings;
    for (const auto& r : returns)
        readings += " " + std::to_string(r["t"].get<long>() / 1000) + "s/" +
                    std::to_string(r["nodes"].get<long>()) + "/" +
                    std::to_string(r["rss_kb"].get<long>() / 1024);
    std::printf("returns (time/nodes/MB):%s\n", readings.c_str());
    for (size_t i = 2; i < returns.size(); ++i) {
        const long nodes = returns[i]["nodes"].get<long>();
        const long rss = returns[i]["rss_kb"].get<long>();
        // A few ambient bubbles may be on their way up at the moment of counting.
        EXPECT_LE(nodes, baseNodes + 12) << "return " << i << " at t=" << returns[i]["t"];
        EXPECT_LE(rss, baseRss + slack) << "return " << i << " at t=" << returns[i]["t"] << ": " << rss / 1024
                                        << " MB against a baseline of " << baseRss / 1024 << " MB";
        // The bound a player's device is held to; a sanitizer's shadow memory is not the game's.
        if (!sanitized) {
            EXPECT_LT(rss, 400 * 1024) << "return " << i;
        }
    }
    fs::remove_all(dir);
}

// The same seed plays the same game: every line alike but the memory reading.
TEST(MonkeySoak, ASeedReplaysTheSameGame) {
    const fs::path dir = freshDir("monkey-seed");
    std::vector<std::vector<nlohmann::json>> runs;
    for (int i = 0; i < 2; ++i) {
        const fs::path trace = dir / ("trace" + std::to_string(i) + ".jsonl");
        const fs::path store = dir / ("store" + std::to_string(i) + ".json");
        ASSERT_EQ(runGame("--monkey 1.5 --seed 5 --size 800x480 --clock 2025-06-01T10:00:00 --trace " +
                              quoted(trace) + " --store " + quoted(store),
                          dir / "stderr.txt"),
                  0);
        runs.push_back(readTrace(trace));
        for (auto& j : runs.back())
            j.erase("rss_kb");
    }
    EXPECT_GT(runs[0].size(), 50u);
    EXPECT_EQ(runs[0], runs[1]);
    fs::remove_all(dir);
}

}  // namespace
