// The `wavelorn` executable launches the game: the splash, then the main menu and its host call.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(GameLaunch, SplashThenMainMenuWithItsInterstitialPreload) {
    fs::path dir = fs::path(testing::TempDir()) / ("wavelorn-launch-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path trace = dir / "trace.jsonl";
    // Every frame drawn, so the sheet loader's worker has real time between the frames, as in play.
    const std::string cmd = std::string("'") + WAVELORN_EXE +
                            "' --headless --draw --size 480x320 --frames 400" + " --trace '" +
                            trace.string() + "' --store '" + (dir / "store.json").string() +
                            "' --screenshot 399:'" + (dir / "menu.png").string() + "' 2>/dev/null";
    int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    std::vector<std::string> scenes;
    std::vector<std::string> missingSounds;
    int interstitials = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["ev"] == "scene") scenes.push_back(j["name"]);
        if (j["ev"] == "host" && j["call"] == "loadInterstitialAds") ++interstitials;
        if (j["ev"] == "missing" && j["name"].get<std::string>().find("snd/") != std::string::npos)
            missingSounds.push_back(j["name"]);
    }
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainMenuScene"}));
    EXPECT_EQ(interstitials, 1);
    EXPECT_TRUE(fs::exists(dir / "menu.png"));
    // With the generated pack built, the 24 preloaded ocean sounds are all found.
    if (fs::exists(WAVELORN_BINARY_DIR "/assets/res/snd/whale1.wav")) {
        EXPECT_TRUE(missingSounds.empty()) << missingSounds.front();
    }
    fs::remove_all(dir);
}

}  // namespace
