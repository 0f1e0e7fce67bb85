#pragma once
// The application object and the game's static services: every sound and every stored setting
// of every screen passes through here, and so does the rule of when an ad may be shown.
//
// The static operations hold no state: it lives in the audio engine and in the store reached
// through services(). A missing audio engine makes the sound operations do nothing (handles are
// -1); a missing store reads every key as its default and drops writes. Main thread only.
//
// As the application object it opens the view, fixes the frame interval, makes "res" searchable and
// runs the splash screen; going to the background stops the frame loop and pauses the sound, coming
// back resumes both.
// It holds no data of its own; none of the hooks touches the statics.

#include <cstdint>
#include <ctime>
#include <string>

#include "engine/scene/application.h"

namespace wl {

// What GameApp::playSound plays: a short effect, or the background music.
enum class SoundKind : uint8_t { Music, Effect };

class GameApp final : public Application {
  public:
    GameApp() = default;
    ~GameApp() override;
    // Opens (or reuses) the view, turns the frame statistics off, sets the frame interval to 1/60 s,
    // appends "res" to the search paths and runs the splash screen as the first scene.
    bool launchFinished() override;
    // Stops the frame loop and pauses the music and every effect; the store is left as it is.
    void enteredBackground() override;
    // Resumes the music and the effects where they stopped, then restarts the frame loop.
    void enteringForeground() override;
    // 8-bit red, green, blue and alpha, 24-bit depth, 8-bit stencil, no multisampling.
    void contextAttributes() override;
    // True on every screen but the main menu, whose back belongs to the platform (a page before, the
    // phone's home screen); false while no screen is up.
    bool handlesBack() const override;

    // Plays an effect (isEffect) when "sound_fx_enable" allows it, at full volume, pitch 1, centre
    // pan, gain 1: the engine's handle, or -1 when nothing was started. Otherwise (music) starts
    // the file as the looping background music when "sound_music_enable" allows it and no music
    // plays yet, so a running track is never restarted; the loop flag does not apply to music,
    // which always loops. Music answers -1.
    static int playSound(const std::string& path, bool isEffect);
    static int playSound(const std::string& path, bool isEffect, bool loop);
    // The same, the kind named at the call: playSound(kButtonSound, SoundKind::Effect).
    static int playSound(const std::string& path, SoundKind kind) {
        return playSound(path, kind == SoundKind::Effect);
    }
    static void loadSound(const std::string& path);
    static void unloadSound(const std::string& path);
    static void stopSound(int handle);
    // Pause or resume every effect; the handle is not used.
    static void pauseSound(int handle);
    static void resumeSound(int handle);

    // Store and flush: the value is on disk when the call returns.
    static void setIntByName(const std::string& key, int value);
    static void setBoolByName(const std::string& key, bool value);
    // The stored integer, or -1 when the key is absent.
    static int getIntByName(const std::string& key);

    // True when an ad may be shown now: never on the local calendar day of the first question
    // (which stores that day under "first_day_game"), from the next day on always.
    static bool isShowAds();
    // The day number of a local calendar time: tm_yday + tm_year * 366 - 42822, so every year
    // has 366 numbers and 1 January 2017 is day 0. Only ever compared with another day number.
    static int dayNumber(const std::tm& local);
};

}  // namespace wl
