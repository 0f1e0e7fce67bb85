// What the speakers get, captured through SDL's disk audio driver at real time: a whole bubble round
// with a tap every few frames never reaches full scale, a lone effect sits a few decibels under it,
// and the minimised game is silent until it comes back.

#include <gtest/gtest.h>

#include <SDL.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/sdl_mixer_audio.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;  // frames per second, the mixer's default

std::vector<int16_t> readCapture(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> out(bytes.size() / 2);
    std::memcpy(out.data(), bytes.data(), out.size() * 2);
    return out;
}

double peakDb(const std::vector<int16_t>& s, size_t from, size_t to) {
    int peak = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        peak = std::max(peak, std::abs(static_cast<int>(s[i])));
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

size_t fullScale(const std::vector<int16_t>& s) {
    return static_cast<size_t>(
        std::count_if(s.begin(), s.end(), [](int16_t v) { return v >= 32767 || v <= -32768; }));
}

fs::path freshDir(const std::string& name) {
    fs::path dir = fs::path(testing::TempDir()) / ("wavelorn-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(SoundCapture, ALoneEffectPeaksBetweenMinusNineAndMinusThreeDecibels) {
    const fs::path dir = freshDir("lone-effects");
    const fs::path capture = dir / "capture.raw";
    ::setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    const std::vector<std::string> effects = {"pop0.mp3",
                                              "pop5.mp3",
                                              "button.mp3",
                                              "magic.mp3",
                                              "star1.wav",
                                              "animal/whale_fx.mp3",
                                              "animal/crab_read.mp3"};
    {
        wl::MixerDesc desc;
        desc.driver = "disk";
        wl::SdlMixerAudio audio(desc);
        ASSERT_TRUE(audio.deviceOpen()) << SDL_GetError();
        for (const std::string& name : effects) {
            const std::string path = std::string(WAVELORN_ASSET_DIR) + "/res/snd/" + name;
            ASSERT_TRUE(fs::exists(path)) << path;
            ASSERT_GT(audio.play(path, {}), 0) << name;
            while (audio.playingCount() > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // A gap of silence, so each effect is a segment of its own in the capture.
            std::this_thread::sleep_for(std::chrono::milliseconds(250));
        }
    }
    SDL_Quit();
    const std::vector<int16_t> s = readCapture(capture);
    // Segments of sound between runs of at least 0.1 s of silence.
    std::vector<std::pair<size_t, size_t>> segments;
    size_t start = 0, lastLoud = 0;
    bool in = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == 0) {
            if (in && i - lastLoud > static_cast<size_t>(kRate / 5)) {
                segments.emplace_back(start, lastLoud + 1);
                in = false;
            }
            continue;
        }
        if (!in) start = i;
        in = true;
        lastLoud = i;
    }
    if (in) segments.emplace_back(start, lastLoud + 1);
    ASSERT_EQ(segments.size(), effects.size());
    for (size_t k = 0; k < effects.size(); ++k) {
        const double db = peakDb(s, segments[k].first, segments[k].second);
        EXPECT_GE(db, -9.0) << effects[k];
        EXPECT_LE(db, -3.0) << effects[k];
    }
    fs::remove_all(dir);
}

TEST(SoundCapture, ABubbleRoundNeverClipsAndTheBackgroundIsSilent) {
    const fs::path dir = freshDir("bubble-capture");
    // A tap every 100 ms over the whole round, sweeping the screen; then the ocean's music, held for
    // four seconds in the background.
    {
        std::ofstream script(dir / "round.txt");
        script << "4000 go BubbleGameScene\n";
        int i = 0;
        for (int t = 4500; t < 41000; t += 100, ++i)
            script << t << " tap " << 160 + (i * 373) % 960 << ' ' << 80 + (i * 217) % 560 << '\n';
        script << "43000 go GamePlayScene\n46000 background\n50000 foreground\n53000 quit\n";
    }
    const fs::path capture = dir / "capture.raw", trace = dir / "trace.jsonl";
    const std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" +
                            capture.string() + "' '" + WAVELORN_EXE + "' --seed 4 --store '" +
                            (dir / "store.json").string() + "' --script '" + (dir / "round.txt").string() +
                            "' --trace '" + trace.string() + "' >'" + (dir / "log.txt").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    int effects = 0;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find("\"ev\":\"sound\"") != std::string::npos) ++effects;
    EXPECT_GT(effects, 100) << "the round should be busy";

    const std::vector<int16_t> s = readCapture(capture);
    ASSERT_GT(s.size(), static_cast<size_t>(50 * kRate * 2));
    EXPECT_EQ(fullScale(s), 0u);
    // The capture runs at the wall clock from the device's opening, a little before the first frame:
    // half a second of margin either side of the background's four seconds.
    const auto at = [](double seconds) { return static_cast<size_t>(seconds * kRate) * 2; };
    EXPECT_LT(peakDb(s, at(46.5), at(49.5)), -80.0) << "sound in the background";
    EXPECT_GT(peakDb(s, at(50.5), at(52.5)), -20.0) << "the music did not come back";
    fs::remove_all(dir);
}

}  // namespace
