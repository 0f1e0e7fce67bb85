/*
 * Turns lists of command-line words into options and checks the fields, the refusals and the help
 * text. parseOptions gives an empty result and fills its error text when a word is bad, so a test
 * asserts on the result before reading through it. The later tests pass parsed options on to
 * gameHostDesc, which settles the store, size, seed, presets and clock that a game starts with.
 */
#include "hosts/common/options.h"

#include <gtest/gtest.h>

#include <map>

namespace wl::desktop {
namespace {

TEST(HostOptions, ReadsEveryOption) {
    std::string error;
    auto o = parseOptions({"--size",
                           "640x360",
                           "--fullscreen",
                           "--assets",
                           "/a",
                           "--store",
                           "s.json",
                           "--set",
                           "sound_fx_enable=false",
                           "--set",
                           "curr_game_select=3",
                           "--headless",
                           "--draw",
                           "--frames",
                           "120",
                           "--seed",
                           "7",
                           "--clock",
                           "2024-02-29T23:59:30",
                           "--installed",
                           "com.a,com.b",
                           "--lang",
                           "fr",
                           "--script",
                           "play.txt",
                           "--trace",
                           "t.jsonl",
                           "--screenshot",
                           "60:one.png",
                           "--screenshot",
                           "0:zero.png"},
                          error);
    // An assert, not an expect: the lines below read through the result, which is empty after a
    // refusal.
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->width, 640);
    EXPECT_EQ(o->height, 360);
    EXPECT_TRUE(o->fullscreen && o->headless && o->drawEveryFrame);
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->store, "s.json");
    ASSERT_EQ(o->sets.size(), 2u);
    // std::get throws when the variant holds another type, so these two lines also check that
    // "false" was stored as a bool and "3" as an int.
    EXPECT_EQ(std::get<bool>(o->sets[0].second), false);
    EXPECT_EQ(std::get<int>(o->sets[1].second), 3);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(*o->seed, 7u);
    // Day 19782 since 1970 starts at 1709164800, and 23:59:30 adds 86370 seconds.
    EXPECT_EQ(*o->clockStartSeconds, 1709251170);  // 2024-02-29 23:59:30 read as UTC
    EXPECT_EQ(o->installed, (std::vector<std::string>{"com.a", "com.b"}));
    EXPECT_EQ(o->language, "fr");
    EXPECT_EQ(o->script, "play.txt");
    EXPECT_EQ(o->trace, "t.jsonl");
    // Repeated options add up in the order given, not by frame: 60 stays ahead of 0. Each value
    // splits at its colon into frame and file name.
    ASSERT_EQ(o->screenshots.size(), 2u);
    EXPECT_EQ(o->screenshots[0].first, 60);
    EXPECT_EQ(o->screenshots[1].second, "zero.png");
}

