// A careless child plays the whole game headless for game minutes: no crash, no sanitizer report,
// every screen reached, and the live nodes and resident memory back near where they started on every
// return to the main menu. WAVELORN_SOAK_MINUTES sets the length (5 by default; 30 for the long soak).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

// Decoded bytes of the pictures the activities load when they open and the texture cache then keeps:
// a run may grow by these once, as each picture is first seen.
long onDemandPictureKilobytes() {
    long bytes = 0;
    for (const char* folder : {"puzzle", "puzzle2", "anim"}) {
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
            bytes += be32(16) * be32(20) * 4;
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
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string env = std::string("ASAN_OPTIONS='") + (asan ? asan : "") + ":quarantine_size_mb=16'";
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
    // The first return comes straight from the splash; by the second every cache the game fills in
    // play has had a first visit to fill from.
    const auto& base = returns[1];
    const long baseNodes = base["nodes"].get<long>();
    const long baseRss = base["rss_kb"].get<long>();
    // What the texture cache may still take in, and the allocators' (and the sanitizer's) slack.
    const long allowance = onDemandPictureKilobytes() + 64 * 1024;
    for (size_t i = 2; i < returns.size(); ++i) {
        const long nodes = returns[i]["nodes"].get<long>();
        const long rss = returns[i]["rss_kb"].get<long>();
        // A few ambient bubbles may be on their way up at the moment of counting.
        EXPECT_LE(nodes, baseNodes + 12) << "return " << i << " at t=" << returns[i]["t"];
        EXPECT_LE(rss, baseRss + allowance) << "return " << i << " at t=" << returns[i]["t"];
        // The bound a player's device is held to; the sanitizer's shadow memory is not the game's.
        if (!underAddressSanitizer()) {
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
