/*
 * Builds the services the game runs on, publishes them as raw pointers in services(), and drives
 * the application frame by frame. The host owns the objects, so the pointers must be replaced or
 * cleared whenever an owner changes, as reopenSettings and the destructor do. A host calls launch
 * first, then step for each frame, with background and foreground in between. Host time is the
 * running sum of the steps.
 */
#include "hosts/common/game_host.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/skeleton_cache.h"
#include "engine/audio/audio.h"
#include "engine/graphics/font_cache.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/application.h"
#include "engine/scene/stage.h"
#include "engine/system/clock.h"
#include "engine/system/files.h"
#include "engine/system/random.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "engine/system/trace.h"
#include "game/app/host_bridge.h"

namespace wl {

GameHost::GameHost(GameHostDesc desc) {
    if (desc.clockStartMicros) {
        auto fake = std::make_unique<FakeClock>(*desc.clockStartMicros);
        // A second, non-owning view of the clock, taken before the move; step uses it to advance
        // game time and leaves a system clock alone.
        fakeClock_ = fake.get();
        clock_ = std::move(fake);
    } else {
        clock_ = std::make_unique<SystemClock>();
    }
    if (desc.seed) {
        random_ = std::make_unique<SeededRandom>(*desc.seed);
    } else {
        random_ = std::make_unique<SystemRandom>();
    }
    files_ = std::make_unique<FileSystem>(desc.assets);
    languages_ = std::move(desc.languages);
    storePath_ = desc.store.empty() ? Settings::defaultPath() : desc.store;
    storeUnwritable_ = std::move(desc.storeUnwritable);
    openSettings();

    // A first, partial set of services, published while the trace is still missing, so the presets
    // below are stored without trace lines. The full set replaces it once the rest exists.
    Services s;
    s.clock = clock_.get();
    s.random = random_.get();
    s.files = files_.get();
    s.settings = settings_.get();
    services() = s;
    for (const auto& [key, value] : desc.presets) {
        if (std::holds_alternative<bool>(value)) {
            settings_->setBool(key, std::get<bool>(value));
        } else {
            settings_->setInt(key, std::get<int>(value));
        }
    }

    trace_ = std::make_unique<Trace>(std::move(desc.traceSink));
    textures_ = std::make_unique<TextureCache>();
    textures_->setWaitForDecodes(desc.waitForDecodes);
    if (desc.afterRelease) textures_->setAfterRelease(std::move(desc.afterRelease));
    frames_ = std::make_unique<SpriteFrameCache>();
    fonts_ = std::make_unique<FontCache>();
    skeletons_ = std::make_unique<SkeletonCache>();
    StageDesc stageDesc;
    stageDesc.visibleSize = desc.visibleSize;
    stage_ = std::make_unique<Stage>(stageDesc);
    audio_ = std::move(desc.audio);
    bridge_ = std::move(desc.bridge);

    s.trace = trace_.get();
    s.textures = textures_.get();
    s.frames = frames_.get();
    s.fonts = fonts_.get();
    s.skeletons = skeletons_.get();
    s.stage = stage_.get();
    s.audio = audio_.get();
    services() = s;
    installedHostBridge() = bridge_.get();
    installedLanguages() = &languages_;
}

GameHost::~GameHost() {
    // The game goes first, while every service it may use on its way out is still there; the stage
    // that has gone no longer is, so nothing made on the way out joins or counts in its lists.
    stage_.reset();
    services().stage = nullptr;
    app_.reset();
    installedHostBridge() = nullptr;
    installedLanguages() = nullptr;
    bridge_.reset();
    audio_.reset();
    // The caches go while services() still holds its pointers, which are cleared only afterwards.
    // The clock, random source and files are not reset here; they outlast this body and go with
    // the members.
    frames_.reset();
    fonts_.reset();
    skeletons_.reset();
    textures_.reset();
    services() = Services{};
    trace_.reset();
    settings_.reset();
}

void GameHost::openSettings() {
    settings_ = std::make_unique<Settings>(storePath_);
    if (!storeUnwritable_) return;
    // The callback belongs to the store it points at, so the raw pointer is good for as long as
    // the callback is kept there. The told flag is part of the callback too: a reopened store
    // starts with a fresh one and can report once more.
    settings_->setWriteResult(
        [told = false, tell = storeUnwritable_, store = settings_.get()](bool written) mutable {
            if (written || told) return;
            told = true;
            tell(store->path());
        });
}

void GameHost::reopenSettings() {
    openSettings();
    // Opening has already destroyed the old store, so this pointer must be replaced before the
    // game looks settings up again. References taken earlier from settings() are stale as well.
    services().settings = settings_.get();
}

bool GameHost::launch(std::unique_ptr<Application> app) {
    app_ = std::move(app);
    // A null application counts as a failed launch. One that gives up its launch is still kept,
    // and goes with the host.
    if (!app_) return false;
    app_->contextAttributes();
    return app_->launchFinished();
}

int64_t GameHost::millis() const {
    // A sum of 1/60 s frames lands a hair below a whole millisecond now and then.
    return static_cast<int64_t>(std::floor(seconds_ * 1000.0 + 1e-6));
}

float GameHost::frameTime(double elapsedSeconds) {
    constexpr double kLongestFrame = 0.25;  // seconds
    // A stall of 3 s gives 0.25, and a clock that went back gives 0.
    return static_cast<float>(std::clamp(elapsedSeconds, 0.0, kLongestFrame));
}

void GameHost::step(float dt, const FrameHooks& hooks) {
    trace_->setMillis(millis());
    textures_->pumpCallbacks();
    if (hooks.input) hooks.input();
    stage_->step(dt);
    if (hooks.draw) hooks.draw();
    // Game time moves only after the drawing, so the input, the stage and the picture of one frame
    // all see the same time, and frame 0 sees the start time itself.
    if (fakeClock_) fakeClock_->advance(dt);
    seconds_ += dt;
}

void GameHost::background() {
    // The flag makes the calls pair up: the application hears of a change only when the state
    // really changes, and a foreground call before the first background one is ignored.
    if (inBackground_) return;
    inBackground_ = true;
    if (app_) app_->enteredBackground();
}

void GameHost::foreground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (app_) app_->enteringForeground();
}

bool GameHost::quitRequested() const {
    return app_ && app_->quitRequested();
}

bool GameHost::handlesBack() const {
    return app_ && app_->handlesBack();
}

}  // namespace wl
