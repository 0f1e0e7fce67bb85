// The whole game replayed headless over damaged copies of the generated pack: an empty res/, every
// image cut to half its bytes, every catalogue, sheet, skeleton, atlas and particle file replaced by
// garbage, and a store of random bytes. Each run visits every screen, touches it, draws it, and must
// end cleanly with `missing` lines for what it could not load and a store that still reads. Then the
// monkey plays a few minutes over the same pack.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

enum class Damage { EmptyRes, HalfImages, GarbageData, GarbageStore };

std::string garbage(std::mt19937& rng, size_t bytes) {
    std::string s(bytes, '\0');
    for (char& c : s) c = static_cast<char>(rng() & 0xff);
    return s;
}

void writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// The pack under dir/res, damaged as asked.
void damagedPack(const fs::path& dir, Damage damage, std::mt19937& rng) {
    const fs::path pack = fs::path(WAVELORN_ASSET_DIR);
    if (damage == Damage::EmptyRes) {
        fs::create_directories(dir / "res");
        return;
    }
    fs::copy(pack / "res", dir / "res", fs::copy_options::recursive);
    for (const auto& entry : fs::recursive_directory_iterator(dir / "res")) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (damage == Damage::HalfImages && ext == ".png") {
            fs::resize_file(entry.path(), fs::file_size(entry.path()) / 2);
        } else if (damage == Damage::GarbageData &&
                   (ext == ".plist" || ext == ".json" || ext == ".atlas" || ext == ".xml")) {
            writeFile(entry.path(), garbage(rng, 64 + rng() % 4096));
        }
    }
}

// Every screen in turn: straight to it, taps where buttons, cards and pieces usually are, a drag, a
// hold, a picture, and the back key.
std::string walkEveryScreen(const fs::path& shots) {
    std::string s;
    int64_t t = 5000;  // past the splash's 3.5 s
    const char* taps[] = {"640 360", "64 684", "320 200", "960 520", "1200 80", "640 100"};
    for (const auto& screen : everyScreen()) {
        if (screen == "SplashScreen") continue;
        s += std::to_string(t) + " go " + screen + "\n";
        t += 1000;
        for (const char* p : taps) {
            s += std::to_string(t) + " tap " + p + "\n";
            t += 400;
        }
        s += std::to_string(t) + " drag 200 300 900 500 600\n";
        t += 900;
        s += std::to_string(t) + " hold 640 360 1500\n";
        t += 1800;
        s += std::to_string(t) + " screenshot " + (shots / (screen + ".png")).string() + "\n";
        t += 200;
        s += std::to_string(t) + " key back\n";
        t += 1500;
    }
    return s + std::to_string(t) + " quit\n";
}

// The store must read back as the store's JSON (its values bools and integers), or not be there.
void expectSoundStore(const fs::path& store, bool mustExist) {
    if (!fs::exists(store)) {
        EXPECT_FALSE(mustExist) << "nothing was stored";
        return;
    }
    auto doc = nlohmann::json::parse(readAll(store), nullptr, false);
    ASSERT_TRUE(doc.is_object() && doc.contains("values") && doc["values"].is_object())
        << "the store does not read back";
    for (const auto& [key, value] : doc["values"].items()) {
        EXPECT_TRUE(value.is_boolean() || value.is_number_integer()) << key;
    }
}

struct Case {
    const char* name;
    Damage damage;
};

class DamagedContent : public testing::TestWithParam<Case> {};

TEST_P(DamagedContent, EveryScreenShowsWhatItCanAndTheStoreStaysSound) {
    const Case c = GetParam();
    std::mt19937 rng(1234);
    const fs::path dir = freshDir(std::string("damaged-") + c.name);
    damagedPack(dir, c.damage, rng);
    const fs::path store = dir / "store.json";
    if (c.damage == Damage::GarbageStore) writeFile(store, garbage(rng, 777));
    fs::create_directories(dir / "shots");
    writeFile(dir / "walk.txt", walkEveryScreen(dir / "shots"));

    const fs::path trace = dir / "trace.jsonl", err = dir / "stderr.txt";
    const std::string args = "--headless --seed 3 --size 1280x720 --assets " + quoted(dir) + " --store " +
                             quoted(store) + " --script " + quoted(dir / "walk.txt") + " --trace " + quoted(trace);
    ASSERT_EQ(runGame(args, err), 0) << readAll(err);
    EXPECT_FALSE(complains(readAll(err))) << readAll(err);

    const auto lines = readTrace(trace);
    int missing = 0;
    for (const auto& j : lines) {
        ASSERT_TRUE(j.is_object()) << "a trace line that is not JSON";
        if (j.value("ev", "") == "missing") ++missing;
    }
    const auto seen = screensIn(lines);
    for (const auto& screen : everyScreen()) EXPECT_TRUE(seen.count(screen)) << screen << " never reached";
    for (const auto& screen : everyScreen()) {
        if (screen == "SplashScreen") continue;
        EXPECT_TRUE(fs::exists(dir / "shots" / (screen + ".png"))) << screen;
    }
    if (c.damage == Damage::GarbageStore) {
        EXPECT_EQ(missing, 0) << "the pack is whole";
    } else {
        EXPECT_GT(missing, 0);
    }
    expectSoundStore(store, c.damage == Damage::GarbageStore);

    // Then a careless child over the same pack, going wherever what can be seen leads.
    const fs::path monkeyTrace = dir / "monkey.jsonl";
    ASSERT_EQ(runGame("--monkey 3 --seed 11 --size 1280x720 --assets " + quoted(dir) + " --store " + quoted(store) +
                          " --trace " + quoted(monkeyTrace),
                      err),
              0)
        << readAll(err);
    EXPECT_FALSE(complains(readAll(err))) << readAll(err);
    for (const auto& j : readTrace(monkeyTrace)) ASSERT_TRUE(j.is_object()) << "a trace line that is not JSON";
    expectSoundStore(store, c.damage == Damage::GarbageStore);
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Pack, DamagedContent,
                         testing::Values(Case{"EmptyRes", Damage::EmptyRes}, Case{"HalfImages", Damage::HalfImages},
                                         Case{"GarbageData", Damage::GarbageData},
                                         Case{"GarbageStore", Damage::GarbageStore}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
