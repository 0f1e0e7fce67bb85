// The installed game chooses its language as a desktop program does, from LC_ALL, LC_MESSAGES or
// LANG, unless --lang or the parents' stored choice says otherwise; the parents' globe then speaks the
// next language's own file.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_game.h"

namespace wavelorn_test {
namespace {

std::string languageOf(const std::vector<nlohmann::json>& trace) {
    for (const auto& line : trace)
        if (line.is_object() && line.value("ev", "") == "language") return line.value("code", "");
    return "(none)";
}

TEST(LanguageRun, TheDesktopLocaleTheOptionAndTheStoredChoice) {
    struct Case {
        const char* env;
        const char* args;
        const char* code;
    };
    // Each run clears the locale variables it does not name, so the machine's own do not leak in.
    const Case cases[] = {
        {"LANG=fr_FR.UTF-8", "", "fr"},
        {"LC_ALL=ru_RU.UTF-8 LANG=fr_FR.UTF-8", "", "ru"},
        {"LC_MESSAGES=pl_PL.UTF-8 LANG=fr_FR.UTF-8", "", "pl"},
        {"LANG=fr_FR.UTF-8", "--lang vi", "vi"},
        {"LANG=fr_FR.UTF-8", "--set language=4", "de"},
        {"LANG=xx_XX.UTF-8", "", "en"},
        {"LANG=C", "--lang klingon", "en"},
    };
    const fs::path dir = freshDir("language-run");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.env) + " " + c.args);
        fs::remove(dir / "store.json");
        const std::string env = std::string("env -u LC_ALL -u LC_MESSAGES -u LANG ") + c.env;
        const int rc = runGame("--headless --frames 5 --store " + quoted(dir / "store.json") + " --trace " +
                                   quoted(dir / "trace.jsonl") + " " + c.args,
                               dir / "err.txt", env);
        ASSERT_EQ(rc, 0) << readAll(dir / "err.txt");
        EXPECT_EQ(languageOf(readTrace(dir / "trace.jsonl")), c.code);
        EXPECT_FALSE(complains(readAll(dir / "err.txt"))) << readAll(dir / "err.txt");
    }
    fs::remove_all(dir);
}

// The globe of the parents' area, tapped once with Spanish stored and a French desktop: French is
// stored, and its name is read from the French folder.
TEST(LanguageRun, TheParentsGlobeSpeaksTheNextLanguageFromItsOwnFolder) {
    const fs::path dir = freshDir("language-globe");
    // At 1280 x 720 the globe stands left of the two sound switches, beside the quit button.
    const std::string script = "4000 go ParentMenuScene\n5000 tap 904 672\n6000 quit\n";
    std::ofstream(dir / "script.txt") << script;
    const int rc =
        runGame("--headless --set language=2 --store " + quoted(dir / "store.json") + " --script " +
                    quoted(dir / "script.txt") + " --trace " + quoted(dir / "trace.jsonl"),
                dir / "err.txt", "env -u LC_ALL -u LC_MESSAGES LANG=fr_FR.UTF-8");
    ASSERT_EQ(rc, 0) << readAll(dir / "err.txt");
    const auto trace = readTrace(dir / "trace.jsonl");
    EXPECT_EQ(languageOf(trace), "es");
    bool spoke = false, stored = false;
    for (const auto& line : trace) {
        if (!line.is_object()) continue;
        if (line.value("ev", "") == "sound" && line.value("path", "") == "snd/language.mp3") {
            EXPECT_EQ(line.value("file", ""), "res/lang/fr/snd/language.mp3");
            spoke = true;
        }
        if (line.value("ev", "") == "store" && line.value("key", "") == "language") {
            EXPECT_EQ(line.value("value", -1), 3);
            stored = true;
        }
    }
    EXPECT_TRUE(spoke);
    EXPECT_TRUE(stored);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace wavelorn_test
