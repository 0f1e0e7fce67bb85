#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/system/settings.h"
#include "support/harness.h"

namespace wl::test {
namespace {

namespace fs = std::filesystem;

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
    EXPECT_EQ(stores[0].dump(), R"({"t":0,"ev":"store","key":"curr_game_select","value":3,"ok":true})");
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

TEST(Settings, UnwritableFolderKeepsValuesInMemoryAndSaysSo) {
    GameHarness h;
    std::string blocker = h.storeFolder() + "/file";
    std::ofstream(blocker) << "x";
    Settings s(blocker + "/sub/settings.json");  // a folder that cannot exist
    EXPECT_FALSE(s.setInt("k", 4));
    EXPECT_FALSE(s.flush());
    EXPECT_EQ(s.getInt("k", 0), 4);
    auto stores = h.lines("store");
    ASSERT_EQ(stores.size(), 1u);
    EXPECT_EQ(stores[0]["ok"], false);
}

bool isLink(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// What sits at the store path when the game starts; every case must open at once with defaults.
TEST(Settings, AnythingButAStoreFileAtThePathIsSetAsideWithoutBlocking) {
    const struct {
        const char* what;
        std::function<void(const std::string& path)> make;
        bool setAside;  // moved to ".corrupt", so that the next write lands
    } cases[] = {
        {"a pipe with no writer", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         true},
        {"a symlink to an endless device",
         [](const std::string& p) { ASSERT_EQ(::symlink("/dev/zero", p.c_str()), 0); }, true},
        {"a valid store far past the size bound",
         [](const std::string& p) {
             std::ofstream out(p);
             out << "{\"format\":1,\"values\":{\"a\":1";
             for (int i = 0; i < 60000; ++i)
                 out << ",\"key_" << i << "\":" << i;
             out << "}}";
         },
         true},
        {"a folder", [](const std::string& p) { ASSERT_TRUE(fs::create_directory(p)); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness h;
        const std::string path = h.storeFolder() + "/settings.json";
        c.make(path);
        if (::testing::Test::HasFatalFailure()) return;
        Settings s(path);
        EXPECT_EQ(s.getInt("a", 5), 5);
        EXPECT_EQ(s.setInt("a", 9), c.setAside);
        EXPECT_EQ(h.lines("store").back()["ok"], c.setAside);
        EXPECT_EQ(s.getInt("a", 0), 9);  // played on in memory either way
        if (c.setAside) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt")));
            EXPECT_EQ(Settings(path).getInt("a", 0), 9);
        } else {
            EXPECT_TRUE(isFolder(path));  // left where it was, and not set aside
            EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".corrupt")));
        }
    }
    // The device the link pointed to is the system's, never moved or replaced.
    struct stat st {};
    ASSERT_EQ(::stat("/dev/zero", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST(Settings, ADamagedStoreIsKeptUnderTheFirstFreeName) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    ASSERT_TRUE(fs::create_directory(path + ".corrupt"));  // cannot be replaced by a file
    std::ofstream(path + ".corrupt.1") << "older damage";
    for (const char* damage : {"first damage", "second damage"}) {
        std::ofstream(path) << damage;
        Settings s(path);
        EXPECT_EQ(s.getInt("a", 5), 5);
    }
    EXPECT_TRUE(isFolder(path + ".corrupt"));
    EXPECT_EQ(slurp(path + ".corrupt.1"), "older damage");
    EXPECT_EQ(slurp(path + ".corrupt.2"), "first damage");
    EXPECT_EQ(slurp(path + ".corrupt.3"), "second damage");
    EXPECT_FALSE(fs::exists(path));
}

TEST(Settings, AStoreReachedThroughASymlinkIsWrittenThroughIt) {
    GameHarness h;
    const std::string real = h.storeFolder() + "/real/settings.json";
    const std::string link = h.storeFolder() + "/settings.json";
    fs::create_directories(h.storeFolder() + "/real");
    Settings(real).setInt("a", 1);
    ASSERT_EQ(::symlink("real/settings.json", link.c_str()), 0);  // relative, as people make them
    Settings s(link);
    EXPECT_EQ(s.getInt("a", 0), 1);
    EXPECT_TRUE(s.setInt("b", 2));
    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(Settings(real).getInt("b", 0), 2);
    // A damaged file behind the link is set aside next to itself, and the link stays for the next write.
    std::ofstream(real) << "damage";
    Settings damaged(link);
    EXPECT_EQ(damaged.getInt("a", 0), 0);
    EXPECT_EQ(slurp(real + ".corrupt"), "damage");
    EXPECT_TRUE(damaged.setInt("c", 3));
    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(Settings(real).getInt("c", 0), 3);
}

TEST(Settings, TemporariesOlderThanTheStoreAreCleanedUpAtStart) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    Settings(path).setInt("a", 1);
    const std::string killed = path + ".tmp", killedUnique = path + ".tmp.Ab12Cd",
                      newer = path + ".tmp.Zz99Yy", other = h.storeFolder() + "/other.json.tmp";
    for (const std::string& f : {killed, killedUnique, newer, other})
        std::ofstream(f) << "{\"format\":1,";
    // The store was written a minute after the killed writes began and a minute before the newer one.
    const auto storeTime = fs::last_write_time(path);
    for (const std::string& f : {killed, killedUnique, other})
        fs::last_write_time(f, storeTime - std::chrono::minutes(1));
    fs::last_write_time(newer, storeTime + std::chrono::minutes(1));
    Settings s(path);
    EXPECT_EQ(s.getInt("a", 0), 1);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(killedUnique));
    EXPECT_TRUE(fs::exists(newer));  // perhaps another instance's write under way
    EXPECT_TRUE(fs::exists(other));  // not this store's
}

// Another instance in the middle of its write, caught as it was when the fixed temporary name was
// shared: its half-written temporary is not this write's, and what it writes later cannot reach the store.
TEST(Settings, AWriteNeverTakesAnotherWritersTemporary) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    Settings(path).setInt("a", 1);
    const std::string theirs = path + ".tmp";
    int fd = ::open(theirs.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "{\"format\":1,", 12), 12);
    Settings s(path);
    EXPECT_TRUE(s.setInt("b", 2));
    ASSERT_EQ(::write(fd, "\"values\":{\"cut", 14), 14);  // the other writer goes on, then is killed
    ::close(fd);
    Settings after(path);
    EXPECT_EQ(after.getInt("a", 0), 1);
    EXPECT_EQ(after.getInt("b", 0), 2);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    EXPECT_EQ(slurp(theirs), "{\"format\":1,\"values\":{\"cut");
}