TEST(HostOptions, MonkeyMinutesMeanHeadless) {
    std::string error;
    auto o = parseOptions({"--monkey", "0.5", "--seed", "9"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(*o->monkeyMinutes, 0.5);
    EXPECT_TRUE(o->headless);
    // Without the option the field is empty rather than zero, so a caller can tell the two apart.
    EXPECT_FALSE(parseOptions({}, error)->monkeyMinutes);
}

TEST(HostOptions, RejectsBadValuesWithAMessage) {
    // The edges are deliberate: 99999999999 is past a 32-bit int, "nan" reads as a number but
    // slips through a plain "not above zero" comparison, 2023 has no 30 February, and an option
    // that wants a value may be the last word.
    const std::vector<std::vector<std::string>> bad = {
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "99999x10"},
        {"--set", "key"},
        {"--set", "key=maybe"},
        {"--set", "key=99999999999"},
        {"--frames", "-1"},
        {"--monkey", "0"},
        {"--monkey", "-3"},
        {"--monkey", "ten"},
        {"--monkey", "nan"},
        {"--monkey"},
        {"--clock", "2023-02-30T10:00:00"},
        {"--clock", "2023-01-01 10:00:00"},
        {"--screenshot", "x.png"},
        {"--screenshot", "12:"},
        {"--trace"},
        {"--bogus"},
    };
    for (const auto& args : bad) {
        // A fresh string for each case, so that an earlier message cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(parseOptions(args, error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

// As every program of the desktop reads the language of its messages: LC_ALL, else LC_MESSAGES, else
// LANG, the first that is set and not empty.
TEST(HostOptions, TheLanguageComesFromTheFirstLocaleVariableSet) {
    struct Case {
        std::map<std::string, std::string> env;
        std::vector<std::string> languages;
    };
    const Case cases[] = {
        {{{"LANG", "fr_FR.UTF-8"}}, {"fr_FR.UTF-8"}},
        {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR.UTF-8"}}, {"ru_RU.UTF-8"}},
        {{{"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR.UTF-8"}}, {"de_DE"}},
        {{{"LC_ALL", ""}, {"LANG", "vi_VN"}}, {"vi_VN"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Stands in for the process environment, so the machine's own locale has no say. An unset
        // name gives null and a name set to nothing gives "", which the fourth case needs. The
        // pointer refers into the case's own map, which outlives the call.
        auto getenv = [&c](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(environmentLanguages(getenv), c.languages);
    }
}

// The help is the player's only list: every option the parser takes is in it, and so are the back key
// and where the settings live.
TEST(HostOptions, HelpNamesEveryOptionTheKeysAndTheSettingsFile) {
    const std::string help = usage();
    for (const char* option : {"--size", "--fullscreen", "--assets", "--store", "--set", "--headless",
                               "--draw", "--demo", "--frames", "--monkey", "--seed", "--clock", "--installed",
                               "--lang", "--script", "--trace", "--screenshot", "--version", "--help"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
        std::string error;
        // Each one the help names is one the parser knows (with a value where it wants one).
        (void)parseOptions({option, "1"}, error);
        // Many options refuse "1" as a value, which is fine here: only the message for an option
        // the parser does not know counts as a failure.
        EXPECT_EQ(error.find(std::string("unknown option ") + option), std::string::npos) << option;
    }
    EXPECT_NE(help.find("Escape is back"), std::string::npos);
    EXPECT_NE(help.find("wavelorn/settings.json"), std::string::npos);
    std::string error;
    EXPECT_TRUE(parseOptions({"--version"}, error)->version);
}

}  // namespace
}  // namespace wl::desktop

namespace wl {
namespace {

TEST(SplitCommas, DropsEmptyTexts) {
    using List = std::vector<std::string>;
    EXPECT_EQ(splitCommas(""), List{});
    EXPECT_EQ(splitCommas("com.a"), List{"com.a"});
    // Splitting at the commas gives five texts, three of them empty, and two remain. The outer
    // parentheses keep the macro from taking the comma inside the braces as its own.
    EXPECT_EQ(splitCommas(",com.a,,com.b,"), (List{"com.a", "com.b"}));
}

// Both hosts take the game's desc from the options the same way; a clock follows game time only when
// asked for or when the run is headless.
TEST(GameHostDescFromOptions, StoreSizeSeedAndClock) {
    std::string error;
    auto given = parseOptions({"--size", "640x360", "--store", "s.json", "--set", "isFirstOpen=true",
                               "--seed", "9", "--clock", "2024-02-29T23:59:30"},
                              error);
    ASSERT_TRUE(given) << error;
    GameHostDesc d = gameHostDesc(*given);
    EXPECT_EQ(d.store, "s.json");
    EXPECT_EQ(d.visibleSize, (Size{640, 360}));
    EXPECT_EQ(d.seed, std::optional<uint64_t>(9));
    // Seconds become microseconds. The LL suffix makes the product 64-bit, as it is far beyond a
    // 32-bit int.
    EXPECT_EQ(d.clockStartMicros, std::optional<int64_t>(1709251170LL * 1000000));
    ASSERT_EQ(d.presets.size(), 1u);
    EXPECT_EQ(d.presets[0].first, "isFirstOpen");

    auto window = parseOptions({}, error);
    ASSERT_TRUE(window);
    EXPECT_FALSE(gameHostDesc(*window).clockStartMicros) << "a window plays on the system clock";
    EXPECT_FALSE(gameHostDesc(*window).seed);

    auto headless = parseOptions({"--headless"}, error);
    ASSERT_TRUE(headless);
    // No --clock is given, yet a start time must be there; its value is left open.
    EXPECT_TRUE(gameHostDesc(*headless).clockStartMicros) << "a replay's clock follows game time";
}

}  // namespace
}  // namespace wl
