#pragma once
// The ocean explorer on the generated asset pack: the harness with its sprite sheets loaded, a
// recording audio engine and host, and the explorer running. Its methods place the fish, step the world
// and record what a reaction plays and when.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/sprite.h"
#include "game/ocean/game_play_scene.h"
#include "support/harness.h"
#include "support/recording_audio.h"
#include "support/recording_host_bridge.h"

namespace wl {

inline const char* oceanPack() {
    return WAVELORN_BINARY_DIR "/assets";
}

inline bool oceanPackBuilt() {
    return std::filesystem::exists(std::string(oceanPack()) + "/res/game/fish_animate.plist");
}

const char* const kOceanSheets[] = {
    "res/game/fish_animate.plist", "res/game/crab_animate.plist", "res/game/turtle.plist",
    "res/game/seahorse.plist",     "res/game/octopus.plist",      "res/game/mussel.plist",
    "res/game/starfish.plist",     "res/game/eel.plist",          "res/game/jellyfish.plist",
    "res/game/submarine.plist",    "res/game/game_items.plist",   "res/game/cuttle.plist",
    "res/game/lobster.plist",      "res/game/shark.plist",        "res/game/whale.plist",
    "res/bubble/bubble.plist",
};

// A sound and the time it started, seconds from the mark.
struct TimedSound {
    std::string path;
    float t = 0.0f;
};

class OceanTest : public ::testing::Test {
  protected:
    static constexpr float kDt = test::kFrameDt;

    void SetUp() override {
        if (!oceanPackBuilt()) GTEST_SKIP() << "the asset pack is not generated";
        open({1024.0f, 768.0f});
    }

    // Starts over with a fresh harness of the visible size and a new explorer, drawn over this many
    // device pixels a point.
    void open(Size visible, float pixelsPerPoint = 1.0f) {
        scene_.reset();
        harness_.reset();
        audio_ = std::make_unique<RecordingAudio>();
        host_ = std::make_unique<RecordingHostBridge>();
        test::HarnessDesc desc;
        desc.visibleSize = visible;
        desc.assetRoot = oceanPack();
        harness_ = std::make_unique<test::GameHarness>(desc);
        harness_->services().audio = audio_.get();
        harness_->services().host = host_.get();
        for (const char* sheet : kOceanSheets)
            harness_->frames().addSheet(sheet);
        harness_->stage().setPixelsPerPoint(pixelsPerPoint);
        harness_->stage().runScene(GamePlayScene::createScene());
        harness_->stepFrames(1);
        scene_ = ocean();
    }

    void TearDown() override {
        scene_.reset();
        harness_.reset();
    }

    // Drops the fixture's hold on the explorer, so that leaving it can release it.
    void forgetScene() { scene_.reset(); }

    test::GameHarness& h() { return *harness_; }
    GamePlayScene& scene() { return *scene_; }
    Node& world() { return *scene_->world(); }
    Ref<Node> node(int tag) { return world().childWithTag(tag); }
    Node& fish() { return *node(GamePlayScene::kFishTag); }
    Sprite& fishSprite() { return *std::dynamic_pointer_cast<Sprite>(node(GamePlayScene::kFishTag)); }
    float W() const { return harness_->visibleSize().width; }
    float H() const { return harness_->visibleSize().height; }

    // The explorer in the running scene, or null when another screen runs.
    Ref<GamePlayScene> ocean() const {
        Ref<Scene> running = harness_->scene();
        if (!running) return nullptr;
        for (const Ref<Node>& child : running->children()) {
            if (auto layer = std::dynamic_pointer_cast<GamePlayScene>(child)) return layer;
        }
        return nullptr;
    }

    // Puts the fish at rest at p and the camera on it (as the camera would after a swim).
    void placeFish(Vec2 p) {
        fish().setPosition(p);
        scene().setFishTarget(p);
        world().setPosition(W() / 2 - p.x, H() / 2 - p.y);
    }

    // Whether a sprite shows the named frame.
    bool shows(const Node& n, const std::string& frame) {
        const auto* sprite = dynamic_cast<const Sprite*>(&n);
        return sprite != nullptr && sprite->frame() != nullptr && sprite->frame() == h().frames().find(frame);
    }

    // Sounds started since the last mark, with their times.
    void mark() {
        playedBefore_ = audio_->played().size();
        elapsed_ = 0.0f;
        sounds_.clear();
    }

    // Marks the time 0 and starts a reaction (or anything else) there.
    void begin(const std::function<void()>& start) {
        mark();
        start();
        collectSounds();
    }

    // Steps until `started` reads true (a reaction begun by the game itself) and makes that frame
    // time 0; false when it did not start within the frames.
    bool beginWhen(const std::function<bool()>& started, int frames = 30) {
        mark();
        for (int i = 0; i < frames; ++i) {
            h().stepFrames(1);
            if (started()) {
                collectSounds();
                return true;
            }
        }
        return false;
    }

    // Steps frame by frame for the seconds, recording new sounds; each check runs once, in the first
    // frame at or after its time.
    void runFor(float seconds, std::vector<std::pair<float, std::function<void()>>> checks = {}) {
        size_t next = 0;
        const float end = elapsed_ + seconds;
        while (elapsed_ + kDt / 2 < end) {
            h().stepFrames(1);
            elapsed_ += kDt;
            collectSounds();
            while (next < checks.size() && elapsed_ + kDt / 2 >= checks[next].first) {
                SCOPED_TRACE("at t = " + std::to_string(checks[next].first));
                checks[next].second();
                ++next;
            }
        }
    }

    // Steps until the flag reads false; the time it took, or -1 when it stayed set.
    float timeUntilClear(const std::function<bool()>& flag, float limit) {
        const float start = elapsed_;
        while (flag()) {
            if (elapsed_ - start > limit) return -1.0f;
            h().stepFrames(1);
            elapsed_ += kDt;
            collectSounds();
        }
        return elapsed_;
    }

    // The sounds since the mark, every one within a frame and a half of its expected time.
    void expectSounds(const std::vector<TimedSound>& expected) {
        ASSERT_EQ(sounds_.size(), expected.size()) << soundList();
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(sounds_[i].path, expected[i].path) << soundList();
            EXPECT_NEAR(sounds_[i].t, expected[i].t, 1.5f * kDt) << sounds_[i].path;
        }
    }

    std::string soundList() const {
        std::string out;
        for (const TimedSound& s : sounds_)
            out += s.path + " @" + std::to_string(s.t) + "\n";
        return out;
    }

    const std::vector<TimedSound>& sounds() const { return sounds_; }
    RecordingAudio& audio() { return *audio_; }
    RecordingHostBridge& host() { return *host_; }

  private:
    void collectSounds() {
        const std::vector<std::string> played = audio_->played();
        for (size_t i = playedBefore_; i < played.size(); ++i) {
            sounds_.push_back({played[i], elapsed_});
        }
        playedBefore_ = played.size();
    }

    // Declared before the harness, so that they outlive the screens it tears down.
    std::unique_ptr<RecordingAudio> audio_;
    std::unique_ptr<RecordingHostBridge> host_;
    std::unique_ptr<test::GameHarness> harness_;
    Ref<GamePlayScene> scene_;
    size_t playedBefore_ = 0;
    float elapsed_ = 0.0f;
    std::vector<TimedSound> sounds_;
};

}  // namespace wl
