// The reads the phone's files layer takes through SDL (the APK's assets there); on this machine SDL
// reads plain files the same way.
#include "engine/backends/sdl_file_read.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace wl {
namespace {

namespace fs = std::filesystem;

TEST(SdlFileRead, ReadsWholeFilesAndRefusesFoldersAndMissingNames) {
    const fs::path dir = fs::temp_directory_path() / ("wl_sdl_read_" + std::to_string(::getpid()));
    fs::create_directories(dir / "folder");
    // Larger than one read's chunk, with every byte value in it.
    std::string big;
    for (int i = 0; i < 40000; ++i)
        big.push_back(static_cast<char>(i * 7));
    std::ofstream(dir / "big.bin", std::ios::binary) << big;
    std::ofstream(dir / "empty.txt", std::ios::binary).flush();

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(sdlReadWhole((dir / "big.bin").string(), bytes));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), big);
    std::string text = "kept";
    EXPECT_TRUE(sdlReadWhole((dir / "empty.txt").string(), text));
    EXPECT_EQ(text, "kept");

    const struct {
        const char* name;
        bool opens;
    } cases[] = {{"big.bin", true}, {"empty.txt", true}, {"folder", false}, {"missing.png", false}};
    for (const auto& c : cases) {
        const std::string path = (dir / c.name).string();
        EXPECT_EQ(sdlFileOpens(path), c.opens) << c.name;
        std::string out;
        if (!c.opens) {
            EXPECT_FALSE(sdlReadWhole(path, out)) << c.name;
            EXPECT_TRUE(out.empty()) << c.name;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wl
