/*
 * Writes a small asset tree under the harness's store folder and looks names up in it through a
 * root and two search paths. Files of the same name with different text reveal which folder
 * answered a lookup. A second test checks which calls leave a line in the trace when the file is
 * absent.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "support/harness.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    FilesTest() {
        root = h.storeFolder() + "/assets";
        put("top.txt", "root");
        put("res/snd/a.txt", "res");
        put("extra/snd/a.txt", "extra");
        // The length is given because the first byte is zero and would otherwise end the string at
        // once.
        put("extra/only.bin", std::string("\0\1\2", 3));
        // A folder with a file's name, placed where the first search path will meet it.
        fs::create_directories(root + "/res/folder.txt");
        files.setRoot(root);
        files.addSearchPath("res");
        files.addSearchPath("extra");
    }
    void put(const std::string& rel, const std::string& content) {
        // An output stream does not create folders, so the parents must exist first.
        fs::create_directories(fs::path(root + "/" + rel).parent_path());
        std::ofstream(root + "/" + rel, std::ios::binary) << content;
    }

    GameHarness h;
    std::string root;
    FileSystem files;
};

TEST_F(FilesTest, LookupOrderRootThenSearchPaths) {
    struct Case {
        const char* name;
        const char* expected;  // text, or null when missing
    };
    const Case cases[] = {
        {"top.txt", "root"},
        {"snd/a.txt", "res"},  // the first search path wins
        {"res/snd/a.txt", "res"},
        {"extra/snd/a.txt", "extra"},
        {"nothing.txt", nullptr},
        {"folder.txt", nullptr},  // folders are not files
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.exists(c.name), c.expected != nullptr);
        EXPECT_EQ(files.readText(c.name), c.expected ? c.expected : "");
    }
    EXPECT_EQ(files.fullPath("snd/a.txt"), root + "/res/snd/a.txt");
    EXPECT_EQ(files.readBytes("only.bin"), (std::vector<uint8_t>{0, 1, 2}));
    EXPECT_EQ(files.readText(root + "/top.txt"), "root");  // absolute
}

TEST_F(FilesTest, OnlyReadsOfMissingFilesAreTraced) {
    // Drops whatever setup traced, so the empty check below concerns these two calls alone.
    h.clearTrace();
    files.exists("gone.png");
    files.fullPath("gone.png");
    EXPECT_TRUE(h.lines().empty());
    EXPECT_TRUE(files.readBytes("gone.png").empty());
    files.readText("res/x.plist");
    auto missing = h.lines("missing");
    ASSERT_EQ(missing.size(), 2u);
    // Comparing the dumped text pins the order of the fields as well as their values; the time is
    // 0 as no frame has been stepped.
    EXPECT_EQ(missing[0].dump(), R"({"t":0,"ev":"missing","kind":"file","name":"gone.png"})");
    EXPECT_EQ(missing[1]["name"], "res/x.plist");
}

}  // namespace
}  // namespace wl::test
