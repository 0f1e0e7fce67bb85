#pragma once
// What passes between the activity and the game besides the twelve host methods. The game runs on
// SDL's own thread, the activity on Android's UI thread:
// - the activity's natives (GameLibrary) only leave word for the game, which takes it at its next
//   frame: a back press the game takes, and whether the app holds the audio focus;
// - the game tells the activity whether the screen now showing takes the back key, so that the
//   system's own back acts where it does not (the main menu).

#include <jni.h>

#include <array>
#include <cstddef>

#include "hosts/android/jni_env.h"
#include "hosts/android/jni_host_bridge.h"

namespace wl::jni {

// The class of the activity's natives, bound by JNI_OnLoad.
inline constexpr const char* kEntryClass = "com/wavelorn/game/GameLibrary";
inline constexpr size_t kEntryMethodCount = 2;
inline constexpr std::array<JniMethod, kEntryMethodCount> kEntryMethods = {{
    {"nativeBack", "()V"},         // a back press (gesture or key) the game takes
    {"nativeAudioFocus", "(Z)V"},  // true: the app holds the audio focus; false: lost, for now or for good
}};

// Binds kEntryMethods to the class's native methods. False (the exception cleared) when one is
// missing or has another signature.
bool registerEntry(JNIEnv* env, jclass library);

// The back presses left since the last call, each for the game to take as its back key.
int takeBackPresses();
// True while back presses wait for the game's next frame.
bool backPressesWaiting();
// Whether the app holds the audio focus now (true until the activity says otherwise).
bool holdsAudioFocus();

// The static method of the activity class that hears whether the game takes the back key.
inline constexpr JniMethod kBackTakenMethod = {"gameTakesBack", "(Z)V"};

// Tells the activity class whether the game takes the back key, once per change.
class BackNotice {
  public:
    BackNotice(JNIEnv* env, jclass activity);
    // Calls gameTakesBack(takes) when takes differs from what was said last (the first call always).
    void update(bool takes);

  private:
    GlobalClass class_;
    jmethodID method_ = nullptr;
    int said_ = -1;  // -1: nothing said yet
};

}  // namespace wl::jni
