// The parents' switches in a replay of the whole game: two taps in the parents' area store both
// switches off (music first, so its click is still heard), and from then on nothing the child does
// makes a sound or starts the music: not the back key, the ocean, nor a bubble round.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_game.h"

namespace {

using namespace wavelorn_test;

TEST(SoundSwitchReplay, TapsStoreTheSwitchesAndTheGameGoesSilent) {
    const fs::path dir = freshDir("switches");
    // At 1280 x 720 the corner buttons are 86.4 points tall, centred 672.5 up; the effects switch
    // stands 1.25 widths left of quit (x 1120), the music switch 2.5 (x 1012).
    ASSERT_EQ(runReplay(dir,
                        "4000 go ParentMenuScene\n"
                        "5000 tap 1012 672\n"
                        "5500 tap 1120 672\n"
                        "6000 key back\n"
                        "7500 go GamePlayScene\n"
                        "9000 tap 640 360\n"
                        "10000 go BubbleGameScene\n"
                        "12000 tap 640 200\n"
                        "13000 tap 400 300\n"
                        "14000 key back\n"
                        "16000 quit\n",
                        "--seed 5", dir / "err.txt"),
              0)
        << readAll(dir / "err.txt");

    std::vector<std::string> stored;
    int soundsAfter = 0, soundsBefore = 0;
    for (const auto& j : readTrace(dir / "trace.jsonl")) {
        const std::string ev = j.value("ev", "");
        if (ev == "store" && j.value("key", "").rfind("sound_", 0) == 0)
            stored.push_back(j.value("key", "") + "=" + j["value"].dump());
        if (ev == "sound" || ev == "music") (stored.size() < 2 ? soundsBefore : soundsAfter)++;
    }
    EXPECT_EQ(stored, (std::vector<std::string>{"sound_music_enable=false", "sound_fx_enable=false"}));
    EXPECT_EQ(soundsBefore, 1) << "the music switch clicks while effects are still on";
    EXPECT_EQ(soundsAfter, 0);
    const auto values = nlohmann::json::parse(readAll(dir / "store.json"), nullptr, false)["values"];
    EXPECT_EQ(values.value("sound_music_enable", true), false);
    EXPECT_EQ(values.value("sound_fx_enable", true), false);
    fs::remove_all(dir);
}

}  // namespace
