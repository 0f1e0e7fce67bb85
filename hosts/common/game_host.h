#pragma once
// What every host sets up below itself, owned in one place: the clock, the random source, the files,
// the settings store, the trace, the caches, the stage, the audio engine, the bridge to the platform
// and the application. A host (the desktop window or replay, the browser page, the Android activity)
// fills a GameHostDesc, makes a GameHost and then only feeds it input, frame times and drawing.
//
// The GameHost installs its services in wl::services() when it is made and takes them out when it
// goes, the game first, while everything it may use on its way out is still there.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/system/geometry.h"
#include "game/app/languages.h"

namespace wl {

class Application;
class AudioEngine;
class Clock;
class FakeClock;
class FileSystem;
class FontCache;
class HostBridge;
class Random;
class Settings;
class SkeletonCache;
class SpriteFrameCache;
class Stage;
class TextureCache;
class Trace;

struct GameHostDesc {
    std::string assets;  // the folder that holds res/
    std::string store;   // the settings file; empty: the platform's default
    // Called once, at the first write of the store that does not reach the disk, with the file's path;
    // the game plays on with its settings in memory. Empty: nobody is told.
    std::function<void(const std::string& path)> storeUnwritable;
    // Written to the store before the trace listens: they are the player's store, not the game's doing.
    std::vector<std::pair<std::string, std::variant<bool, int>>> presets;
    Size visibleSize{1280.0f, 720.0f};  // points, until the view reports its own
    // Frame 0's local calendar time, in microseconds since the epoch read as UTC. Set: the clock follows
    // game time (replays, tests); unset: the system clock.
    std::optional<int64_t> clockStartMicros;
    std::optional<uint64_t> seed;  // set: a seeded random source; unset: the system's
    // Each trace line, as written; empty: the trace goes nowhere.
    std::function<void(const std::string&)> traceSink;
    // A replay must not depend on how fast the machine decodes: picture decodes are awaited, and
    // the splash reads its sprite sheets in step with the frames.
    bool waitForDecodes = false;
    // Called after the texture cache lets pictures go (the desktop hands freed pages back).
    std::function<void()> afterRelease;
    std::shared_ptr<AudioEngine> audio;  // null plays nothing
    std::shared_ptr<HostBridge> bridge;  // null answers every query false
    // The device's preferred languages, best first, and the one asked for by an option ("" none).
    LanguageRequest languages;
};

class GameHost {
  public:
    explicit GameHost(GameHostDesc desc);
    ~GameHost();
    GameHost(const GameHost&) = delete;
    GameHost& operator=(const GameHost&) = delete;

    // Takes the application and launches it (context attributes, then launch finished). False when
    // the application gave up its launch.
    [[nodiscard]] bool launch(std::unique_ptr<Application> app);

    // What a host does inside a frame, around the stage's step.
    struct FrameHooks {
        std::function<void()> input;  // the touches, keys and scripted events of this moment
        std::function<void()> draw;   // after the step, before the clock moves on
    };
    // Real time since the last frame as the game's next dt, seconds: never a jump of more than a
    // quarter second after a stall or a time away, and never backwards.
    static float frameTime(double elapsedSeconds);

    // One frame of dt seconds: finished loads answer first, then the input, the stage's step and the
    // drawing; then host time (and the clock, when it follows game time) moves on by dt. The trace's
    // lines carry the host's time at the frame's start.
    void step(float dt, const FrameHooks& hooks = {});

    // The game goes out of sight and comes back; repeated calls do nothing.
    void background();
    void foreground();
    bool inBackground() const { return inBackground_; }

    // True once the game asked to close (the parents' quit).
    bool quitRequested() const;
    // Whether the screen showing takes the back key; false without an application. A host whose
    // platform has a back of its own delivers the back key only when this is true.
    bool handlesBack() const;

    // Host time: the sum of every frame's dt, running on in the background, unlike the stage's.
    double seconds() const { return seconds_; }
    int64_t millis() const;

    Stage& stage() { return *stage_; }
    const Stage& stage() const { return *stage_; }
    Trace& trace() { return *trace_; }
    Settings& settings() { return *settings_; }
    TextureCache& textures() { return *textures_; }
    SpriteFrameCache& frames() { return *frames_; }
    FontCache& fonts() { return *fonts_; }
    SkeletonCache& skeletons() { return *skeletons_; }
    FileSystem& files() { return *files_; }
    Random& random() { return *random_; }
    // The clock when it follows game time (clockStartMicros was set), else null.
    FakeClock* fakeClock() { return fakeClock_; }
    Application* application() { return app_.get(); }

    // Opens the store file again, as a restarted game would, and installs it in place of the old one.
    void reopenSettings();

  private:
    // Opens the store at storePath_, telling storeUnwritable_ of its first failed write.
    void openSettings();

    std::unique_ptr<Clock> clock_;
    FakeClock* fakeClock_ = nullptr;  // the clock, when it follows game time
    std::unique_ptr<Random> random_;
    std::unique_ptr<FileSystem> files_;
    LanguageRequest languages_;
    std::string storePath_;
    std::function<void(const std::string& path)> storeUnwritable_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<Trace> trace_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<SpriteFrameCache> frames_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<SkeletonCache> skeletons_;
    std::unique_ptr<Stage> stage_;
    std::shared_ptr<AudioEngine> audio_;
    std::shared_ptr<HostBridge> bridge_;
    std::unique_ptr<Application> app_;
    double seconds_ = 0.0;
    bool inBackground_ = false;
};

}  // namespace wl
