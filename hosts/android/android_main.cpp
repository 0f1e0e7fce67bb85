// The library's main, which SDL's activity calls on SDL's own thread once the surface is there. SDL
// hands the activity over; the game's bridge and its back notice are made from the activity's class
// here, on this thread, where the app's class loader is not needed.

#include <SDL.h>
#include <SDL_main.h>
#include <SDL_system.h>
#include <jni.h>

#include <string>

#include "hosts/android/android_game.h"

// Exported: SDL finds it in the loaded library by name.
extern "C" JNIEXPORT int SDL_main(int /*argc*/, char* /*argv*/[]) {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (env == nullptr || activity == nullptr) return 1;
    jclass activityClass = env->GetObjectClass(activity);
    env->DeleteLocalRef(activity);

    wl::AndroidGameDesc desc;
    desc.env = env;
    desc.activity = activityClass;
    const char* storage = SDL_AndroidGetInternalStoragePath();
    desc.store = std::string(storage ? storage : ".") + "/settings.store";
    const int code = wl::runAndroidGame(desc);
    env->DeleteLocalRef(activityClass);
    return code;
}
