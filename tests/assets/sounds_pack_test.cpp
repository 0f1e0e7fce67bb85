// The ocean's effects, the menu and reward sounds and the background tune decode and stay short.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "assets/support/pack.h"

namespace wl::packtest {
namespace {

// Each path goes through decodeSoundSeconds for its length, and the WAVs also through readPcm16,
// which accepts 16-bit samples only.
TEST(SoundsPack, EverySoundDecodesAndIsShort) {
    std::vector<std::string> sounds = {
        "res/snd/whale1.wav",     "res/snd/whale2.wav",     "res/snd/cuttle.wav",
        "res/snd/eel.wav",        "res/snd/food.wav",       "res/snd/jellyfish.wav",
        "res/snd/lobster.wav",    "res/snd/octopus.wav",    "res/snd/seahorse.wav",
        "res/snd/shark.wav",      "res/snd/submarine1.wav", "res/snd/submarine2.wav",
        "res/snd/submarine3.wav", "res/snd/turtle.wav",     "res/snd/button.mp3",
        "res/snd/win.mp3",        "res/snd/magic.mp3",      "res/effect/tap_particle.mp3"};
    for (int i = 1; i <= 5; ++i) {
        sounds.push_back("res/snd/mussel" + std::to_string(i) + ".wav");
        sounds.push_back("res/snd/star" + std::to_string(i) + ".wav");
    }
    for (int i = 0; i < 8; ++i)
        sounds.push_back("res/snd/pop" + std::to_string(i) + ".mp3");
    for (int i = 0; i < 4; ++i)
        sounds.push_back("res/effect/shine" + std::to_string(i) + ".mp3");
    // 24 WAVs (14 listed, 5 mussels, 5 stars), then 4 listed MP3s, 8 pops and 4 shines. A sound
    // added above must be counted here too, or the test stops before decoding.
    ASSERT_EQ(sounds.size(), 24u + 4u + 8u + 4u);
    for (const std::string& s : sounds) {
        const double seconds = decodeSoundSeconds(s);
        // A failed decode comes back as -1, so the lower bound catches it as well as a nearly
        // empty sound.
        EXPECT_GT(seconds, 0.03) << s;
        EXPECT_LT(seconds, 3.0) << s;
        if (s.size() > 4 && s.compare(s.size() - 4, 4, ".wav") == 0) {
            EXPECT_FALSE(readPcm16(s).empty()) << s << " is not PCM";
        }
    }
}

// The tune loops for as long as the child explores: its end must run straight into its start.
TEST(SoundsPack, BackgroundTuneLoopsWithoutAClick) {
    int rate = 0;
    const std::vector<int16_t> s = readPcm16("res/snd/bg.wav", &rate);
    ASSERT_GT(rate, 0);
    // One sample per frame is kept, so size over rate is seconds: at 22050 Hz, more than 88200
    // samples. Stopping here also keeps front() and back() off an empty vector.
    ASSERT_GT(s.size(), static_cast<size_t>(rate) * 4) << "a loop of a few seconds at least";
    EXPECT_LT(s.size(), static_cast<size_t>(rate) * 30);
    int largestStep = 0;
    // The subtraction is done in int, so even a swing from 32767 to -32768 (65535) fits.
    for (size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    const int seam = std::abs(s.front() - s.back());
    EXPECT_LE(seam, largestStep) << "the jump from the last sample to the first is larger than any inside";
}

}  // namespace
}  // namespace wl::packtest
