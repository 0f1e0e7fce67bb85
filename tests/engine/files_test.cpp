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
        put("extra/only.bin", std::string("\0\1\2", 3));
        fs::create_directories(root + "/res/folder.txt");
        files.setRoot(root);
        files.addSearchPath("res");
        files.addSearchPath("extra");
    }
    void put(const std::string& rel, const std::string& content) {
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

// A language's own files come before everything else, whichever way the name is written; what the
// language lacks is found as before.
TEST_F(FilesTest, ALanguagesFilesAreFoundFirstAndTheRestFallsBack) {
    put("res/lang/fr/snd/a.txt", "fr");
    put("res/lang/fr/top.txt", "fr top");
    put("extra/lang/fr/only.bin", "fr extra");
    fs::create_directories(root + "/res/lang/fr/res/snd");
    files.setLanguage("fr");
    struct Case {
        const char* name;
        const char* expected;
        const char* packName;  // the file read, from the root
    };
    const Case cases[] = {
        {"snd/a.txt", "fr", "res/lang/fr/snd/a.txt"},
        {"res/snd/a.txt", "fr", "res/lang/fr/snd/a.txt"},  // not res/lang/fr/res/snd/a.txt
        {"top.txt", "fr top", "res/lang/fr/top.txt"},      // before the root's own
        {"only.bin", "fr extra", "extra/lang/fr/only.bin"},
        {"extra/snd/a.txt", "extra", "extra/snd/a.txt"},  // French has none: the untranslated one
        {"nothing.txt", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.readText(c.name), c.expected);
        EXPECT_EQ(files.packName(c.name), c.packName);
    }
    EXPECT_EQ(files.readText(root + "/top.txt"), "root");  // an absolute name is taken as it is

    files.setLanguage("");
    EXPECT_EQ(files.readText("snd/a.txt"), "res");
    EXPECT_EQ(files.packName("snd/a.txt"), "res/snd/a.txt");
    files.setLanguage("de");  // no folder of its own
    EXPECT_EQ(files.readText("snd/a.txt"), "res");
}

TEST_F(FilesTest, OnlyReadsOfMissingFilesAreTraced) {
    h.clearTrace();
    files.exists("gone.png");
    files.fullPath("gone.png");
    EXPECT_TRUE(h.lines().empty());
    EXPECT_TRUE(files.readBytes("gone.png").empty());
    files.readText("res/x.plist");
    auto missing = h.lines("missing");
    ASSERT_EQ(missing.size(), 2u);
    EXPECT_EQ(missing[0].dump(), R"({"t":0,"ev":"missing","kind":"file","name":"gone.png"})");
    EXPECT_EQ(missing[1]["name"], "res/x.plist");
}

}  // namespace
}  // namespace wl::test
