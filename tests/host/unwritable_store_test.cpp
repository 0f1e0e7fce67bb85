// A settings file that cannot be written: the game says so once on the standard error, naming the
// file, and plays on with its settings in memory.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// Written by --set before the game starts, or only by the game itself: either way one line, at the
// first write that fails.
TEST(UnwritableStore, IsNamedOnceAndTheGamePlaysOn) {
    for (bool presets : {true, false}) {
        SCOPED_TRACE(presets ? "with --set" : "the game's own writes");
        const fs::path dir = freshDir("unwritable-store");
        // A plain file where the settings folder should be: no write can succeed, even for root.
        std::ofstream(dir / "not-a-folder") << "x";
        const fs::path store = dir / "not-a-folder" / "settings.json";
        const fs::path err = dir / "err.txt", trace = dir / "trace.jsonl";
        // Both sound switches of the parents' area tapped: two more writes, each refused.
        std::ofstream(dir / "script.txt") << "4000 go ParentMenuScene\n"
                                             "5000 tap 1012 672\n"
                                             "5500 tap 1120 672\n"
                                             "6000 quit\n";
        const std::string sets = presets ? " --set sound_music_enable=false --set sound_fx_enable=true" : "";
        ASSERT_EQ(runGame("--headless --store " + quoted(store) + sets + " --script " +
                              quoted(dir / "script.txt") + " --trace " + quoted(trace),
                          err),
                  0);
        const std::string lines = readAll(trace);
        EXPECT_EQ(count(lines, "\"ev\":\"store\""), 2) << "the game's own writes fail too";
        EXPECT_EQ(count(lines, "\"ok\":true"), 0);
        EXPECT_NE(lines.find("\"name\":\"ParentMenuScene\""), std::string::npos);
        const std::string started = "wavelorn: native entry: creating the application\n";
        const std::string named = "wavelorn: cannot write the settings file " + store.string() +
                                  "; playing on without keeping them\n";
        EXPECT_EQ(readAll(err), presets ? named + started : started + named);
        fs::remove_all(dir);
    }
}

}  // namespace
