// GameHost's own rules: how long a frame may be, each life-cycle hook once per change, and the
// services in place exactly while the host lives.
#include "hosts/common/game_host.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/scene/application.h"
#include "engine/scene/stage.h"
#include "engine/system/clock.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "engine/system/trace.h"
#include "game/app/host_bridge.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl {
namespace {

namespace fs = std::filesystem;

// Writes each hook's name as it runs, and what it found installed when it was destroyed.
class HookLog final : public Application {
  public:
    explicit HookLog(std::vector<std::string>& log, bool launches = true) : log_(log), launches_(launches) {}
    ~HookLog() override {
        log_.push_back(services().settings != nullptr && services().audio != nullptr
                           ? "gone, services there"
                           : "gone, services missing");
    }
    bool launchFinished() override {
        log_.push_back("launch");
        return launches_;
    }
    void enteredBackground() override { log_.push_back("background"); }
    void enteringForeground() override { log_.push_back("foreground"); }
    void contextAttributes() override { log_.push_back("attributes"); }

  private:
    std::vector<std::string>& log_;
    bool launches_;
};

class GameHostTest : public testing::Test {
  protected:
    GameHostDesc desc() {
        GameHostDesc d;
        d.store = (dir_ / "settings.json").string();
        d.clockStartMicros = 1483228800LL * 1000000;
        d.seed = 3;
        d.audio = std::make_shared<RecordingAudio>();
        d.traceSink = [this](const std::string& line) { lines_.push_back(line); };
        return d;
    }
    void SetUp() override { fs::create_directories(dir_); }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_ = fs::path(testing::TempDir()) / ("wavelorn-game-host-" + std::to_string(::getpid()));
    std::vector<std::string> lines_;
};

TEST(GameHostFrameTime, RealTimeSinceTheLastFrameAtMostAQuarterSecond) {
    struct Case {
        double elapsed;  // seconds
        float dt;        // seconds
    };
    const Case cases[] = {
        {-0.5, 0.0f},  // a clock that stepped back
        {0.0, 0.0f},   //
        {1.0 / 60.0, static_cast<float>(1.0 / 60.0)},
        {0.1, 0.1f},      // a slow frame is played as it was
        {0.25, 0.25f},    // the limit itself
        {0.2501, 0.25f},  // just past it
        {1.0, 0.25f},     // a stall
        {3600.0, 0.25f},  // an hour away
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(GameHost::frameTime(c.elapsed), c.dt) << c.elapsed;
}

TEST_F(GameHostTest, EachLifeCycleHookRunsOncePerChange) {
    std::vector<std::string> log;
    {
        GameHost host(desc());
        ASSERT_TRUE(host.launch(std::make_unique<HookLog>(log)));
        host.step(1.0f / 60.0f);
        host.foreground();  // already in sight: nothing
        host.background();
        host.background();
        EXPECT_TRUE(host.inBackground());
        // Out of sight the host's time runs on (stopping the stage is the application's answer).
        host.step(0.5f);
        EXPECT_NEAR(host.seconds(), 1.0 / 60.0 + 0.5, 1e-6);
        host.foreground();
        host.foreground();
        EXPECT_FALSE(host.inBackground());
        host.background();
        host.foreground();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"attributes", "launch", "background", "foreground", "background",
                                             "foreground", "gone, services there"}));
}

TEST_F(GameHostTest, AnApplicationThatGivesUpItsLaunchFailsIt) {
    std::vector<std::string> log;
    GameHost host(desc());
    EXPECT_FALSE(host.launch(nullptr));
    EXPECT_FALSE(host.launch(std::make_unique<HookLog>(log, false)));
    EXPECT_EQ(log, (std::vector<std::string>{"attributes", "launch"}));
}

TEST_F(GameHostTest, ServicesAreInstalledWhileItLivesAndGoneAfter) {
    {
        GameHostDesc d = desc();
        d.presets = {{"curr_game_select", 2}};
        auto bridge = std::make_shared<RecordingHostBridge>();
        d.bridge = bridge;
        GameHost host(std::move(d));
        const Services& s = services();
        EXPECT_EQ(s.stage, &host.stage());
        EXPECT_EQ(s.settings, &host.settings());
        EXPECT_EQ(s.trace, &host.trace());
        EXPECT_EQ(s.textures, &host.textures());
        EXPECT_NE(s.clock, nullptr);
        EXPECT_NE(s.random, nullptr);
        EXPECT_NE(s.files, nullptr);
        EXPECT_NE(s.frames, nullptr);
        EXPECT_NE(s.fonts, nullptr);
        EXPECT_EQ(s.skeletons, &host.skeletons());
        EXPECT_NE(s.audio, nullptr);
        EXPECT_EQ(installedHostBridge(), bridge.get());
        // The presets are the player's store, not something the game wrote: no trace line.
        EXPECT_EQ(host.settings().getInt("curr_game_select", 0), 2);
        EXPECT_TRUE(lines_.empty());

        // The clock follows game time, and a frame's lines carry the time at its start.
        const int64_t start = s.clock->wallMicros();
        host.step(0.5f);
        host.step(0.5f, {[] { trace()->write("probe", {}); }, {}});
        EXPECT_EQ(s.clock->wallMicros() - start, 1000000);
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find("\"t\":500"), std::string::npos) << lines_[0];
    }
    const Services& after = services();
    EXPECT_EQ(after.stage, nullptr);
    EXPECT_EQ(after.settings, nullptr);
    EXPECT_EQ(after.trace, nullptr);
    EXPECT_EQ(after.textures, nullptr);
    EXPECT_EQ(after.clock, nullptr);
    EXPECT_EQ(after.random, nullptr);
    EXPECT_EQ(after.files, nullptr);
    EXPECT_EQ(after.frames, nullptr);
    EXPECT_EQ(after.fonts, nullptr);
    EXPECT_EQ(after.skeletons, nullptr);
    EXPECT_EQ(after.audio, nullptr);
    EXPECT_EQ(installedHostBridge(), nullptr);
}

}  // namespace
}  // namespace wl
