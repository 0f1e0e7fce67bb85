#pragma once
// The game on the phone, inside SDL's Android activity: SDL owns the surface, the GL ES context, the
// input, the sound device and the life cycle, and calls the library's SDL_main on a thread of its
// own; the game runs there in the same SDL window loop as the desktop's window, drawn by SDL's GL ES
// renderer. Its assets are read from the APK where they lie.

#include <jni.h>

#include <string>

namespace wl {

struct AndroidGameDesc {
    JNIEnv* env = nullptr;      // the game thread's, attached by SDL
    jclass activity = nullptr;  // the activity's class, as SDL hands the activity over
    // The folder that holds res/; empty: the APK's own assets, read in place through SDL.
    std::string assets;
    std::string store;  // the settings file, in the app's private storage
};

// Runs the game until the app closes or the game asks to. After every frame the activity hears
// whether the screen showing takes the back key, so that the system's own back acts where it does
// not. The process's exit code.
int runAndroidGame(const AndroidGameDesc& desc);

}  // namespace wl