// Two instances write one store at once while a third reads it: every read sees one whole store, and
// no write leaves a temporary behind.
TEST(Settings, TwoInstancesOnOneStoreNeverLeaveAHalfWrittenFile) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    constexpr int kKeys = 3000, kWriters = 2, kWrites = 50;
    {
        std::ofstream seed(path);  // some 50 KB, so that each write takes a while
        seed << "{\"format\":1,\"values\":{\"key_0\":0";
        for (int i = 1; i < kKeys; ++i)
            seed << ",\"key_" << i << "\":" << i;
        seed << "}}";
    }
    std::vector<pid_t> writers;
    for (int w = 0; w < kWriters; ++w) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Settings s(path);
            for (int i = 0; i < kWrites; ++i)
                s.setInt("writer_" + std::to_string(w), i);
            ::_exit(0);
        }
        writers.push_back(child);
    }
    int reads = 0, broken = 0;
    for (bool running = true; running;) {
        running = false;
        for (pid_t pid : writers)
            running = running || ::waitpid(pid, nullptr, WNOHANG) == 0;
        auto doc = nlohmann::json::parse(slurp(path), nullptr, false);
        ++reads;
        if (!doc.is_object() || !doc["values"].is_object() || doc["values"].size() < kKeys) ++broken;
    }
    for (pid_t pid : writers)
        ::waitpid(pid, nullptr, 0);
    EXPECT_EQ(broken, 0) << "of " << reads << " reads";
    // Each instance writes what it holds, so the last writer's whole store is the one kept.
    Settings after(path);
    EXPECT_EQ(after.getInt("key_" + std::to_string(kKeys - 1), 0), kKeys - 1);
    int lastWrites = 0;
    for (int w = 0; w < kWriters; ++w)
        lastWrites += after.getInt("writer_" + std::to_string(w), 0) == kWrites - 1 ? 1 : 0;
    EXPECT_EQ(lastWrites, 1);
    for (const auto& entry : fs::directory_iterator(h.storeFolder()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST(Settings, EveryWriteRunsTheHookAfterTheFileHoldsIt) {
    // A host hears of each write from the hook: the file must be written by then.
    GameHarness h;
    Settings& s = h.settings();
    std::vector<std::string> seen;
    s.setWriteResult([&](bool) { seen.push_back(slurp(s.path())); });
    s.setInt("curr_game_select", 2);
    s.setBool("sound_fx_enable", false);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("\"curr_game_select\": 2"), std::string::npos) << seen[0];
    EXPECT_NE(seen[1].find("\"sound_fx_enable\": false"), std::string::npos) << seen[1];
}

// Ten keys of 120 KB once made a store of 1.2 MB that the next start set aside, every value with it.
TEST(Settings, AWriteTheReaderWouldRefuseIsRefusedAndTheFileStaysAsItWas) {
    GameHarness h;
    Settings& s = h.settings();
    ASSERT_TRUE(s.setBool("sound_music_enable", false));
    int refused = -1;
    std::string before;
    for (int i = 0; i < 10 && refused < 0; ++i) {
        before = slurp(s.path());
        if (!s.setInt(std::string(120 * 1024, 'a' + static_cast<char>(i)), i)) refused = i;
    }
    ASSERT_EQ(refused, 8);  // eight keys fit under the bound, the ninth would pass it
    EXPECT_EQ(slurp(s.path()), before);
    EXPECT_EQ(s.getInt(std::string(120 * 1024, 'a' + 8), -1), -1);  // not taken in memory either
    EXPECT_EQ(h.lines("store").back()["ok"], false);
    EXPECT_TRUE(s.setInt("curr_game_select", 2));  // later small writes still land
    EXPECT_LE(fs::file_size(s.path()), Settings::kMaxStoreBytes);
    Settings again(s.path());
    EXPECT_FALSE(again.getBool("sound_music_enable", true));
    EXPECT_EQ(again.getInt("curr_game_select", 0), 2);
    EXPECT_FALSE(fs::exists(s.path() + ".corrupt"));
}

TEST(Settings, AValueOfNoKindTheStoreWritesIsIgnoredAndTheRestKept) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    std::ofstream(path)
        << R"({"format":1,"values":{"huge":1e400,"tiny":-1e400,"long":99999999999999999999999,)"
           R"("text":"1e400","frac":1.5,"sound_music_enable":false,"curr_game_select":3}})";
    Settings s(path);
    EXPECT_FALSE(s.getBool("sound_music_enable", true));
    EXPECT_EQ(s.getInt("curr_game_select", 0), 3);
    for (const char* key : {"huge", "tiny", "long", "text", "frac"})
        EXPECT_EQ(s.getInt(key, 7), 7) << key;
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
    EXPECT_TRUE(s.setInt("curr_game_select", 1));  // and dropped at the next write
    EXPECT_EQ(slurp(path).find("huge"), std::string::npos);
}

