// A careless child plays the whole game headless for game minutes: no crash, no sanitizer report,
// every screen reached, and the live nodes and resident memory back near where they started on every
// return to the main menu once every screen has had its first visit. WAVELORN_SOAK_MINUTES sets the
// length (12 by default, some seconds of real time; 30 or more for the long soak).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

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

// Decoded kilobytes of the pictures in these folders of the pack (below res/).
long decodedKilobytes(std::initializer_list<const char*> folders) {
    long bytes = 0;
    for (const char* folder : folders) {
        const fs::path dir = fs::path(WAVELORN_ASSET_DIR) / "res" / folder;
        if (!fs::exists(dir)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            if (entry.path().extension() != ".png") continue;
            const std::string head = readAll(entry.path()).substr(0, 24);
            if (head.size() < 24) continue;
            auto be32 = [&](size_t at) {
                return (static_cast<long>(static_cast<uint8_t>(head[at])) << 24) |
                       (static_cast<uint8_t>(head[at + 1]) << 16) |
                       (static_cast<uint8_t>(head[at + 2]) << 8) | static_cast<uint8_t>(head[at + 3]);
            };
            bytes += be32(16) * be32(20) * 4;  // width and height from the PNG's header, four bytes a pixel
        }
    }
    return bytes / 1024;
}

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
    return 12.0;
}

TEST(MonkeySoak, EveryScreenWithoutGrowthOrQuit) {
    const fs::path dir = freshDir("soak");
    const fs::path trace = dir / "trace.jsonl", err = dir / "stderr.txt";
    // A seed whose twelve minutes reach every screen, the parents' quit and their language globe. The
    // monkey's path turns on every target a screen offers, so one more button anywhere can call for
    // another seed.
    const std::string args = "--monkey " + std::to_string(soakMinutes()) + " --seed 16 --size 1280x720" +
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
    // The returns after every screen has been entered once: the menus keep the pictures they load on
    // their first visit, and the sounds, fonts and skeleton files the game keeps are filled by then.
    // From there on each return lets go of the activities' pictures, so what remains is the
    // allocators' (and the sanitizer's) slack: far less than one activity's pictures.
    std::set<std::string> entered;
    const auto screens = everyScreen();
    std::vector<nlohmann::json> warmReturns;
    for (const auto& j : lines) {
        ASSERT_TRUE(j.is_object()) << "a trace line that is not JSON";
        const std::string ev = j.value("ev", "");
        if (ev == "scene") entered.insert(j.value("name", ""));
        if (ev == "monkey") {
            returns.push_back(j);
            if (entered.size() >= screens.size()) warmReturns.push_back(j);
        }
        if (ev == "quit") ++quits;
        if (ev == "host" && j.value("call", "") == "quitApp") ++parentQuits;
    }
    const auto seen = screensIn(lines);
    for (const auto& screen : screens)
        EXPECT_TRUE(seen.count(screen)) << screen << " never reached";
    // The parents' quit reaches the host, and the run goes on all the same.
    EXPECT_EQ(quits, 0);
    EXPECT_GT(parentQuits, 0) << "the monkey never found the parents' quit";

    // The readings, for a long soak to be read back: seconds, live nodes and megabytes per return.
    std::string readings;
    for (const auto& r : returns)
        readings += " " + std::to_string(r["t"].get<long>() / 1000) + "s/" +
                    std::to_string(r["nodes"].get<long>()) + "/" +
                    std::to_string(r["rss_kb"].get<long>() / 1024);
    std::printf("returns (time/nodes/MB):%s\n", readings.c_str());

    ASSERT_GE(warmReturns.size(), 3u) << "too few returns after every screen's first visit to compare";
    const auto& base = warmReturns[0];
    const long baseNodes = base["nodes"].get<long>();
    const long baseRss = base["rss_kb"].get<long>();
    const bool sanitized = underAddressSanitizer() || underThreadSanitizer();
    const long slack = (kAllocatorSlackMegabytes + (sanitized ? kSanitizerSlackMegabytes : 0)) * 1024;
    for (size_t i = 1; i < warmReturns.size(); ++i) {
        const auto& r = warmReturns[i];
        const long nodes = r["nodes"].get<long>();
        const long rss = r["rss_kb"].get<long>();
        // A few ambient bubbles may be on their way up at the moment of counting.
        EXPECT_LE(nodes, baseNodes + 12) << "return at t=" << r["t"];
        EXPECT_LE(rss, baseRss + slack) << "return at t=" << r["t"] << ": " << rss / 1024
                                        << " MB against a baseline of " << baseRss / 1024 << " MB";
    }
    // And from the second return on (the first comes straight from the splash) memory stays within what
    // the menus may keep of the early baseline: a cache that kept the activities' pictures too would
    // grow by several times that once every activity had been opened.
    ASSERT_GE(returns.size(), 2u);
    const long earlyRss = returns[1]["rss_kb"].get<long>();
    // What the texture cache may take in and keep after the second return, as each menu has its first
    // visit: the menus' and choosers' pictures. And what may rest early on and be held again once
    // drawn: the ocean's tiles at this size and the creatures' skeleton pages, both the start-up's.
    const long menuKilobytes = decodedKilobytes({"menu", "bubble"});
    const long backFromRest = decodedKilobytes({"game/high", "anim"});
    for (size_t i = 2; i < returns.size(); ++i) {
        const long rss = returns[i]["rss_kb"].get<long>();
        EXPECT_LE(rss, earlyRss + slack + menuKilobytes + backFromRest)
            << "return at t=" << returns[i]["t"] << ": " << rss / 1024 << " MB against " << earlyRss / 1024
            << " MB early on";
    }
    // The bound a player's device is held to, over the whole run; a sanitizer's shadow memory is not
    // the game's.
    if (!sanitized) {
        for (const auto& r : returns)
            EXPECT_LT(r["rss_kb"].get<long>(), 400 * 1024) << "return at t=" << r["t"];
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
