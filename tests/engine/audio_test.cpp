#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backends/sdl_mixer_audio.h"
#include "support/harness.h"
#include "support/recording_audio.h"

namespace wl {
namespace {

// A short 16-bit mono tone, written as a WAV file.
void writeTone(const std::string& path, float seconds) {
    const uint32_t rate = 22050;
    const auto samples = static_cast<uint32_t>(rate * seconds);
    std::vector<int16_t> pcm(samples);
    for (uint32_t i = 0; i < samples; ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * 3.14159265 * 440 * i / rate));
    auto put32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<const char*>(&v), 4); };
    auto put16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<const char*>(&v), 2); };
    std::ofstream o(path, std::ios::binary);
    o.write("RIFF", 4);
    put32(o, 36 + samples * 2);
    o.write("WAVEfmt ", 8);
    put32(o, 16);
    put16(o, 1);
    put16(o, 1);
    put32(o, rate);
    put32(o, rate * 2);
    put16(o, 2);
    put16(o, 16);
    o.write("data", 4);
    put32(o, samples * 2);
    o.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
}

class MixerAudio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // No sound card needed: SDL mixes into nothing at real-time speed.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Each test runs in its own process, in parallel: a folder per process keeps one from
        // rewriting the sounds another is playing.
        dir_ = testing::TempDir() + "wavelorn-audio-" + std::to_string(::getpid()) + "/";
        std::filesystem::create_directories(dir_);
        writeTone(dir_ + "tone.wav", 0.2f);
        writeTone(dir_ + "long.wav", 10.0f);
        std::ofstream(dir_ + "garbage.wav") << "RIFF this is not a sound at all";
    }
    std::string file(const char* name) const { return dir_ + name; }
    static std::string dir_;
    test::GameHarness harness;
};
std::string MixerAudio::dir_;

TEST_F(MixerAudio, PlaysStopsAndReportsWhatSounds) {
    MixerDesc desc;
    desc.driver = "dummy";
    SdlMixerAudio audio(desc);
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_GE(audio.channelCount(), 32);
    audio.preload(file("long.wav"));
    int a = audio.play(file("long.wav"), {});
    int b = audio.play(file("long.wav"), {true, 1.5f, -0.5f, 0.5f});
    EXPECT_GE(a, 1);
    EXPECT_GT(b, a);
    EXPECT_EQ(audio.playingCount(), 2);
    audio.stop(a);
    EXPECT_EQ(audio.playingCount(), 1);
    audio.stop(a);  // already stopped: nothing else is touched
    EXPECT_EQ(audio.playingCount(), 1);
    audio.pauseAll();
    audio.resumeAll();
    EXPECT_EQ(audio.playingCount(), 1);
    audio.stopAll();
    EXPECT_EQ(audio.playingCount(), 0);
    audio.play(file("long.wav"), {});
    audio.unload(file("long.wav"));  // stops what plays it before freeing it
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(MixerAudio, MissingAndUndecodableFilesPlayNothing) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_EQ(audio.play(file("nowhere.wav"), {}), -1);
    EXPECT_EQ(audio.play(file("garbage.wav"), {}), -1);
    audio.preload(file("nowhere.wav"));
    audio.startMusic(file("garbage.wav"));
    EXPECT_FALSE(audio.musicPlaying());
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_TRUE(harness.lines("sound").empty());
    // Each failed play says so once; the preload of a known-missing file says so again.
    auto missing = harness.lines("missing");
    ASSERT_EQ(missing.size(), 4u);
    EXPECT_EQ(missing[0]["kind"], "file");
    EXPECT_EQ(missing[0]["name"], file("nowhere.wav"));
    EXPECT_EQ(missing[1]["name"], file("garbage.wav"));
    EXPECT_EQ(missing[3]["name"], file("garbage.wav"));
}

TEST_F(MixerAudio, EffectsBeyondTheChannelsAreDroppedQuietly) {
    MixerDesc desc;
    desc.channels = 4;
    SdlMixerAudio audio(desc);
    ASSERT_TRUE(audio.deviceOpen());
    std::vector<int> handles;
    for (int i = 0; i < 6; ++i)
        handles.push_back(audio.play(file("long.wav"), {true}));
    EXPECT_EQ(audio.playingCount(), 4);
    EXPECT_EQ(handles[4], -1);
    EXPECT_EQ(handles[5], -1);
    // The dropped ones are still in the trace, so a replay does not depend on the device's pace.
    auto sounds = harness.lines("sound");
    ASSERT_EQ(sounds.size(), 6u);
    EXPECT_EQ(sounds[0]["handle"], handles[0]);
    EXPECT_EQ(sounds[0]["loop"], true);
    EXPECT_EQ(sounds[5]["handle"], -1);
    audio.stop(handles[0]);
    EXPECT_GE(audio.play(file("tone.wav"), {}), 1);  // a freed channel takes the next one
}

