// Every sound of the game goes through GameApp::playSound, which puts the two stored switches in
// front of the audio engine and starts the background music only once.

#include "engine/audio/audio.h"
#include "game/app/game_app.h"
#include "game/app/setting_keys.h"
#include "tests/game/app/app_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace wl {
namespace {

// What the game asked of the audio engine, one line per request.
class RecordingAudioEngine final : public AudioEngine {
  public:
    // Writes loop flag, pitch, pan and gain into one line, so a test sees every parameter that
    // GameApp passed on. Handles are handed out in rising order from nextHandle.
    int play(const std::string& path, const EffectParams& p) override {
        log.push_back("play " + path + (p.loop ? " loop" : " once") + " pitch=" + num(p.pitch) +
                      " pan=" + num(p.pan) + " gain=" + num(p.gain));
        return nextHandle++;
    }
    void preload(const std::string& path) override { log.push_back("preload " + path); }
    void unload(const std::string& path) override { log.push_back("unload " + path); }
    void stop(int handle) override { log.push_back("stop " + std::to_string(handle)); }
    void pauseAll() override { log.push_back("pauseAll"); }
    void resumeAll() override { log.push_back("resumeAll"); }
    void stopAll() override { log.push_back("stopAll"); }
    void setEffectVolume(float volume) override { log.push_back("volume " + num(volume)); }
    void startMusic(const std::string& path) override {
        log.push_back("music " + path);
        // GameApp's decision to start music depends on what musicPlaying() answers, so the fake
        // has to track this state and not just log the request. Pausing leaves it true;
        // stopMusic() clears it.
        playing = true;
    }
    bool musicPlaying() const override { return playing; }
    void stopMusic() override {
        log.push_back("stopMusic");
        playing = false;
    }
    void pauseMusic() override { log.push_back("pauseMusic"); }
    void resumeMusic() override { log.push_back("resumeMusic"); }

    static std::string num(float v) {
        char buffer[32];
        // %g drops trailing zeros, so a volume of 1.0 is logged as "1" and the expected lines stay
        // short.
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(v));
        return buffer;
    }

    std::vector<std::string> log;
    bool playing = false;
    // Starts away from 0 and -1, so a returned handle cannot be mistaken for a failure or a
    // default.
    int nextHandle = 7;
};

using Log = std::vector<std::string>;

class GameAppSoundTest : public AppFixture {
  protected:
    // The harness's audio engine is replaced after the base set-up, and the services keep a plain
    // pointer to the member.
    void SetUp() override {
        AppFixture::SetUp();
        services().audio = &audio_;
    }
    RecordingAudioEngine audio_;
};

// The second argument of playSound picks the switch: true asks for an effect, false for music. An
// absent key counts as on. In the last row the effect is off and the music key is absent, so the
// log holds just the music line.
TEST_F(GameAppSoundTest, EffectsFollowTheirSwitchAndMusicItsOwn) {
    const std::string fx = "res/snd/button.mp3";
    const std::string bg = "res/snd/bg.wav";
    struct Case {
        std::optional<bool> fxSwitch, musicSwitch;  // nullopt: the key is not in the store
        bool effectPlays, musicStarts;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, true, true},
        {true, true, true, true},
        {false, true, false, true},
        {true, false, true, false},
        {false, false, false, false},
        {std::nullopt, false, true, false},
        {false, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "fx " << (c.fxSwitch ? (*c.fxSwitch ? "on" : "off") : "absent") << ", music "
                     << (c.musicSwitch ? (*c.musicSwitch ? "on" : "off") : "absent"));
        freshStore();
        // The key is written only when the row names a value, which keeps "absent" distinct from
        // "off".
        if (c.fxSwitch) settings().setBool(keys::kSoundFxEnable, *c.fxSwitch);
        if (c.musicSwitch) settings().setBool(keys::kSoundMusicEnable, *c.musicSwitch);
        // Assigning a new value clears the log, the playing flag and the handle counter in place.
        // The address stays the same, so the pointer in the services remains good. Without this,
        // music started by an earlier row would suppress the start in this one.
        audio_ = RecordingAudioEngine{};

        const int handle = GameApp::playSound(fx, true);
        EXPECT_EQ(handle, c.effectPlays ? 7 : -1);
        // Music has no handle: the answer is -1 whether it starts or not, so the log alone tells
        // the two apart.
        EXPECT_EQ(GameApp::playSound(bg, false), -1);

        Log expected;
        // A switched-off effect must not even set the volume. When it does play, the volume comes
        // first, and the effect's lines precede the music because it was requested first.
        if (c.effectPlays) expected = {"volume 1", "play " + fx + " once pitch=1 pan=0 gain=1"};
        if (c.musicStarts) expected.push_back("music " + bg);
        EXPECT_EQ(audio_.log, expected);
    }
}

