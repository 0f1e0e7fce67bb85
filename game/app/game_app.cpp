#include "game/app/game_app.h"

#include "engine/audio/audio.h"
#include "engine/system/clock.h"
#include "engine/system/services.h"
#include "engine/system/settings.h"
#include "game/app/setting_keys.h"

namespace wl {
namespace {

// The stored day when "isFirstOpen" was already true at the first ad question: 11 January 2017,
// long past, so ads are due at once.
constexpr int kFirstOpenDay = 10;

}  // namespace

int GameApp::playSound(const std::string& path, bool isEffect) {
    return playSound(path, isEffect, false);
}

int GameApp::playSound(const std::string& path, bool isEffect, bool loop) {
    AudioEngine* audio = services().audio;
    if (audio == nullptr) return -1;
    if (isEffect) {
        if (!storedBool(keys::kSoundFxEnable, true)) return -1;
        audio->setEffectVolume(1.0f);
        EffectParams params;
        params.loop = loop;
        params.pitch = 1.0f;
        params.pan = 0.0f;
        params.gain = 1.0f;
        return audio->play(path, params);
    }
    if (storedBool(keys::kSoundMusicEnable, true) && !audio->musicPlaying()) audio->startMusic(path);
    return -1;
}

void GameApp::loadSound(const std::string& path) {
    if (AudioEngine* audio = services().audio) audio->preload(path);
}

void GameApp::unloadSound(const std::string& path) {
    if (AudioEngine* audio = services().audio) audio->unload(path);
}

void GameApp::stopSound(int handle) {
    if (AudioEngine* audio = services().audio) audio->stop(handle);
}

void GameApp::pauseSound(int /*handle*/) {
    if (AudioEngine* audio = services().audio) audio->pauseAll();
}

void GameApp::resumeSound(int /*handle*/) {
    if (AudioEngine* audio = services().audio) audio->resumeAll();
}

// The store writes through on every set (temporary file, sync, rename), so a set is its flush.
void GameApp::setIntByName(const std::string& key, int value) {
    if (Settings* store = services().settings) store->setInt(key, value);
}

void GameApp::setBoolByName(const std::string& key, bool value) {
    if (Settings* store = services().settings) store->setBool(key, value);
}

int GameApp::getIntByName(const std::string& key) {
    Settings* store = services().settings;
    return store != nullptr ? store->getInt(key, -1) : -1;
}

int GameApp::dayNumber(const std::tm& local) {
    return local.tm_yday + local.tm_year * 366 - 42822;
}

bool GameApp::isShowAds() {
    // Without a clock or a store there is no day to compare: no ads rather than ads every time.
    Clock* clock = services().clock;
    if (clock == nullptr || services().settings == nullptr) return false;
    const int today = dayNumber(clock->localTime());
    if (getIntByName(keys::kFirstDayGame) < 0) {
        setIntByName(keys::kFirstDayGame, storedBool(keys::kIsFirstOpen, false) ? kFirstOpenDay : today);
    }
    return getIntByName(keys::kFirstDayGame) < today;
}

}  // namespace wl