TEST(Settings, ANewerVersionsStoreIsKeptAsideUntouchedAndTheGamePlaysOnDefaults) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    const std::string newer = R"({"format":2,"values":{"sound_music_enable":false,"new":{"a":1}}})";
    std::ofstream(path) << newer;
    Settings s(path);
    EXPECT_TRUE(s.getBool("sound_music_enable", true));
    EXPECT_EQ(slurp(path + ".newer"), newer);
    EXPECT_TRUE(s.setInt("curr_game_select", 1));
    EXPECT_EQ(slurp(path + ".newer"), newer);
    EXPECT_NE(slurp(path).find("\"format\": 1"), std::string::npos);
    EXPECT_FALSE(fs::exists(path + ".corrupt"));
}

// An instance starting up once removed every temporary older than the store, another instance's
// write under way included, which then failed.
TEST(Settings, ALiveWritersTemporarySurvivesAnotherInstancesStart) {
    GameHarness h;
    const std::string path = h.storeFolder() + "/settings.json";
    Settings(path).setInt("a", 1);
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t live = ::fork();
    ASSERT_GE(live, 0);
    if (live == 0) {
        ::close(ready[1]);
        char c;
        while (::read(ready[0], &c, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
    }
    ::close(ready[0]);
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string liveTemp = path + ".tmp." + std::to_string(live) + ".Ab12Cd";
    const std::string goneTemp = path + ".tmp." + std::to_string(gone) + ".Ef34Gh";
    for (const std::string& f : {liveTemp, goneTemp}) {
        std::ofstream(f) << "{\"format\":1,";
        fs::last_write_time(f, fs::last_write_time(path) - std::chrono::minutes(10));
    }
    Settings second(path);
    EXPECT_TRUE(fs::exists(liveTemp));
    EXPECT_FALSE(fs::exists(goneTemp));
    ::close(ready[1]);
    ::waitpid(live, nullptr, 0);
    Settings third(path);
    EXPECT_FALSE(fs::exists(liveTemp));  // its writer has ended without renaming it
}

// The browser's file is a copy in memory: the store line tells whether the value reached the lasting
// storage, once the copy answers.
TEST(Settings, AStoreLineWaitsForTheLastingCopy) {
    GameHarness h;
    Settings& s = h.settings();
    int next = 0;
    s.setLastingCopy([&] { return ++next; });
    s.setInt("curr_game_select", 2);
    s.setBool("sound_fx_enable", false);
    s.lastingCopyDone(2, false);
    s.lastingCopyDone(1, true);
    s.lastingCopyDone(1, true);           // a late second answer writes nothing
    s.setLastingCopy([] { return -1; });  // no lasting storage at all
    s.setInt("curr_puzzle_select", 4);
    std::vector<std::string> lines;
    for (const auto& line : h.lines("store")) {
        auto l = line;
        l.erase("t");
        lines.push_back(l.dump());
    }
    const std::vector<std::string> expected = {
        R"({"ev":"store","key":"curr_game_select","value":2,"ok":false,"pending":true})",
        R"({"ev":"store","key":"sound_fx_enable","value":false,"ok":false,"pending":true})",
        R"({"ev":"store","key":"sound_fx_enable","value":false,"ok":false})",
        R"({"ev":"store","key":"curr_game_select","value":2,"ok":true})",
        R"({"ev":"store","key":"curr_puzzle_select","value":4,"ok":false})",
    };
    EXPECT_EQ(lines, expected);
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
