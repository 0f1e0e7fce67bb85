#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "engine/system/files.h"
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

// A pack file swapped for a named pipe between the lookup and the read: the read must not wait for a
// writer that never comes.
TEST_F(FilesTest, APipeSwappedInAfterTheLookupReadsAsMissingAtOnce) {
    const std::string found = files.fullPath("snd/a.txt");
    ASSERT_FALSE(found.empty());
    fs::remove(found);
    ASSERT_EQ(::mkfifo(found.c_str(), 0600), 0);
    auto reads = std::async(std::launch::async, [&] {
        std::string text = "stale";
        std::vector<uint8_t> bytes{1};
        return !FileSystem::readFoundText(found, text) && text.empty() &&
               !FileSystem::readFoundBytes(found, bytes) && bytes.empty();
    });
    const bool answered = reads.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    if (!answered) ::close(::open(found.c_str(), O_WRONLY | O_NONBLOCK));  // lets a blocked read go
    ASSERT_TRUE(answered) << "the read waited on the pipe";
    EXPECT_TRUE(reads.get());
    h.clearTrace();
    EXPECT_EQ(files.readText("snd/a.txt"), "extra");  // the pipe is no file: the next search path's
}

TEST_F(FilesTest, NoPackFileIsReadPastItsBound) {
    const struct {
        const char* name;
        std::size_t size;
        bool text, read;
    } cases[] = {
        {"res/at_text_bound.plist", FileSystem::kMaxTextBytes, true, true},
        {"res/past_text_bound.plist", FileSystem::kMaxTextBytes + 1, true, false},
        {"res/at_bound.png", FileSystem::kMaxFileBytes, false, true},
        {"res/past_bound.png", FileSystem::kMaxFileBytes + 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.name, "");
        fs::resize_file(root + "/" + c.name, c.size);  // sparse: no disk spent
        h.clearTrace();
        const std::size_t got = c.text ? files.readText(c.name).size() : files.readBytes(c.name).size();
        EXPECT_EQ(got, c.read ? c.size : 0u);
        EXPECT_EQ(h.lines("missing").size(), c.read ? 0u : 1u);
        fs::remove(root + "/" + c.name);
    }
}

}  // namespace
}  // namespace wl::test
