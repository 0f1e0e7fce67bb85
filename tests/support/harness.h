#pragma once
// The game's test harness: a stage of a chosen visible size with test services installed (fake clock,
// seeded random, files under a chosen asset root, a store in a fresh temporary folder, a recording
// trace), wired by a GameHost as every host wires its own. It drives the game frame by frame and
// scripts input as a player would.
// The services in force before it are restored when it ends, so harnesses nest; each has its own
// stage, whose nodes no other harness steps or counts, and its own caches.

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/skeleton_cache.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/image.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/system/clock.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/ref.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "engine/system/trace.h"
#include "hosts/common/game_host.h"

namespace wl {
class HostBridge;
struct LanguageRequest;
}  // namespace wl

namespace wl::test {

// The installed services slot by slot, the engine's and the game's host bridge alike: each name reads
// and writes the slot in force (game.services().audio = &audio).
struct InstalledServices {
    Clock*& clock;
    Random*& random;
    FileSystem*& files;
    Settings*& settings;
    Trace*& trace;
    TextureCache*& textures;
    SpriteFrameCache*& frames;
    AudioEngine*& audio;
    Stage*& stage;
    FontCache*& fonts;
    HostBridge*& host;
    const LanguageRequest*& languages;
    SkeletonCache*& skeletons;
};

// The game's frame interval, 1/60 s as a float.
constexpr float kFrameDt = 0.016666668f;

struct HarnessDesc {
    Size visibleSize{1024.0f, 768.0f};
    std::string assetRoot = ".";  // FileSystem root; "res" is appended as a search path
    uint64_t seed = 1;
    int64_t startMicros = 1483228800LL * 1000000;  // 2017-01-01 00:00 UTC
};

class GameHarness {
  public:
    explicit GameHarness(const HarnessDesc& desc = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Stage& stage() { return host_->stage(); }
    FakeClock& clock() { return *host_->fakeClock(); }
    SeededRandom& random() { return static_cast<SeededRandom&>(host_->random()); }
    FileSystem& files() { return host_->files(); }
    Settings& settings() { return host_->settings(); }
    Trace& trace() { return host_->trace(); }
    // Each frame pumps the texture cache first, waiting for its decodes, so asynchronous loads answer
    // exactly one frame after the request.
    TextureCache& textures() { return host_->textures(); }
    SpriteFrameCache& frames() { return host_->frames(); }
    FontCache& fonts() { return host_->fonts(); }
    SkeletonCache& skeletons() { return host_->skeletons(); }
    // What wires the services, as in every host.
    GameHost& host() { return *host_; }
    // The installed services; later layers fill their slots (textures, frames, audio, host).
    InstalledServices services();
    // The folder that holds the store; removed when the harness ends.
    const std::string& storeFolder() const { return storeFolder_; }
    // Opens the store file again, as a restarted game would.
    void reopenSettings();

    Size visibleSize() const { return host_->stage().visibleSize(); }
    Ref<Scene> scene() const { return host_->stage().runningScene(); }

    // Each frame advances the stage and the fake clock by kFrameDt.
    void stepFrames(int n = 1);
    // As many whole frames as fit in the seconds (rounded to the nearest frame).
    void stepSeconds(float seconds);

    // Input, each followed by one frame so it is delivered.
    void tap(float x, float y);
    void tap(Vec2 p) { tap(p.x, p.y); }
    // Down at from, moves every frame for the seconds, up at to.
    void drag(Vec2 from, Vec2 to, float seconds);
    // Down, held still for the seconds, up.
    void hold(float x, float y, float seconds);
    void back() { key(Key::Back); }
    void key(Key k);

    // Follows a path of tags from root: findByTags(scene, {10, 100, 3}). Null when a step is missing.
    static Ref<Node> findByTags(const Ref<Node>& root, std::initializer_list<int> tags);
    // From the running scene.
    Ref<Node> findByTags(std::initializer_list<int> tags) const;

    // Draws the running scene (and a fade's cover) into an offscreen software target of the visible
    // size and answers its pixels; the draw list stays readable through lastDrawList().
    Image snapshot();
    const DrawList& lastDrawList() const { return drawList_; }

    // Trace lines, parsed; with an ev, only those lines.
    std::vector<nlohmann::ordered_json> lines(const std::string& ev = {}) const;
    const std::vector<std::string>& rawLines() const { return lines_; }
    void clearTrace() { lines_.clear(); }

  private:
    Services previous_;
    HostBridge* previousHost_ = nullptr;
    const LanguageRequest* previousLanguages_ = nullptr;
    std::vector<std::string> lines_;
    std::string storeFolder_;
    std::unique_ptr<GameHost> host_;
    DrawList drawList_;
};

}  // namespace wl::test
