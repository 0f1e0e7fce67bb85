#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/settings.h"
#include "support/harness.h"

namespace wl::test {
namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Settings, ValuesSurviveReopeningAndReadDefaultsOtherwise) {
    GameHarness h;
    Settings& s = h.settings();
    EXPECT_EQ(s.getInt("curr_game_select", -1), -1);
    EXPECT_TRUE(s.getBool("sound_fx_enable", true));
    s.setInt("curr_game_select", 3);
    s.setBool("sound_fx_enable", false);
    s.setInt("negative", -42);
    h.reopenSettings();
    Settings& again = h.settings();
    EXPECT_EQ(again.getInt("curr_game_select", -1), 3);
    EXPECT_FALSE(again.getBool("sound_fx_enable", true));
    EXPECT_EQ(again.getInt("negative", 0), -42);
    // A key read as the other type gives the default.
    EXPECT_EQ(again.getInt("sound_fx_enable", 7), 7);
    EXPECT_TRUE(again.getBool("curr_game_select", true));

    auto stores = h.lines("store");
    ASSERT_EQ(stores.size(), 3u);
    EXPECT_EQ(stores[0].dump(), R"({"t":0,"ev":"store","key":"curr_game_select","value":3})");
    EXPECT_EQ(stores[1]["value"], false);
}

TEST(Settings, AWriteSurvivesTheProcessBeingKilledRightAfter) {
    GameHarness h;
    std::string path = h.settings().path();
    h.settings().setInt("before", 1);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Settings s(path);
        s.setInt("curr_puzzle_select", 17);
        s.setBool("isFirstOpen", false);
        ::kill(::getpid(), SIGKILL);
        ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    Settings after(path);
    EXPECT_EQ(after.getInt("curr_puzzle_select", 0), 17);
    EXPECT_FALSE(after.getBool("isFirstOpen", true));
    EXPECT_EQ(after.getInt("before", 0), 1);
}

TEST(Settings, CorruptOrTruncatedStoreReadsAsDefaultsAndTheNextWriteLands) {
    const char* damaged[] = {
        "{\"format\":1,\"values\":{\"a\":",  // cut short
        "\x01\x02 not a store at all",
        "",
        "[1, 2, 3]",
    };
    for (const char* content : damaged) {
        SCOPED_TRACE(content);
        GameHarness h;
        std::string path = h.settings().path();
        { std::ofstream(path, std::ios::binary) << content; }
        Settings s(path);
        EXPECT_EQ(s.getInt("a", 5), 5);
        EXPECT_EQ(slurp(path + ".corrupt"), content);  // set aside next to the store
        s.setInt("a", 9);
        Settings reread(path);
        EXPECT_EQ(reread.getInt("a", 0), 9);
    }
}

TEST(Settings, UnwritableFolderKeepsValuesInMemory) {
    GameHarness h;
    std::string blocker = h.storeFolder() + "/file";
    std::ofstream(blocker) << "x";
    Settings s(blocker + "/sub/settings.json");  // a folder that cannot exist
    s.setInt("k", 4);
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getInt("k", 0), 4);
}

TEST(Settings, EveryWriteRunsTheHookAfterTheFileHoldsIt) {
    // The browser copies its files to lasting storage from the hook: the file must be written by then.
    GameHarness h;
    Settings& s = h.settings();
    std::vector<std::string> seen;
    s.setAfterWrite([&] { seen.push_back(slurp(s.path())); });
    s.setInt("curr_game_select", 2);
    s.setBool("sound_fx_enable", false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("\"curr_game_select\": 2"), std::string::npos) << seen[0];
    EXPECT_NE(seen[1].find("\"sound_fx_enable\": false"), std::string::npos) << seen[1];
}

TEST(Settings, DefaultPathFollowsTheDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    std::string saved = oldXdg ? oldXdg : "";
    ::setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Settings::defaultPath(), "/data/home/wavelorn/settings.json");
    ::unsetenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (home) {
        EXPECT_EQ(Settings::defaultPath(), std::string(home) + "/.local/share/wavelorn/settings.json");
    }
    if (oldXdg) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

}  // namespace
}  // namespace wl::test