// The volume is set again before every effect, so the log shows it twice for two sounds.
TEST_F(GameAppSoundTest, EffectsPassTheLoopFlagAtFullVolume) {
    audio_.nextHandle = 0;  // a handle of 0 is a real one, not a failure
    EXPECT_EQ(GameApp::playSound("snd/a.mp3", true, true), 0);
    EXPECT_EQ(GameApp::playSound("snd/b.mp3", true, false), 1);
    EXPECT_EQ(audio_.log, (Log{"volume 1", "play snd/a.mp3 loop pitch=1 pan=0 gain=1", "volume 1",
                               "play snd/b.mp3 once pitch=1 pan=0 gain=1"}));
}

// Four requests leave a single music line. The check is whether any music is playing, not which
// file, so asking for another path changes nothing either.
TEST_F(GameAppSoundTest, MusicAlwaysLoopsAndIsNeverRestartedWhilePlaying) {
    // The audio engine's music always loops; asking with the loop flag false changes nothing.
    EXPECT_EQ(GameApp::playSound("res/snd/bg.wav", false, false), -1);
    EXPECT_EQ(GameApp::playSound("res/snd/bg.wav", false, true), -1);
    EXPECT_EQ(GameApp::playSound("res/snd/bg.wav", false), -1);
    EXPECT_EQ(GameApp::playSound("res/snd/other.wav", false), -1);  // nor replaced by another file
    EXPECT_EQ(audio_.log, (Log{"music res/snd/bg.wav"}));

    // Called on the engine directly, past GameApp. It clears the playing flag, and its own line
    // shows up in the log below.
    audio_.stopMusic();  // a scene stopped it: the next request starts it again
    EXPECT_EQ(GameApp::playSound("res/snd/bg.wav", false), -1);
    EXPECT_EQ(audio_.log, (Log{"music res/snd/bg.wav", "stopMusic", "music res/snd/bg.wav"}));
}

// Stopping keeps its handle, 12, but pausing and resuming reach the engine as pauseAll and
// resumeAll, which take none. The 3 and 4 given here are lost on the way.
TEST_F(GameAppSoundTest, TheOtherOperationsReachTheAudioEngine) {
    GameApp::loadSound("res/snd/button.mp3");
    GameApp::unloadSound("res/snd/button.mp3");
    GameApp::stopSound(12);
    GameApp::pauseSound(3);  // all effects, whatever the handle
    GameApp::resumeSound(4);
    EXPECT_EQ(audio_.log, (Log{"preload res/snd/button.mp3", "unload res/snd/button.mp3", "stop 12",
                               "pauseAll", "resumeAll"}));
}

// The recording engine still exists but is unhooked from the services, so its empty log shows that
// nothing reached it by another path.
TEST_F(GameAppSoundTest, WithoutAnAudioEngineNothingHappens) {
    services().audio = nullptr;
    EXPECT_EQ(GameApp::playSound("snd/a.mp3", true), -1);
    EXPECT_EQ(GameApp::playSound("snd/bg.wav", false), -1);
    GameApp::loadSound("snd/a.mp3");
    GameApp::unloadSound("snd/a.mp3");
    GameApp::stopSound(1);
    GameApp::pauseSound(1);
    GameApp::resumeSound(1);
    EXPECT_TRUE(audio_.log.empty());

    // And without a store the switches read as their defaults.
    services().audio = &audio_;
    services().settings = nullptr;
    // The effects switch defaults to on, so the sound plays. It gets 7, the first handle, because
    // the requests above never used one up.
    EXPECT_EQ(GameApp::playSound("snd/a.mp3", true), 7);
}

}  // namespace
}  // namespace wl
