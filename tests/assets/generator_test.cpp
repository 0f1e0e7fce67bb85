// The generator's promises: the same bytes on every run, and a clear failure for a wrong request.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// env: "NAME=value ..." put before the command.
int runGenerator(const std::string& args, const std::string& env = {}) {
    // Leak checking is off for the generator, as in the build: cairo keeps its caches until exit.
    return std::system((env + " ASAN_OPTIONS=detect_leaks=0 \"" + std::string(WAVELORN_ASSETGEN) + "\" " +
                        args + " > /dev/null 2>&1")
                           .c_str());
}

// A fresh run of a few generators (pictures, a sheet, PCM and MP3 sounds) writes exactly the bytes
// of the pack the build made.
TEST(AssetGenerator, RerunWritesTheSameBytes) {
    const fs::path dir =
        fs::temp_directory_path() /
        ("wavelorn-rerun-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    ASSERT_EQ(
        runGenerator("--out \"" + dir.string() + "\" --only bubbles --only common_sounds --only effects"), 0);
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(dir / "res")) {
        if (!entry.is_regular_file()) continue;
        const std::string relative = fs::relative(entry.path(), dir).string();
        EXPECT_EQ(readAll(entry.path()), readAll(packPath(relative))) << relative << " differs between runs";
        ++compared;
    }
    EXPECT_GT(compared, 40);
    fs::remove_all(dir);
}

// Two whole runs, every generator at once on several threads as the build runs them, give the same
// files to the byte, icons included: what a build makes depends on the generator's input alone. Each
// runs in a fresh, empty home, as a distribution's build does, where the tools it calls have kept
// nothing from an earlier run.
TEST(AssetGenerator, TwoFullRunsWriteIdenticalPacks) {
    const fs::path base =
        fs::temp_directory_path() /
        ("wavelorn-twice-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(base);
    const fs::path first = base / "first", second = base / "second";
    const fs::path firstHome = base / "home1", secondHome = base / "home2";
    fs::create_directories(firstHome);
    fs::create_directories(secondHome);
    ASSERT_EQ(
        runGenerator("--out \"" + first.string() + "\" --jobs 4", "HOME=\"" + firstHome.string() + "\""), 0);
    ASSERT_EQ(
        runGenerator("--out \"" + second.string() + "\" --jobs 3", "HOME=\"" + secondHome.string() + "\""),
        0);
    auto files = [](const fs::path& root) {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), root).string());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> names = files(first);
    ASSERT_EQ(names, files(second));
    EXPECT_TRUE(
        std::count(names.begin(), names.end(), "icons/hicolor/scalable/apps/org.wavelorn.Wavelorn.svg"));
    for (const std::string& name : names)
        EXPECT_TRUE(readAll(first / name) == readAll(second / name)) << name << " differs between runs";
    fs::remove_all(base);
}

TEST(AssetGenerator, ContactSheetShowsThePack) {
    const fs::path dir = fs::temp_directory_path() / "wavelorn-contact-sheet";
    fs::remove_all(dir);
    const fs::path sheet = dir / "sheet.png";
    ASSERT_EQ(runGenerator("--out \"" + dir.string() + "\" --only bubbles --contact-sheet \"" +
                           sheet.string() + "\""),
              0);
    // 22 bubble frames and 6 bubble pictures, fourteen to a row: at least two rows of tiles.
    const Pixels p = loadPixels(sheet.string());
    EXPECT_GT(p.width, 1000);
    EXPECT_GT(p.height, 2 * 168);
    fs::remove_all(dir);
}

TEST(AssetGenerator, UnknownGeneratorOrMissingOutputIsAnError) {
    EXPECT_NE(runGenerator("--out /tmp/wavelorn-never --only no_such_generator"), 0);
    EXPECT_NE(runGenerator("--only bubbles"), 0);
    EXPECT_FALSE(fs::exists("/tmp/wavelorn-never/res"));
}

}  // namespace
}  // namespace wl::packtest
