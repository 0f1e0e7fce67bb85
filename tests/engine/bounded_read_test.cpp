/*
 * Runs the bounded file reader over a table of paths in a scratch folder and compares the result
 * code, and the text left in the caller's string, with each row. The entries must exist before the
 * loop, since most rows name something made above it.
 */
#include "engine/system/bounded_read.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace wl {
namespace {

namespace fs = std::filesystem;

TEST(BoundedRead, ReadsOnlyRegularFilesUpToTheBound) {
    const fs::path dir = fs::path(testing::TempDir()) / ("bounded-read-" + std::to_string(::getpid()));
    // A folder left by an earlier run with the same process id would make mkfifo fail on the
    // existing name.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "ten") << "0123456789";
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_symlink("ten", dir / "link");
    fs::create_symlink("/dev/zero", dir / "zero");
    const struct {
        std::string path;
        size_t bound;
        BoundedRead result;
        std::string text;
    } cases[] = {
        {(dir / "ten").string(), 10, BoundedRead::Ok, "0123456789"},
        {(dir / "link").string(), 10, BoundedRead::Ok, "0123456789"},
        {(dir / "ten").string(), 9, BoundedRead::TooLarge, ""},
        {(dir / "absent").string(), 10, BoundedRead::Missing, ""},
        {(dir / "ten/below").string(), 10, BoundedRead::Missing, ""},
        {(dir / "folder").string(), 10, BoundedRead::Folder, ""},
        {(dir / "pipe").string(), 10, BoundedRead::NotRegular, ""},  // no writer: must not block
        {(dir / "zero").string(), 10, BoundedRead::NotRegular, ""},
        {"/dev/zero", 10, BoundedRead::NotRegular, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Starts non-empty, so a refused read must clear the string: the rows that are not Ok
        // expect empty text.
        std::string text = "stale";
        EXPECT_EQ(readBoundedFile(c.path, c.bound, text), c.result);
        EXPECT_EQ(text, c.text);
    }
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wl