// Effects the game plays without preloading them are let go past a budget, longest unplayed first, so
// a long play does not keep every effect it has ever heard; preloaded and sounding ones stay.
TEST_F(MixerAudio, PlayedEffectsPastTheBudgetAreLetGoLongestUnplayedFirst) {
    for (const char* name : {"a.wav", "b.wav", "c.wav"})
        writeTone(file(name), 0.5f);
    MixerDesc desc;
    desc.playedBudgetBytes = 200000;  // two of the half-second effects, decoded
    SdlMixerAudio audio(desc);
    ASSERT_TRUE(audio.deviceOpen());
    audio.preload(file("long.wav"));
    EXPECT_GE(audio.play(file("long.wav"), {}), 1);
    EXPECT_EQ(audio.playedBytes(), 0u);  // what was preloaded is kept and not counted
    EXPECT_GE(audio.play(file("a.wav"), {}), 1);
    const size_t one = audio.playedBytes();
    ASSERT_TRUE(2 * one <= desc.playedBudgetBytes && 3 * one > desc.playedBudgetBytes) << one;
    audio.play(file("b.wav"), {});
    audio.play(file("c.wav"), {});
    EXPECT_EQ(audio.playedBytes(), 3 * one);  // over the budget while all three sound, none cut off
    audio.stopAll();
    EXPECT_GE(audio.play(file("a.wav"), {}), 1);
    EXPECT_EQ(audio.playedBytes(), 2 * one);      // b, the longest unplayed, is let go
    EXPECT_GE(audio.play(file("b.wav"), {}), 1);  // and decoded again when next played
    EXPECT_EQ(audio.playedBytes(), 2 * one);      // c goes now; a still sounds
    EXPECT_GE(audio.play(file("long.wav"), {}), 1);
    EXPECT_TRUE(harness.lines("missing").empty());
}

// After a change of language the same path reads another file: the sound played before must not
// answer for it, and the trace names the file each time.
TEST_F(MixerAudio, APathPlaysTheFileOfTheLanguageInUseNotTheOneHeardBefore) {
    std::filesystem::create_directories(file("res/snd"));
    std::filesystem::create_directories(file("res/lang/fr/snd"));
    writeTone(file("res/snd/name.wav"), 0.2f);
    writeTone(file("res/lang/fr/snd/name.wav"), 0.5f);
    harness.files().setRoot(dir_);
    harness.files().addSearchPath("res");
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_GE(audio.play("snd/name.wav", {}), 1);
    const size_t english = audio.playedBytes();
    harness.files().setLanguage("fr");
    EXPECT_GE(audio.play("snd/name.wav", {}), 1);
    EXPECT_GT(audio.playedBytes(), 3 * english)
        << "the French file, two and a half times as long, was decoded";
    auto sounds = harness.lines("sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0]["file"], "res/snd/name.wav");
    EXPECT_EQ(sounds[1]["file"], "res/lang/fr/snd/name.wav");
    EXPECT_EQ(sounds[1]["path"], "snd/name.wav");
}

TEST_F(MixerAudio, MusicStartsOnceAndIsReplacedByAnotherTrack) {
    SdlMixerAudio audio;
    ASSERT_TRUE(audio.deviceOpen());
    EXPECT_FALSE(audio.musicPlaying());
    audio.startMusic(file("tone.wav"));
    EXPECT_TRUE(audio.musicPlaying());
    audio.startMusic(file("tone.wav"));
    audio.startMusic(file("long.wav"));
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    auto music = harness.lines("music");
    ASSERT_EQ(music.size(), 2u);  // the second start of the same track restarts nothing
    EXPECT_EQ(music[0]["path"], file("tone.wav"));
    EXPECT_EQ(music[1]["path"], file("long.wav"));
    EXPECT_EQ(harness.lines("music_stop").size(), 1u);
}

TEST(RecordingAudio, RecordsEveryCallAndKeepsTheMusicState) {
    test::GameHarness harness;
    RecordingAudio audio;
    int a = audio.play("res/snd/pop1.mp3", {});
    int b = audio.play("res/snd/bubble.mp3", {true});
    audio.stop(a);
    audio.pauseAll();
    EXPECT_TRUE(audio.paused());
    audio.resumeAll();
    audio.stopAll();
    audio.setEffectVolume(0.5f);
    audio.startMusic("res/snd/bg.wav");
    audio.startMusic("res/snd/bg.wav");
    EXPECT_EQ(audio.musicStarts(), 1);  // already playing: not restarted
    EXPECT_TRUE(audio.musicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.musicPlaying());
    audio.markMissing("res/snd/none.mp3");
    EXPECT_EQ(audio.play("res/snd/none.mp3", {}), -1);

    using Op = AudioCall::Op;
    const Op expected[] = {Op::Play,       Op::Play,      Op::Stop,         Op::PauseAll,
                           Op::ResumeAll,  Op::StopAll,   Op::EffectVolume, Op::StartMusic,
                           Op::StartMusic, Op::StopMusic, Op::Play};
    ASSERT_EQ(audio.calls().size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(audio.calls()[i].op, expected[i]) << i;
    EXPECT_EQ(audio.calls()[1].handle, b);
    EXPECT_TRUE(audio.calls()[1].params.loop);
    EXPECT_EQ(audio.calls()[2].handle, a);
    EXPECT_EQ(audio.played(), (std::vector<std::string>{"res/snd/pop1.mp3", "res/snd/bubble.mp3"}));

    // The same trace lines as the real backend, in call order.
    std::vector<std::string> events;
    for (const auto& line : harness.lines())
        events.push_back(line["ev"]);
    EXPECT_EQ(events,
              (std::vector<std::string>{"sound", "sound", "effects_stop", "music", "music_stop", "missing"}));
    EXPECT_EQ(harness.lines("sound")[1]["handle"], b);
}

}  // namespace
}  // namespace wl
