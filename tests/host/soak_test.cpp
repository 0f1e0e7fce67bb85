// A careless child plays the whole game headless for game minutes: no crash, no sanitizer report,
// every screen reached, and the live nodes and resident memory back near where they started on every
// return to the main menu. WAVELORN_SOAK_MINUTES sets the length (5 by default; 30 for the long soak).

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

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
    for (const auto& screen : everyScreen()) EXPECT_TRUE(seen.count(screen)) << screen << " never reached";
    // The parents' quit reaches the host, and the run goes on all the same.
    EXPECT_EQ(quits, 0);
    EXPECT_GT(parentQuits, 0) << "the monkey never found the parents' quit";

    ASSERT_GE(returns.size(), 3u) << "too few returns to the main menu to compare";
    // The first return comes straight from the splash; by the second every cache the game fills in
    // play has had a first visit to fill from.
    const auto& base = returns[1];
    const long baseNodes = base["nodes"].get<long>();
    const long baseRss = base["rss_kb"].get<long>();
    for (size_t i = 2; i < returns.size(); ++i) {
        const long nodes = returns[i]["nodes"].get<long>();
        const long rss = returns[i]["rss_kb"].get<long>();
        // A few ambient bubbles may be on their way up at the moment of counting.
        EXPECT_LE(nodes, baseNodes + 12) << "return " << i << " at t=" << returns[i]["t"];
        // The texture cache keeps each creature's puzzle pieces once they are seen, about 48 MB for
        // the whole pack; the rest is the allocators' slack.
        EXPECT_LE(rss, baseRss + 96 * 1024) << "return " << i << " at t=" << returns[i]["t"];
    }
    fs::remove_all(dir);
}

}  // namespace
